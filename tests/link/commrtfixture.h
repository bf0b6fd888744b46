#pragma once

// What the link's tests against the simulated gimbal share: a simulator of its own for each test
// and a started link, whose port list holds only the names the test sets, with what the link
// reports recorded as its widgets would receive it; and the simulator's trace as the tests read it.
// A test class derives from CommrtFixture; its init and cleanup run for it.

#include "commrt.h"
#include "gimbalsim.h"
#include "linkrecorder.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

inline constexpr int kSettleTimeoutMs = 5000;

// A request the simulated gimbal received.
bool isGimbalRx(const QJsonObject &e);

// The request codes the link sent, with repeats folded: 17, 17, 18, 33, 33 gives 17, 18, 33.
// From a point in the trace on, the telemetry requests before the first other one are left out.
QList<int> requestRuns(const QList<QJsonObject> &trace, int fromEntry = 0);

int indexWhere(const QList<QJsonObject> &trace, const std::function<bool(const QJsonObject &)> &match,
               int from = 0);

class CommrtFixture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    bool startSim(const QStringList &args = {});
    bool waitUntilPolling();

    std::unique_ptr<GimbalSim> sim;
    // What the link's port list holds: only ports this test names.
    StringList ports;
    std::unique_ptr<Commrt> link;
    std::unique_ptr<LinkRecorder> recorder;
};
