// What the link's tests against the simulated gimbal share (see commrtfixture.h).

#include "commrtfixture.h"

#include <QTest>

bool isGimbalRx(const QJsonObject &e)
{
    return e.value("dir").toString() == "rx" && e.value("proto").toString() == "gimbal";
}

QList<int> requestRuns(const QList<QJsonObject> &trace, int fromEntry)
{
    QList<int> runs;
    bool leading = fromEntry > 0;
    for (int i = fromEntry; i < trace.size(); ++i) {
        if (!isGimbalRx(trace[i]))
            continue;
        const int code = trace[i].value("request").toInt();
        // Once another code is seen this stays false, so later 33s count. From a point inside the
        // trace, 33, 33, 17, 33 gives 17, 33; from entry 0 it gives 33, 17, 33.
        leading = leading && code == 33;
        if (leading)
            continue;
        if (runs.isEmpty() || runs.last() != code)
            runs.append(code);
    }
    return runs;
}

int indexWhere(const QList<QJsonObject> &trace, const std::function<bool(const QJsonObject &)> &match, int from)
{
    for (int i = from; i < trace.size(); ++i) {
        if (match(trace[i]))
            return i;
    }
    return -1;
}

void CommrtFixture::init()
{
    sim = std::make_unique<GimbalSim>();
    ports.clear();
    // The lambda reads the member at each call, so names a test adds later are seen too.
    link = std::make_unique<Commrt>([this] { return ports; });
    recorder = std::make_unique<LinkRecorder>(*link);
    link->start();
}

void CommrtFixture::cleanup()
{
    // The recorder refers to the link, so it goes first; the simulator goes last, after the link
    // has stopped using its port.
    link->stop();
    recorder.reset();
    link.reset();
    sim.reset();
}

bool CommrtFixture::startSim(const QStringList &args)
{
    if (!sim->start(args)) {
        qWarning() << sim->errorString();
        return false;
    }
    link->setPortName(sim->portPath());
    return true;
}

bool CommrtFixture::waitUntilPolling()
{
    // qWaitFor keeps handling events while it waits, so the link's reports can still arrive.
    if (QTest::qWaitFor([&] { return recorder->count("telemetry") >= 2; }, kSettleTimeoutMs))
        return true;
    qWarning("the link did not announce telemetry twice within %d ms", kSettleTimeoutMs);
    return false;
}
