// The upgrade page: the runs it refuses or that end before the boot loader hears a word — a
// firmware file the loader would refuse, one that is missing, no port selected, a port that will
// not open, a backup folder that cannot be written — and what each leaves the gimbal and the link
// with; the firmware file chosen through the page's file dialog, and the folder the dialog opens in.

#include "gimbalsim.h"
#include "updatesettingpage.h"
#include "upgradepagefixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_UpdateSettingPageRefusals : public UpgradePageFixture
{
    Q_OBJECT

private slots:
    void unwritableBackupFolderStopsTheUpgrade();
    void firmwareTheLoaderWouldRefuseLeavesTheLinkAlone_data();
    void firmwareTheLoaderWouldRefuseLeavesTheLinkAlone();
    void missingFirmwareLeavesTheLinkAlone_data();
    void missingFirmwareLeavesTheLinkAlone();
    void emptyPortNameLeavesTheLinkAlone();
    void emptyPortNameLeavesTheConnectedGimbalConnected();
    void portThatWillNotOpen();
    void cancelledFileDialogKeepsTheEarlierChoice();
    void firmwareDialogOpensWhereTheLastFileWasChosen();
};

void tst_UpdateSettingPageRefusals::unwritableBackupFolderStopsTheUpgrade()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, firmwareImage(148));
    // A file stands where the backups' folder would be made.
    const QString blocker = sim.filePath("not-a-folder");
    QVERIFY(writeFile(blocker, "x"));
    page()->setBackupFolder(blocker + "/backups");
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);

    startUpgrade();

    const MessageLines lines = messageLines(messageBox());
    QCOMPARE(lines.texts.size(), 2);
    QVERIFY2(lines.texts[0].startsWith("The gimbal's parameters could not be backed up in "
                                       + QDir::toNativeSeparators(blocker + "/backups") + ": "),
             qPrintable(lines.texts[0]));
    QCOMPARE(lines.texts[1], QString("Nothing was sent to the gimbal: its firmware is unchanged and it stays connected."));
    QCOMPARE(lines.colours, (QStringList{kRed, kBlack}));
    // The link keeps the line and the gimbal; nothing went to the boot loader.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(statusText(), QString("Connected"));
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 1);
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

void tst_UpdateSettingPageRefusals::firmwareTheLoaderWouldRefuseLeavesTheLinkAlone_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("line");  // %1 the file
    QTest::newRow("empty") << QByteArray() << "The firmware file %1 holds no firmware: it has only 0 bytes";
    QTest::newRow("header only") << firmwareImage(4)
                                 << "The firmware file %1 holds no firmware: it has only 4 bytes";
    QTest::newRow("not whole blocks") << firmwareImage(21)
                                      << "The firmware file %1 is not a firmware image: its 21 bytes are not a "
                                         "4-byte header followed by whole 16-byte blocks";
    QTest::newRow("a block short of a header") << firmwareImage(16)
                                               << "The firmware file %1 is not a firmware image: its 16 bytes are "
                                                  "not a 4-byte header followed by whole 16-byte blocks";
}

void tst_UpdateSettingPageRefusals::firmwareTheLoaderWouldRefuseLeavesTheLinkAlone()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, line);
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    const QString path = sim.filePath("firmware.syaf2");
    QVERIFY(writeFile(path, contents));
    chooseFirmware(path);
    QTRY_VERIFY2(messageBox()->toPlainText().contains(path), "the chosen file was not shown");
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade();

    const MessageLines shown = messageLines(messageBox());
    QCOMPARE(shown.texts, (QStringList{line.arg(QDir::toNativeSeparators(path)),
                                       "Nothing was sent to the gimbal: its firmware is unchanged and it stays "
                                       "connected."}));
    QCOMPARE(shown.colours, (QStringList{kRed, kBlack}));
    QVERIFY2(answers->messagesAsked.isEmpty(), "the user was asked to flash a file the loader would refuse");
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(closed.count(), 0);
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QCOMPARE(statusText(), QString("Connected"));
    // The link goes on polling; the loader never heard a word.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs,
                              int(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx"; }).size()) + 3),
             "the link stopped polling the gimbal");
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 0);
    QVERIFY(sim.trace([](const QJsonObject &e) { return e.value("proto") == "loader"; }).isEmpty());
    QCOMPARE(sim.dump().value("mode").toString(), QString("gimbal"));
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

void tst_UpdateSettingPageRefusals::missingFirmwareLeavesTheLinkAlone_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("written");
    QTest::newRow("nothing chosen") << false << false;
    QTest::newRow("name of no file") << true << false;
    QTest::newRow("file gone since") << true << true;
}

void tst_UpdateSettingPageRefusals::missingFirmwareLeavesTheLinkAlone()
{
    QFETCH(bool, chosen);
    QFETCH(bool, written);
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    const QString path = sim.filePath("firmware.syaf2");
    if (written)
        QVERIFY(writeFile(path, firmwareImage(20)));
    if (chosen)
        chooseFirmware(path);
    QFile::remove(path);
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade();

    QCOMPARE(messageLines(messageBox()).texts, QStringList{"Firmware not exist!"});
    QVERIFY2(answers->messagesAsked.isEmpty(), "the user was asked to flash a missing file");
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(closed.count(), 0);
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QCOMPARE(statusText(), QString("Connected"));
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 0);
}

