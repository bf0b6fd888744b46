/*
 * Turns mouse moves over group boxes into documents for a help pane. Areas are registered per
 * group with addArea and widgets are watched through track. eventFilter then hands a group box's
 * moves to handleMove, which takes the first matching area, and show calls HelpPane only when the
 * document changes.
 */
#include "hoverhelp.h"

#include "helppane.h"

#include <QGroupBox>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Strictly inside, as the pointer must be to count as over a control rather than its edge.
bool strictlyInside(const QWidget *child, const QPoint &position)
{
    // geometry() is in the parent's coordinates, so the control must be a direct child of the
    // group. At x 10 with width 20 it takes 11 to 29.
    const QRect area = child->geometry();
    return area.x() < position.x() && position.x() < area.x() + area.width()
        && area.y() < position.y() && position.y() < area.y() + area.height();
}

} // namespace

HoverHelp::HoverHelp(QTextBrowser *pane, const QString &helpBase, const QString &firstDocument, QObject *parent)
    : QObject(parent)
    , pane(pane)
    , helpBase(helpBase)
    , currentDocument(firstDocument)
{
    HelpPane::setUp(pane, helpBase, firstDocument);
}

void HoverHelp::addArea(QWidget *group, QList<const QWidget *> controls, const QString &document)
{
    areas[group].append(Area{std::move(controls), document});
}

void HoverHelp::track(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets) {
        widget->installEventFilter(this);
        widget->setMouseTracking(true);
    }
}

bool HoverHelp::eventFilter(QObject *watched, QEvent *event)
{
    auto *group = qobject_cast<QGroupBox *>(watched);
    // Moves over labels or combo boxes pass through and count once they reach the group box, in
    // its own coordinates.
    if (!group || event->type() != QEvent::MouseMove)
        return false;
    return handleMove(group, static_cast<QMouseEvent *>(event)->position().toPoint());
}

bool HoverHelp::handleMove(QWidget *group, const QPoint &position)
{
    const auto found = areas.constFind(group);
    if (found == areas.constEnd())
        return false;
    for (const Area &area : *found) {
        const bool matches = area.controls.isEmpty()
            || std::any_of(area.controls.begin(), area.controls.end(),
                           [&position](const QWidget *control) { return strictlyInside(control, position); });
        if (matches) {
            show(area.document);
            break;
        }
    }
    // A known group's move is consumed even if no area matched.
    return true;
}

void HoverHelp::show(const QString &document)
{
    if (document == currentDocument)
        return;
    currentDocument = document;
    HelpPane::show(pane, helpBase, document);
}
