// Whole firmware upgrades against the simulated gimbal's boot loader on a pseudo-terminal, by what
// the caller does while a run goes on: stop() at each point of a run, start() and init() during a
// run and after a stopped one, the object destroyed during a run, and the fields a later run's
// events keep from an earlier one; the statuses each receiver gets, the frames on the line and the
// line opened and closed.

#include "gimbalsim.h"
#include "romflashrunfixture.h"
#include "upgraderecorder.h"

#include <QCoreApplication>
#include <QFuture>
#include <QtConcurrent>
#include <QJsonObject>
#include <QTest>

class TestRomflashRunControl : public RomflashRunFixture
{
    Q_OBJECT

private slots:
    void stopDuringTheLoadSendsNoFurtherBlock();
    void stopEndsALongReplyWaitAtOnce();
    void stopRightAfterStartStillOpensPortAndFile();
    void startWaitsForAStoppedRunToFinish();
    void startAndInitAreRefusedWhileARunGoesOn();
    void initWaitsForAStoppedRunAndServesTheNewReceiver();
    void destroyStopsARunAndWaitsForIt();
    void fieldsKeepTheirValuesFromAnEarlierRun();
    void afterItsEndARunLeavesNoLineToSendOn();
    void exitCalledOutsideARunLeavesTheLibraryFreeForTheNext();
};

void TestRomflashRunControl::stopDuringTheLoadSendsNoFurtherBlock()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // The first block is written but its reply never comes, so the run keeps sending it.
    QVERIFY(startSim(sim, {"--loader-fail", "4:0"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    QVERIFY2(sim.waitForTrace(loaderCommand(4), kTraceTimeoutMs, 2), "the loader did not get command 4");
    lib->stop();
    const int blocksAtStop = int(sim.trace(loaderCommand(4)).size());
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), kErased + Statuses{1});
    const QList<QJsonObject> blocks = sim.trace(loaderCommand(4));
    QVERIFY2(blocks.size() <= blocksAtStop + 1, "blocks went out after the stop");
    QCOMPARE(fieldOf(blocks, "offset"), Statuses(blocks.size(), 0));
    QCOMPARE(fieldOf(sim.trace(loaderFrame()), "command").constLast(), 4);
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRunControl::stopEndsALongReplyWaitAtOnce()
{
    constexpr unsigned long long kMinuteMs = 60000;
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-fail", "4:0"}));
    lib->setLoadDataTimeout(kMinuteMs);
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    QVERIFY2(sim.waitForTrace(loaderCommand(4), kTraceTimeoutMs), "the loader did not get command 4");
    lib->stop();
    // Far less than the minute the run would otherwise wait for its reply.
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, 5000), "the run did not end");
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), kErased + Statuses{1});
    QCOMPARE(sim.trace(loaderCommand(4)).size(), 1);
}

void TestRomflashRunControl::stopRightAfterStartStillOpensPortAndFile()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QVERIFY(sim.trace(loaderFrame()).isEmpty());
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRunControl::exitCalledOutsideARunLeavesTheLibraryFreeForTheNext()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    const QString file = writeFile(sim, firmwareFile(20));
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->threadFlashLoaderExit(true));
    // With the fault, init() and start() wait for a run that does not exist; the run is given
    // the time a whole one needs, and a library still waiting is left, not destroyed.
    QFuture<bool> started = QtConcurrent::run([&] { return lib->init(&recorder) && lib->start(sim.portPath(), file); });
    if (!QTest::qWaitFor([&] { return started.isFinished(); }, kRunTimeoutMs)) {
        (void)lib.release();
        QFAIL("init() or start() still waits after an ending posted outside a run");
    }
    QVERIFY(started.result());
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs, 2), "the run did not end");
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QVERIFY2(recorder.statuses().contains(UpgradeAppStarted), "the run after the stray ending did not start the image");
}

