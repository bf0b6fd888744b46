// The upgrade page: whole firmware upgrades through the page against the simulated gimbal's boot
// loader: the question asked first, naming the file and the firmware it replaces; the progress and
// what the message box says to the end, the button's states, the line going from the link to the
// flashing library and back (with the tool bar's Connect off while the library has it, and a
// connect asked for just before a run carried out first), and the firmware the gimbal reports
// afterwards; two runs in a row, runs the loader fails, a cancel during the download and the
// watchdog's cancel of a run that goes silent; the backup of the gimbal's parameters before a run.

#include "backupstore.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "parameterfile.h"
#include "updatesettingpage.h"
#include "upgradepagefixture.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_UpdateSettingPageRuns : public UpgradePageFixture
{
    Q_OBJECT

private slots:
    void upgradeThroughThePage();
    void parametersAreBackedUpBeforeTheRun();
    void twoUpgradesInARow();
    void upgradeStartedWhileAConnectIsOnItsWay();
    void connectIsOffWhileTheLibraryHoldsTheLine();
    void closingDuringARunAsksFirst_data();
    void closingDuringARunAsksFirst();
    void upgradeAsksFirstNamingFileSizeDateAndVersion_data();
    void upgradeAsksFirstNamingFileSizeDateAndVersion();
    void runsThatFail_data();
    void runsThatFail();
    void cancelDuringDownload();
    void watchdogCancelsARunThatGoesSilent();
    void aRefusedImageLeavesTheGimbalInItsBootLoaderUntilItIsSwitchedOffAndOn();
};

void tst_UpdateSettingPageRuns::upgradeThroughThePage()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    const QByteArray image = firmwareImage(308);
    const QString path = chooseFirmware(sim, image);
    QCOMPARE(messageLines(messageBox()).texts, QStringList{"Firmware File: " + path});

    QStringList progress;
    connect(messageBox(), &QTextEdit::textChanged, this, [&] {
        const QString last = messageLines(messageBox()).texts.constLast();
        if (last.startsWith("Upgrade Progress: ") && (progress.isEmpty() || progress.constLast() != last))
            progress << last;
    });
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade();

    // The link has let the line go, and the tool bar and the status bar know.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(upgradeButton()->text(), QString("Cancel"));
    QCOMPARE(connectButton()->text(), QString("Connect"));
    QCOMPARE(statusText(), QString("Unconnected"));

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QCOMPARE(progress, (QStringList{"Upgrade Progress: 42%", "Upgrade Progress: 84%", "Upgrade Progress: 100%"}));
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());

    // The link takes the line back by itself and the page shows the firmware the gimbal now
    // reports (the simulator's 12, one more after a flash).
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel("label_11"), QString("1.30"), kGimbalTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast() == "The gimbal now runs firmware 1.30",
                              qPrintable(messageBox()->toPlainText()), kGimbalTimeoutMs);
    const MessageLines lines = messageLines(messageBox());
    QCOMPARE(lines.texts, (QStringList{sim.portPath() + " open OK", "File open OK",
                                       "Upgrading now, please wait...", "Upgrade Progress: 100%",
                                       "Upgraded OK", "Exit", "Connecting to the gimbal to read its new firmware...",
                                       "The gimbal now runs firmware 1.30"}));
    // The progress line is plain text; what follows it is in black again.
    QCOMPARE(lines.colours.mid(4), (QStringList{kBlack, kBlack, kBlack, kBlack}));
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QCOMPARE(statusText(), QString("Connected"));
    // The line was the link's, then the library's, then the link's again.
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kGimbalTimeoutMs, 2), "the line was not closed twice");
    QVERIFY2(sim.waitForTrace(traceEvent("host-open"), kGimbalTimeoutMs, 3), "the line was not opened again");
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 3);
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 2);
}

