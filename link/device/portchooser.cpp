/*
 * Decides which ports a list shows and which one is selected each time the ports are enumerated.
 * `take` compares the new list with the one it kept from the call before, so a newly plugged port
 * can win the selection, while a held port keeps it. `release` then works from that kept list once
 * the hold ends.
 */
#include "portchooser.h"

#include <algorithm>

namespace {

// The pointer goes into `ports` itself, so it is valid only while that list lives unchanged.
const PortDescription *find(const QList<PortDescription> &ports, const QString &name)
{
    const auto found = std::find_if(ports.cbegin(), ports.cend(),
                                    [&name](const PortDescription &port) { return port.name == name; });
    return found == ports.cend() ? nullptr : &*found;
}

QString firstName(const QList<PortDescription> &ports)
{
    return ports.isEmpty() ? QString() : ports.first().name;
}

} // namespace

bool PortChooser::listed(const QString &name) const
{
    return find(listedPorts, name) != nullptr;
}

PortChoice PortChooser::take(const QList<PortDescription> &ports, const QString &selected, bool held)
{
    // On the first list every port would look newly plugged, so none is treated so.
    const bool firstList = !anyListed;
    const QList<PortDescription> before = listedPorts;
    anyListed = true;
    listedPorts = ports;

    PortChoice choice;
    choice.shown = ports;
    if (held) {
        // The held port stays, listed or not: its loss is the link's to report, and it may
        // come back.
        if (!selected.isEmpty() && !listed(selected)) {
            // `before` has the port only on the first list without it; later lists rely on
            // `heldEntry`.
            if (const PortDescription *was = find(before, selected))
                heldEntry = *was;
            else if (heldEntry.name != selected) {
                heldEntry = PortDescription();
                heldEntry.name = selected;
            }
            choice.shown.append(heldEntry);
        }
        choice.selected = selected;
        return choice;
    }
    if (!firstList) {
        // With A before and A, B, C now, B is selected: the first new one wins.
        const auto plugged = std::find_if(ports.cbegin(), ports.cend(),
                                          [&before](const PortDescription &port) { return !find(before, port.name); });
        if (plugged != ports.cend()) {
            choice.selected = plugged->name;
            choice.plugged = *plugged;
            return choice;
        }
    }
    choice.selected = listed(selected) ? selected : firstName(ports);
    return choice;
}

std::optional<PortChoice> PortChooser::release(const QString &selected, int shownCount) const
{
    if (!anyListed)
        return std::nullopt;
    const bool stillListed = listed(selected);
    // An appended held entry makes the counts differ, say 3 shown against 2 listed.
    if (stillListed && shownCount == listedPorts.size())
        return std::nullopt;
    PortChoice choice;
    choice.shown = listedPorts;
    choice.selected = stillListed ? selected : firstName(listedPorts);
    return choice;
}
