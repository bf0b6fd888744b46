/*
 * Records the upgrade events delivered to it and answers questions about them. event() appends to
 * the list, and the queries walk it afresh on each call. waitForStatus() runs the event loop
 * between its looks, which is what lets event() add entries while a test waits.
 */
#include "upgraderecorder.h"

#include "upgradestatus.h"

#include <QDeadlineTimer>
#include <QTest>

QList<int> UpgradeRecorder::statuses() const
{
    QList<int> result;
    for (const UpgradeInfo &info : m_events)
        result.append(info.status);
    return result;
}

QList<int> UpgradeRecorder::progressValues() const
{
    QList<int> result;
    for (const UpgradeInfo &info : m_events) {
        if (info.status == UpgradeProgress)
            result.append(info.progress);
    }
    return result;
}

std::optional<UpgradeInfo> UpgradeRecorder::firstWith(int status) const
{
    for (const UpgradeInfo &info : m_events) {
        if (info.status == status)
            return info;
    }
    return std::nullopt;
}

bool UpgradeRecorder::hasEnded() const
{
    return firstWith(UpgradeEnded).has_value();
}

bool UpgradeRecorder::waitForStatus(int status, int timeoutMs, int count)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The list is looked at before the deadline, so statuses that have already come succeed even
    // with a timeout of 0.
    while (statuses().count(status) < count) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

bool UpgradeRecorder::event(QEvent *event)
{
    if (event->type() != UpgradeEvent::kEventType)
        return QObject::event(event);
    const auto *upgrade = static_cast<const UpgradeEvent *>(event);
    // Copied field by field, because Qt deletes a posted event once it has been delivered.
    m_events.append(UpgradeInfo{upgrade->status, upgrade->portNumber, upgrade->expectedValue, upgrade->reportedValue,
                                upgrade->imageSize, upgrade->headerWord, upgrade->progress});
    return true;
}