void tst_UpdateSettingPageRuns::parametersAreBackedUpBeforeTheRun()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    const QByteArray image = firmwareImage(148);
    chooseFirmware(sim, image);
    const qsizetype backupsBefore = BackupStore().list().size();
    const ParameterFile::Values atClick = ParameterFile::takeFrom(gimbalParam);
    // What the folder holds when the link lets the line go to the flashing library.
    qsizetype backupsWhenFlashing = -1;
    connect(page(), &updatesettingpage::displayCloseCOMPort, this,
            [&] { backupsWhenFlashing = BackupStore().list().size(); });

    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);

    QCOMPARE(backupsWhenFlashing, backupsBefore + 1);
    const QList<BackupStore::Entry> backups = BackupStore().list();
    QCOMPARE(backups.size(), backupsBefore + 1);
    QVERIFY2(backups[0].path.startsWith(dataHome.path() + "/"), qPrintable(backups[0].path));
    QVERIFY2(backups[0].path.endsWith("-firmware-1.20.conf"), qPrintable(backups[0].path));
    ParameterFile::Values backedUp{};
    QVERIFY(ParameterFile::read(backups[0].path, backedUp).isNone());
    QVERIFY(backedUp == atClick);
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
}

void tst_UpdateSettingPageRuns::twoUpgradesInARow()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    for (quint32 seed : {1u, 2u}) {
        // Each flash counts the firmware version up by one from the simulator's 12.
        const QString version = seed == 1 ? "1.30" : "1.40";
        const QStringList oneRun{sim.portPath() + " open OK", "File open OK", "Upgrading now, please wait...",
                                 "Upgrade Progress: 100%", "Upgraded OK", "Exit",
                                 "Connecting to the gimbal to read its new firmware...",
                                 "The gimbal now runs firmware " + version};
        const QByteArray image = firmwareImage(148, seed);
        chooseFirmware(sim, image);
        startUpgrade();
        QCOMPARE(upgradeButton()->text(), QString("Cancel"));
        QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("The gimbal now runs"),
                                  qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
        // Nothing of the first run is left, above the progress line or anywhere else.
        QCOMPARE(messageLines(messageBox()).texts, oneRun);
        QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
        QVERIFY(upgradeButton()->isEnabled());
    }
}

void tst_UpdateSettingPageRuns::upgradeStartedWhileAConnectIsOnItsWay()
{
    // A connect the tool bar has asked for and the link has not yet carried out (as right after
    // a run, when the link takes the line back) is done before the line goes to the library,
    // not while the library has it.
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Disconnected"), kGimbalTimeoutMs);
    const QByteArray image = firmwareImage(148);
    chooseFirmware(sim, image);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY2(messageLines(messageBox()).texts.contains("Upgraded OK"), qPrintable(messageBox()->toPlainText()));
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel("label_11"), QString("1.30"), kGimbalTimeoutMs);
}

void tst_UpdateSettingPageRuns::connectIsOffWhileTheLibraryHoldsTheLine()
{
    GimbalSim sim;
    // At the line's real speed the download lasts long enough to try.
    connectToSimulator(sim, {"--baud", "115200"});
    if (QTest::currentTestFailed())
        return;
    auto *ports = window->findChild<QComboBox *>("portSelector");
    const QByteArray image = firmwareImage(4 + 16 * 1024);
    chooseFirmware(sim, image);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("Upgrade Progress: "),
                              qPrintable("no progress line: " + messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY(!connectButton()->isEnabled());
    QVERIFY(!ports->isEnabled());
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTest::qWait(3 * Commrt::kPollIntervalMs);
    QCOMPARE(connectButton()->text(), QString("Connect"));
    QCOMPARE(statusText(), QString("Disconnected"));

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY2(messageLines(messageBox()).texts.contains("Upgraded OK"), qPrintable(messageBox()->toPlainText()));
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
    // The link has the line back, and the user the tool bar.
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
    QVERIFY(connectButton()->isEnabled());
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QVERIFY(!ports->isEnabled());
}

void tst_UpdateSettingPageRuns::closingDuringARunAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("the user stays") << QMessageBox::No;
    QTest::newRow("the user closes") << QMessageBox::Yes;
}

