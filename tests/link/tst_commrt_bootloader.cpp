// A connect that no gimbal answers: the link asks once whether the gimbal's boot loader does,
// which finds a gimbal left there by a cut upgrade, and leaves a running one as it was.

#include "commrtfixture.h"
#include "linkstatus.h"

#include <QSignalSpy>

#include <algorithm>
#include <QTest>

namespace {

// The loss window is some 2.6 s; the question and its two answers take a few milliseconds more.
constexpr int kFoundTimeoutMs = 8000;

bool isLoaderRx(const QJsonObject &e)
{
    return e.value("dir").toString() == "rx" && e.value("proto").toString() == "loader";
}

} // namespace

class TestCommrtBootLoader : public CommrtFixture
{
    Q_OBJECT

private slots:
    void gimbalWaitingInItsBootLoaderIsFound();
    void runningGimbalThatWasSilentIsLeftInItsApplication();
    void gimbalThatAnswersIsNeverAsked();
};

void TestCommrtBootLoader::gimbalWaitingInItsBootLoaderIsFound()
{
    // An erased flash, as a power cut during an upgrade leaves it.
    const QStringList erased = sim->erasedFlashArguments();
    QVERIFY(!erased.isEmpty());
    QVERIFY(startSim(erased + QStringList{"--loader-version", "12"}));
    QSignalSpy found(link.get(), &Commrt::bootLoaderFound);
    link->connectCom();

    QTRY_COMPARE_WITH_TIMEOUT(recorder->count(QStringLiteral("status %1").arg(LinkBootLoaderWaiting)), 1,
                              kFoundTimeoutMs);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first().toUInt(), 12u);
    QCOMPARE(link->bootLoaderVersion(), std::optional<quint32>(12));
    QVERIFY(!link->isConnected());
    QCOMPARE(recorder->count("status 253"), 0);
    const QList<QJsonObject> trace = sim->trace();
    QVERIFY2(indexWhere(trace, isLoaderRx) >= 0, "the boot loader never received the question");

    // Connecting again forgets it until it has answered again.
    link->connectCom();
    QCOMPARE(link->bootLoaderVersion(), std::optional<quint32>());
    QTRY_COMPARE_WITH_TIMEOUT(found.size(), 2, kFoundTimeoutMs);
}

void TestCommrtBootLoader::runningGimbalThatWasSilentIsLeftInItsApplication()
{
    QVERIFY(startSim());
    QCOMPARE(sim->control("set silent 1").left(2), QStringLiteral("ok"));
    link->connectCom();
    // The question goes out at the 52nd unanswered request; the application does not trace it.
    const auto requestsSeen = [&] {
        const QList<QJsonObject> trace = sim->trace();
        return std::count_if(trace.cbegin(), trace.cend(), isGimbalRx);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(requestsSeen() >= 60, "the link stopped polling the silent gimbal", kFoundTimeoutMs);
    QCOMPARE(sim->control("set silent 0").left(2), QStringLiteral("ok"));

    QTRY_COMPARE_WITH_TIMEOUT(recorder->count("status 253"), 1, kSettleTimeoutMs);
    QVERIFY(link->isConnected());
    QVERIFY2(sim->control("dump").contains("\"mode\":\"gimbal\""), "the question sent the gimbal to its boot loader");
    QCOMPARE(recorder->count(QStringLiteral("status %1").arg(LinkBootLoaderWaiting)), 0);
    QCOMPARE(link->bootLoaderVersion(), std::optional<quint32>());
}

void TestCommrtBootLoader::gimbalThatAnswersIsNeverAsked()
{
    QVERIFY(startSim());
    link->connectCom();
    QVERIFY2(waitUntilPolling(), "the link did not start polling telemetry");
    // Longer than the loss window, answered all along.
    const auto requestsSeen = [&] {
        const QList<QJsonObject> trace = sim->trace();
        return std::count_if(trace.cbegin(), trace.cend(), isGimbalRx);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(requestsSeen() >= 60, "the link stopped polling the gimbal", kFoundTimeoutMs);
    QCOMPARE(indexWhere(sim->trace(), isLoaderRx), -1);
}

QTEST_MAIN(TestCommrtBootLoader)
#include "tst_commrt_bootloader.moc"
