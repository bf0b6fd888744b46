/*
 * Turns the link's signals into lines of text in one shared list, which tests then search, count
 * and compare. The slots run in the recorder's own thread, and only while its event loop runs, so
 * a test must let that loop run before it looks. A position passed to statuses() leaves out what
 * came earlier.
 */
#include "linkrecorder.h"

LinkRecorder::LinkRecorder(Commrt &link)
{
    connect(&link, &Commrt::statusChangedText, this,
            [this](quint16 code) { events.append(QStringLiteral("status %1").arg(code)); },
            Qt::QueuedConnection);
    connect(&link, &Commrt::gimbalStateChanged, this,
            [this](quint8 state) { events.append(QStringLiteral("state %1").arg(state)); },
            Qt::QueuedConnection);
    connect(&link, &Commrt::parametersChanged, this,
            [this] { events.append(QStringLiteral("parameters")); }, Qt::QueuedConnection);
    connect(&link, &Commrt::telemetryChanged, this,
            [this] { events.append(QStringLiteral("telemetry")); }, Qt::QueuedConnection);
    connect(&link, &Commrt::updatePortNames, this,
            [this](const StringList &names) { events.append("ports " + names.join(',')); },
            Qt::QueuedConnection);
    connect(&link, &Commrt::statusChangedOnPort, this,
            [this](quint16 code, const QString &port) { events.append(QStringLiteral("status %1 on %2").arg(code).arg(port)); },
            Qt::QueuedConnection);
    connect(&link, &Commrt::portOpenFailed, this,
            [this](const QString &message) { events.append("open failed " + message); },
            Qt::QueuedConnection);
}

QList<int> LinkRecorder::statuses(int fromEvent) const
{
    QList<int> codes;
    for (int i = fromEvent; i < events.size(); ++i) {
        bool plainCode = false;
        // toInt() takes the rest of the line only if all of it is a number: "status 253" gives
        // 253, while "status 5 on ttyX" leaves plainCode false, as does a line of another kind.
        const int code = events[i].startsWith(QLatin1String("status ")) ? events[i].mid(7).toInt(&plainCode) : 0;
        if (plainCode)
            codes.append(code);
    }
    return codes;
}