void tst_UpdateSettingPageRuns::closingDuringARunAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    GimbalSim sim;
    connectToSimulator(sim, {"--baud", "115200"});
    if (QTest::currentTestFailed())
        return;
    const QByteArray image = firmwareImage(4 + 16 * 1024);
    chooseFirmware(sim, image);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("Upgrade Progress: "),
                              qPrintable("no progress line: " + messageBox()->toPlainText()), kRunTimeoutMs);
    const qsizetype asked = answers->messagesAsked.size();
    answers->buttons = {answer};
    // The title bar's close button quits the application, which acts only while the
    // application's event loop runs: it is pressed from inside one, which then ends.
    QPushButton *close = window->findChild<QPushButton *>("closeButton");
    QTimer::singleShot(0, close, [close] { QTest::mouseClick(close, Qt::LeftButton); });
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QCOMPARE(answers->messagesAsked.size(), asked + 1);
    const MessageBoxRequest question = answers->messagesAsked.constLast().request;
    QCOMPARE(question.title, QString("Upgrade Under Way"));
    QVERIFY2(question.text.contains("left waiting in its boot loader"), qPrintable(question.text));
    QCOMPARE(question.defaultButton, QMessageBox::No);
    if (answer == QMessageBox::No) {
        QVERIFY(window->isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
        QVERIFY2(messageLines(messageBox()).texts.contains("Upgraded OK"), qPrintable(messageBox()->toPlainText()));
        QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
    } else {
        QVERIFY(!window->isVisible());
    }
}

void tst_UpdateSettingPageRuns::upgradeAsksFirstNamingFileSizeDateAndVersion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes flashes") << true;
    QTest::newRow("No leaves the gimbal alone") << false;
}