void tst_UpdateSettingPageRefusals::emptyPortNameLeavesTheLinkAlone()
{
    makeWindow({});
    // No port is listed, so none is selected.
    auto *selector = window->findChild<QComboBox *>("portSelector");
    selector->setCurrentIndex(-1);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(selector->currentText(), QString());
    showUpgradePage();
    QTemporaryDir dir;
    const QString path = dir.filePath("firmware.syaf2");
    QVERIFY(writeFile(path, firmwareImage(20)));
    chooseFirmware(path);
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    const QString statusBefore = statusText();
    startUpgrade();

    QCOMPARE(messageLines(messageBox()).texts,
             QStringList{"Port name error! Make sure you have select right port!"});
    QVERIFY2(answers->messagesAsked.isEmpty(), "the user was asked to start a run that cannot start");
    QCOMPARE(closed.count(), 0);
    // Nothing closed, so the status bar has nothing new to say.
    QCOMPARE(statusText(), statusBefore);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
}

void tst_UpdateSettingPageRefusals::emptyPortNameLeavesTheConnectedGimbalConnected()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, firmwareImage(148));
    // The adapter's name has left the list while the link still holds its line.
    auto *selector = window->findChild<QComboBox *>("portSelector");
    selector->clear();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(selector->currentText(), QString());
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);

    startUpgrade();

    QCOMPARE(messageLines(messageBox()).texts,
             QStringList{"Port name error! Make sure you have select right port!"});
    QCOMPARE(closed.count(), 0);
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QCOMPARE(statusText(), QString("Connected"));
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 0);
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

void tst_UpdateSettingPageRefusals::portThatWillNotOpen()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no-such-adapter");
    makeWindow({missing}, missing);
    QCOMPARE(window->findChild<QComboBox *>("portSelector")->currentText(), missing);
    showUpgradePage();
    const QString path = dir.filePath("firmware.syaf2");
    QVERIFY(writeFile(path, firmwareImage(20)));
    chooseFirmware(path);
    startUpgrade();

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    const MessageLines lines = messageLines(messageBox());
    QCOMPARE(lines.texts, (QStringList{missing + " open error", QString(kCheckThePort).arg(missing), kStillRunsIt, "Exit"}));
    QCOMPARE(lines.colours.first(), kRed);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
}

void tst_UpdateSettingPageRefusals::cancelledFileDialogKeepsTheEarlierChoice()
{
    makeWindow({});
    showUpgradePage();
    QTemporaryDir dir;
    // Shown as typed: a file name is never read as markup.
    const QString path = dir.filePath("firmware <b>&amp; 2.syaf2");
    chooseFirmware(QString());
    chooseFirmware(path);
    chooseFirmware(QString());
    QCOMPARE(messageLines(messageBox()).texts,
             (QStringList{"Firmware File: ", "Firmware File: " + path, "Firmware File: " + path}));
    // A dialog of the page, in open mode, from the working directory until a file is chosen,
    // then from that file's folder.
    QCOMPARE(answers->filesAsked.size(), 3);
    const QStringList folders{QDir::currentPath(), QDir::currentPath(), QDir(dir.path()).absolutePath()};
    for (qsizetype i = 0; i < answers->filesAsked.size(); ++i) {
        const DialogAnswers::AskedFile &asked = answers->filesAsked[i];
        QCOMPARE(asked.parent.data(), static_cast<QWidget *>(page()));
        QCOMPARE(asked.request.title, QString("Open Firmware"));
        QCOMPARE(asked.request.nameFilter, QString("Firmware File(*.syaf2)"));
        QCOMPARE(asked.request.folder, folders[i]);
        QVERIFY(!asked.request.save);
    }
}

void tst_UpdateSettingPageRefusals::firmwareDialogOpensWhereTheLastFileWasChosen()
{
    QTemporaryDir downloads;
    makeWindow({});
    showUpgradePage();
    const QString image = downloads.filePath("new.syaf2");
    QVERIFY(writeFile(image, firmwareImage(20)));
    chooseFirmware(image);
    QVERIFY2(messageBox()->toPlainText().contains(image), "the chosen file was not shown");
    QCOMPARE(QSettings(folder->sysIniPath(), QSettings::IniFormat).value("System/Folder").toString(),
             QDir(downloads.path()).absolutePath());

    // The next start of the program opens the dialog there.
    window.reset();
    answers = DialogAnswers();
    makeWindow({});
    showUpgradePage();
    chooseFirmware(QString());
    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->filesAsked[0].request.folder, QDir(downloads.path()).absolutePath());
}

QTEST_MAIN(tst_UpdateSettingPageRefusals)
#include "tst_updatesettingpage_refusals.moc"
