#pragma once

// A receiver of a run's UpgradeEvents, as the upgrade page is one: it takes them in its event()
// in the test's thread and keeps a copy of each event's seven fields.

#include "upgradeevent.h"

#include <QList>
#include <QObject>

#include <optional>

class UpgradeRecorder : public QObject
{
public:
    QList<UpgradeInfo> events() const { return m_events; }
    QList<int> statuses() const;
    // The progress of each status-11 event, in order.
    QList<int> progressValues() const;
    // The first event with `status`, if one came.
    std::optional<UpgradeInfo> firstWith(int status) const;
    bool hasEnded() const;
    // Runs the event loop until `count` events with `status` have come; false after `timeoutMs`.
    bool waitForStatus(int status, int timeoutMs, int count = 1);

protected:
    bool event(QEvent *event) override;

private:
    QList<UpgradeInfo> m_events;
};