void tst_UpdateSettingPageRuns::upgradeAsksFirstNamingFileSizeDateAndVersion()
{
    QFETCH(bool, yes);
    GimbalSim sim;
    connectToSimulator(sim, {"--firmware-version", "17"});
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel("label_11"), QString("1.70"), kGimbalTimeoutMs);
    const QByteArray image = firmwareImage(148);
    const QString path = chooseFirmware(sim, image);
    QTRY_VERIFY2(messageBox()->toPlainText().contains(path), "the chosen file was not shown");
    const QDateTime written(QDate(2026, 12, 24), QTime(9, 30));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    // The date is written as the program's language writes it, not as the system's does.
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    startUpgrade(yes ? QMessageBox::Yes : QMessageBox::No);
    QLocale::setDefault(systemLocale);

    QCOMPARE(answers->messagesAsked.size(), 1);
    const DialogAnswers::AskedMessage &asked = answers->messagesAsked[0];
    QCOMPARE(asked.parent.data(), static_cast<QWidget *>(page()));
    QCOMPARE(asked.request.icon, QMessageBox::Question);
    QCOMPARE(asked.request.title, QString("Start Upgrade"));
    QVERIFY(asked.request.buttons == (QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(asked.request.defaultButton, QMessageBox::No);
    QCOMPARE(asked.request.text, QString("Flash the firmware file %1 (148 bytes, %2) into the gimbal?\n"
                                         "The gimbal runs firmware 1.70 now.\n"
                                         "Keep the gimbal connected and powered until \"Exit\" appears: an upgrade "
                                         "cut short leaves it waiting in its boot loader.")
                                     .arg(QDir::toNativeSeparators(path),
                                          QLocale(QLocale::English, QLocale::UnitedStates)
                                              .toString(written, QLocale::ShortFormat)));
    if (yes) {
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
        QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
        return;
    }
    QCOMPARE(messageLines(messageBox()).texts,
             QStringList{"Nothing was sent to the gimbal: its firmware is unchanged and it stays connected."});
    QCOMPARE(closed.count(), 0);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs,
                              int(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx"; }).size()) + 3),
             "the link stopped polling the gimbal");
    QCOMPARE(statusText(), QString("Connected"));
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 0);
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

void tst_UpdateSettingPageRuns::runsThatFail_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("colours");
    // What the gimbal's flash holds afterwards: a power cut leaves the erased area in it.
    QTest::addColumn<QByteArray>("flash");

    // %1 stands for the port as the port list names it. Once its boot loader has answered, the
    // simulated gimbal waits in it until it is switched off and on.
    const QStringList opened{"%1 open OK", "File open OK"};
    const QStringList writing = opened + QStringList{"Upgrading now, please wait..."};
    QTest::newRow("file for another device")
        << QStringList{"--device-word", "4c4b3400"} << firmwareImage(20)
        << opened + QStringList{"Device Error, please check module connection", kOtherDevice, kWaitsWithItsFirmware,
                                "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("loader of another version")
        << QStringList{"--loader-version", "10"} << firmwareImage(20)
        << opened + QStringList{"Version Error", kOtherLoader, kWaitsWithItsFirmware, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("image larger than the gimbal takes")
        << QStringList{} << firmwareImage(4 + 245760 + 16)
        << opened + QStringList{"File Size Error", QString(kTooLarge).arg(245760 + 16), kWaitsWithItsFirmware, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("erase that fails")
        << QStringList{"--loader-fail", "3:17"} << firmwareImage(20)
        << opened + QStringList{"Erase Error", kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("flash that fails")
        << QStringList{"--loader-fail", "4:21:1"} << firmwareImage(20)
        << writing + QStringList{"Flash Error", kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("start that fails")
        << QStringList{"--loader-fail", "6:27"} << firmwareImage(20)
        << writing + QStringList{"Upgrade Progress: 100%", "Upgraded OK", "Go to App Error", kWrittenNotStarted, "Exit"}
        << QStringList{"", "", "", "", kBlack, kRed, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("loader that stops answering during the download")
        << QStringList{"--loader-silent-after", "3"} << firmwareImage(20)
        << writing + QStringList{"The gimbal stopped answering", kCheckTheCable, kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("power cut during the download")
        << QStringList{"--power-cut-after", "4"} << firmwareImage(20)
        << writing + QStringList{"The gimbal stopped answering", kCheckTheCable, kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray(16, char(0xFF));
    QTest::newRow("adapter pulled during the download")
        << QStringList{"--unplug-after", "3"} << firmwareImage(20)
        << writing + QStringList{"The connection through %1 was lost", kCheckTheCable, kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
    QTest::newRow("loader that stops answering before erasing")
        << QStringList{"--loader-silent-after", "1"} << firmwareImage(20)
        << opened + QStringList{"The gimbal stopped answering", kCheckTheCable, kWaitsWithItsFirmware, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack, kBlack}
        << QByteArray("(nothing flashed)");
}

void tst_UpdateSettingPageRuns::runsThatFail()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QByteArray, image);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, colours);
    QFETCH(QByteArray, flash);
    GimbalSim sim;
    connectToSimulator(sim, simArguments);
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, image);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);

    lines.replaceInStrings("%1", sim.portPath());
    const MessageLines shown = messageLines(messageBox());
    QCOMPARE(shown.texts, lines);
    QCOMPARE(shown.colours, colours);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
    QCOMPARE(flashed(sim).toHex(), flash.toHex());
}

void tst_UpdateSettingPageRuns::cancelDuringDownload()
{
    GimbalSim sim;
    // At the line's real speed a 64 KiB image takes seconds to download.
    connectToSimulator(sim, {"--baud", "115200"});
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, firmwareImage(4 + 64 * 1024));
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("Upgrade Progress: "),
                              qPrintable("no progress line: " + messageBox()->toPlainText()), kRunTimeoutMs);

    QTest::mouseClick(upgradeButton(), Qt::LeftButton);
    // Idle at once, but with no second run until the cancelled one has ended.
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(!upgradeButton()->isEnabled());
    QVERIFY(!exitShown());

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY(upgradeButton()->isEnabled());
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    // The link does not connect after a cancelled run; the user may.
    QVERIFY(connectButton()->isEnabled());
    QCOMPARE(connectButton()->text(), QString("Connect"));
    QVERIFY(window->findChild<QComboBox *>("portSelector")->isEnabled());
    QCOMPARE(messageLines(messageBox()).texts.constLast(), QString("Exit"));
    QVERIFY(!messageLines(messageBox()).texts.contains("Upgraded OK"));
    // Above "Exit": what the cancel leaves the gimbal with. The download had begun.
    const MessageLines ending = messageLines(messageBox());
    QCOMPARE(ending.texts.mid(ending.texts.size() - 3),
             (QStringList{"The upgrade was cancelled", kPartlyWritten, "Exit"}));
    QCOMPARE(ending.colours.mid(ending.colours.size() - 3), (QStringList{kRed, kBlack, kBlack}));
    // Progress that was on its way when the user cancelled rewrote the same line.
    const QStringList lines = messageLines(messageBox()).texts;
    QCOMPARE(lines.filter(QRegularExpression("^Upgrade Progress: ")).size(), 1);
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kGimbalTimeoutMs, 2), "the line was not closed twice");
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));

    // The line is free again for the next run.
    chooseFirmware(sim, firmwareImage(20));
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY(messageLines(messageBox()).texts.contains(sim.portPath() + " open OK"));
}

