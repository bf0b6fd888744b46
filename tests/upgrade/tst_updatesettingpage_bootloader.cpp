// The upgrade page with a gimbal that waits in its boot loader, as a power cut during an upgrade
// leaves it: Connect finds the loader, the Info page shows it as the device, and Start Upgrade
// flashes it with no backup; and the program closed by a signal during a run stops it unasked.

#include "upgradepagefixture.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The loss window is some 2.6 s; the loader's two answers follow at once.
constexpr int kLoaderFoundTimeoutMs = 8000;
const QString kLoaderWaiting = QStringLiteral("The gimbal is waiting in its boot loader: its firmware is missing or "
                                              "incomplete. Open Info and flash it.");

} // namespace

class tst_UpdateSettingPageBootLoader : public UpgradePageFixture
{
    Q_OBJECT

private slots:
    void gimbalLeftInItsBootLoaderIsFoundAndFlashedFromTheInfoPage();
    void infoPageFirstOpenedWhileTheBootLoaderWaitsSaysSo();
    void signalDuringARunStopsItWithoutAsking();
};

void tst_UpdateSettingPageBootLoader::gimbalLeftInItsBootLoaderIsFoundAndFlashedFromTheInfoPage()
{
    GimbalSim sim;
    // The power goes at the sixth loader command: Enter, Check, EraseFlash and two blocks are
    // through, so the application is incomplete.
    connectToSimulator(sim, {"--power-cut-after", "6", "--loader-window-ms", "100"});
    if (QTest::currentTestFailed())
        return;
    page()->setWatchdogInterval(3000);
    const QByteArray image = firmwareImage(4 + 8 * 128);
    chooseFirmware(sim, image);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY2(!messageLines(messageBox()).texts.contains("Upgraded OK"), qPrintable(messageBox()->toPlainText()));
    QCOMPARE(sim.control("power on"), QStringLiteral("ok"));

    // The user connects again: only the boot loader answers.
    QTRY_VERIFY_WITH_TIMEOUT(connectButton()->isEnabled(), kGimbalTimeoutMs);
    if (connectButton()->text() == QLatin1String("Connect"))
        QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), kLoaderWaiting, kLoaderFoundTimeoutMs);
    QCOMPARE(pageLabel("labelDeviceId"), QString("Boot loader 11"));
    QCOMPARE(pageLabel("label_11"), QString("none"));
    // Left there by this window's own run, which said what to do; that is said again.
    const QStringList said = messageLines(messageBox()).texts;
    QVERIFY2(said.mid(said.indexOf("Exit")).contains("The gimbal is waiting in its boot loader (version 11)."),
             qPrintable(messageBox()->toPlainText()));

    const qsizetype asked = answers->messagesAsked.size();
    startUpgrade();
    QCOMPARE(answers->messagesAsked.size(), asked + 1);
    const QString question = answers->messagesAsked.constLast().request.text;
    QVERIFY2(question.contains("waits in its boot loader (version 11)"), qPrintable(question));
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.contains("Upgraded OK"),
                              qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
    // The new firmware answers the link, and the page shows it instead of the loader.
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel("label_11"), QString("1.30"), kGimbalTimeoutMs);
    QCOMPARE(pageLabel("labelDeviceId"), QString("LUM K-4R"));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
}

void tst_UpdateSettingPageBootLoader::infoPageFirstOpenedWhileTheBootLoaderWaitsSaysSo()
{
    // An erased flash: the loader waits at power-on. The window stays on the basic page while
    // Connect finds the loader; the Info page, opened only then, says what the gimbal holds.
    GimbalSim sim;
    const QStringList erased = sim.erasedFlashArguments();
    QVERIFY2(!erased.isEmpty(), "the erased flash image could not be written");
    QVERIFY2(sim.start(erased), qPrintable(sim.errorString()));
    makeWindow({sim.portPath()}, sim.portPath());
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), kLoaderWaiting, kLoaderFoundTimeoutMs);

    showUpgradePage();
    QCOMPARE(pageLabel("labelDeviceId"), QString("Boot loader 11"));
    QCOMPARE(pageLabel("label_11"), QString("none"));
    QVERIFY2(messageLines(messageBox()).texts.contains(
                 "The gimbal is waiting in its boot loader (version 11): its firmware is missing or incomplete. "
                 "Open its firmware file and press Start Upgrade."),
             qPrintable("the page does not say where the gimbal is: " + messageBox()->toPlainText()));
}

void tst_UpdateSettingPageBootLoader::signalDuringARunStopsItWithoutAsking()
{
    GimbalSim sim;
    connectToSimulator(sim, {"--baud", "115200"});
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, firmwareImage(4 + 16 * 1024));
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("Upgrade Progress: "),
                              qPrintable("no progress line: " + messageBox()->toPlainText()), kRunTimeoutMs);
    const qsizetype asked = answers->messagesAsked.size();
    // As the program's signal handling does: the window closes from inside the event loop,
    // which then ends.
    QTimer::singleShot(0, window.get(), [this] { window->closeForShutdown(QStringLiteral("SIGTERM")); });
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QCOMPARE(answers->messagesAsked.size(), asked);
    QVERIFY(!window->isVisible());
    // The run was stopped as by a cancel: the window's end waits for it, and it ended without
    // starting an image, which would have written the simulator's flash out.
    window.reset();
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
    QVERIFY2(sim.trace(traceEvent("loader-exit")).isEmpty(), "the run went on to start the image");
}

QTEST_MAIN(tst_UpdateSettingPageBootLoader)
#include "tst_updatesettingpage_bootloader.moc"