void TestRomflashRunControl::startWaitsForAStoppedRunToFinish()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    const QString file = writeFile(sim, firmwareFile(20));
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(sim.portPath(), file));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    lib->stop();
    QVERIFY(lib->start(sim.portPath(), file));
    // By now the first run has posted everything, its status 1 last.
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));

    QVERIFY2(sim.waitForTrace(traceEvent("host-open"), kTraceTimeoutMs, 2), "the line was not opened again");
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs, 2), "the loader did not get command 1");
    lib->stop();
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs, 2), "the second run did not end");
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1, 3, 13, 15, 5, 1}));
    const QList<QJsonObject> lineEvents = sim.trace([](const QJsonObject &e) {
        return e.value("event") == "host-open" || e.value("event") == "host-close";
    });
    QCOMPARE(lineEvents.size(), 4);
    for (int i = 0; i < lineEvents.size(); ++i)
        QCOMPARE(lineEvents[i].value("event").toString(), QString::fromLatin1(i % 2 ? "host-close" : "host-open"));
}

void TestRomflashRunControl::startAndInitAreRefusedWhileARunGoesOn()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    UpgradeRecorder other;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    QVERIFY(!lib->start(sim.portPath(), sim.filePath("firmware.syaf2")));
    QVERIFY(!lib->init(&other));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QCoreApplication::sendPostedEvents(&other, UpgradeEvent::kEventType);
    QVERIFY(other.events().isEmpty());
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 1);
}

void TestRomflashRunControl::initWaitsForAStoppedRunAndServesTheNewReceiver()
{
    GimbalSim sim;
    UpgradeRecorder first;
    UpgradeRecorder second;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    const QByteArray file = firmwareFile(308);
    QVERIFY(startRun(*lib, first, sim, file));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    lib->stop();
    QVERIFY(lib->init(&second));
    QVERIFY(sim.control("set silent 0").startsWith("ok"));
    QVERIFY(lib->start(sim.portPath(), sim.filePath("firmware.syaf2")));
    if (!finished(lib, second))
        return;
    QCoreApplication::sendPostedEvents(&first, UpgradeEvent::kEventType);
    QCOMPARE(first.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QCOMPARE(second.statuses(), kFlashed308);
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRunControl::destroyStopsARunAndWaitsForIt()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRunControl::fieldsKeepTheirValuesFromAnEarlierRun()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs), "the run did not end");
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(12, sim.filePath("firmware.syaf2")));
    QVERIFY2(recorder.waitForStatus(UpgradePortOpenFailed, kRunTimeoutMs), "no status UpgradePortOpenFailed");
    const UpgradeInfo failed = *recorder.firstWith(UpgradePortOpenFailed);
    QCOMPARE(failed.portNumber, 12);
    QCOMPARE(failed.expectedValue, 11);
    QCOMPARE(failed.reportedValue, 11);
    QCOMPARE(failed.imageSize, 304);
    QCOMPARE(failed.headerWord, qint32(0x52344B4C));
    QCOMPARE(failed.progress, 100);
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs, 2), "the second run did not end");
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), kFlashed308 + Statuses({4, 1}));
}

// The commands a caller may send itself go out only on the line of a run going on, and once its
// status 1 has come the run has let its line go.
void TestRomflashRunControl::afterItsEndARunLeavesNoLineToSendOn()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // The run ends on the loader's version, the loader listening still.
    QVERIFY(startSim(sim, {"--loader-version", "10"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs), "the run did not end");
    const unsigned char appHead[] = {5};
    QVERIFY(lib->threadFlashLoaderSendData(appHead, sizeof appHead));
    unsigned int value = 4711;
    // On a line still open the loader would answer AppHead at once.
    QCOMPARE(int(lib->threadFlashLoaderGetStatus(2000, &value)), 26);
    QCOMPARE(value, 4711u);
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 7, 1}));
    QVERIFY(sim.trace(loaderCommand(5)).isEmpty());
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 1);
}

QTEST_GUILESS_MAIN(TestRomflashRunControl)
#include "tst_romflashrun_control.moc"