void tst_UpdateSettingPageRuns::watchdogCancelsARunThatGoesSilent()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    // The gimbal stops answering once the upgrade has begun; the library would look for its loader
    // far longer than the page is let wait here.
    QVERIFY(sim.control("set silent 1").startsWith("ok"));
    chooseFirmware(sim, firmwareImage(20));
    page()->setWatchdogInterval(1000);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QCOMPARE(messageLines(messageBox()).texts,
             (QStringList{sim.portPath() + " open OK", "File open OK",
                          "The upgrade made no headway for 1 s and was cancelled",
                          QString(kNoLoaderAnswered).arg(sim.portPath()), kStillRunsIt, "Exit"}));
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
}

void tst_UpdateSettingPageRuns::aRefusedImageLeavesTheGimbalInItsBootLoaderUntilItIsSwitchedOffAndOn()
{
    GimbalSim sim;
    connectToSimulator(sim, {"--device-word", "4c4b3400"});
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, firmwareImage(20));
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY2(messageLines(messageBox()).texts.contains(kWaitsWithItsFirmware), qPrintable(messageBox()->toPlainText()));

    // Connecting finds only the boot loader, and the page says again what to do.
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(statusText().startsWith("The gimbal is waiting in its boot loader"),
                              qPrintable("the status bar does not say where the gimbal is: " + statusText()),
                              kRunTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(
        messageLines(messageBox()).texts.mid(messageLines(messageBox()).texts.size() - 2)
            == (QStringList{"The gimbal is waiting in its boot loader (version 11).", kWaitsWithItsFirmware}),
        qPrintable("the page does not say again what to do: " + messageBox()->toPlainText()), kGimbalTimeoutMs);
    QCOMPARE(pageLabel("labelDeviceId"), QString("Boot loader 11"));

    // Switched off and on, the gimbal starts the firmware it kept.
    QVERIFY(sim.control("reset").startsWith("ok"));
    if (connectButton()->text() == QLatin1String("Disconnect"))
        QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kRunTimeoutMs);
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

QTEST_MAIN(tst_UpdateSettingPageRuns)
#include "tst_updatesettingpage_runs.moc"
