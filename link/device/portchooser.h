#pragma once

// Which ports the port selector shows and which it selects as the list changes. The first list
// is the one at start-up. In a later one, a port not listed before is an adapter just plugged
// in: with the line free it is selected and announced. While a connection or an upgrade holds
// the line the selection stays, even on a port the system no longer lists, until the line is
// free again. No widgets: the tool bar shows what this decides.

#include "portdescription.h"

#include <QList>
#include <QString>

#include <optional>

struct PortChoice {
    QList<PortDescription> shown;            // the entries, in order
    QString selected;                        // the selected entry's name; empty for none
    std::optional<PortDescription> plugged;  // the adapter to announce, if one was plugged in
};

class PortChooser
{
public:
    // A new list from the system, with `selected` selected now and the line `held` or free.
    PortChoice take(const QList<PortDescription> &ports, const QString &selected, bool held);
    // The line is free again: the list without an entry kept for a port that has gone, or
    // nothing when the selector shows the list already.
    std::optional<PortChoice> release(const QString &selected, int shownCount) const;

private:
    bool listed(const QString &name) const;

    bool anyListed = false;
    QList<PortDescription> listedPorts;  // the system's last list
    PortDescription heldEntry;           // the held port, once the system no longer lists it
};
