#pragma once

// Records what a link reports, in arrival order, through queued connections as the program's
// widgets receive it: "status N", "state N", "parameters", "telemetry", "ports a,b",
// "open failed <message>", "status N on <port>".

#include "commrt.h"

#include <QObject>
#include <QStringList>

class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    explicit LinkRecorder(Commrt &link);

    QStringList events;

    // The codes of "status N", without those that name a port.
    QList<int> statuses(int fromEvent = 0) const;
    int count(const QString &event) const { return int(events.count(event)); }
};
