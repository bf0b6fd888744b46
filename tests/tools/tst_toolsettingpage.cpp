// The tools page as the user meets it: the file dialogs it opens and the files it writes, what
// an import puts into the store and sends to the simulated gimbal, what it refuses and says, the
// telemetry fields and the two calibrations, with the gimbal connected and without; the preview
// of an import, the backup before it and the restore of a backup.

#include "backupstore.h"
#include "calibwarningdialog.h"
#include "dialoganswers.h"
#include "commrt.h"
#include "contentwidget.h"
#include "filekeys.h"
#include "gimbalsim.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "importpreviewdialog.h"
#include "parameterfile.h"
#include "restorebackupdialog.h"
#include "linkframe.h"
#include "toolsettingpage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

namespace {

// An upper bound, not a delay: the waits that take it end as soon as their condition holds, so a
// generous value costs time only when a test is about to fail.
constexpr int kGimbalTimeoutMs = 5000;
// Requests the link sends after a refused action, to see that none of them carries it out.
constexpr int kRequestsToWatch = 3;

// Returns a copy of the parameter store's bytes. The QByteArray constructor copies the memory it
// is given, so the result stays as it was when the store changes later, and tests can hold it as
// the "before" of a comparison.
QByteArray storedBlock()
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return QByteArray(reinterpret_cast<const char *>(gimbalParam.bytes()), GimbalParam::kSize);
}

// Puts a block straight into the store, past the page: no configurationLoaded is emitted, so the
// container is not told to upload it and the gimbal keeps its own block. The argument must hold at
// least kSize bytes, since the loop reads that many whatever its length.
void setStoredBlock(const QByteArray &bytes)
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    // The cast in the loop keeps bytes from 128 up intact where char is signed: char(255) goes in
    // as 255, not as -1.
    for (int i = 0; i < GimbalParam::kSize; ++i)
        gimbalParam[i] = quint8(bytes[i]);
}

// The same seed gives the same block each time, so a failing row can be repeated exactly. Tests
// that must tell two blocks apart take two different seeds.
QByteArray randomBlock(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(GimbalParam::kSize, 0);
    // The bound is exclusive, so the bytes run from 0 to 255. That takes in those which a signed
    // parameter shows as negative.
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// The directions are the simulator's: "rx" is what it received, which is what the link sent. An
// entry without these keys gives empty strings and is not counted.
bool isGimbalRx(const QJsonObject &e)
{
    return e.value("dir").toString() == "rx" && e.value("proto").toString() == "gimbal";
}

// The request codes sent from a point in the trace on, repeats folded and the telemetry
// requests before the first other one left out: 33, 1, 1, 2, 33 gives 1, 2, 33; telemetry
// polling alone gives nothing.
QList<int> requestRuns(const QList<QJsonObject> &trace, qsizetype from)
{
    QList<int> runs;
    for (qsizetype i = from; i < trace.size(); ++i) {
        if (!isGimbalRx(trace[i]))
            continue;
        // An entry without a request code reads as 0 here, which is kept as a code of its own.
        const int code = trace[i].value("request").toInt();
        // How many polls come before an action depends on timing, so those at the front are
        // dropped while the list is still empty. A 33 after another request is kept, as it shows
        // that the link went back to polling.
        if (runs.isEmpty() && code == 33)
            continue;
        // Only neighbours are folded. A request sent again because its answer was late, 1, 1, 2,
        // 33, still gives 1, 2, 33, while a second upload would show as 1, 2, 33, 1, 2, 33.
        if (runs.isEmpty() || runs.last() != code)
            runs.append(code);
    }
    return runs;
}

// The distinct commands sent from a point in the trace on, in the order they first appear. Unlike
// requestRuns, it drops a repeat even when something else came between: 5, 4, 5 gives 5, 4. An
// entry without a command reads as 0 and is passed over, so plain polling gives an empty list.
QList<int> commandsSent(const QList<QJsonObject> &trace, qsizetype from)
{
    QList<int> commands;
    for (qsizetype i = from; i < trace.size(); ++i) {
        const int command = trace[i].value("command").toInt();
        if (isGimbalRx(trace[i]) && command != 0 && !commands.contains(command))
            commands.append(command);
    }
    return commands;
}

// The bytes of the block that reach the gimbal's controller: 19 to 23 and 27 to 31, the spare
// directions and channels, do not travel and are set to 0 here.
QByteArray travelled(QByteArray block)
{
    // The block came in by value, so the caller's copy keeps these bytes. A comparison has to put
    // both sides through this function, or the bytes that stay behind would make equal blocks look
    // different.
    for (int i : {19, 20, 21, 22, 23, 27, 28, 29, 30, 31})
        block[i] = 0;
    return block;
}

} // namespace

// Two pages are tested side by side: idlePage, whose link stays unconnected, and livePage, inside
// a container whose link talks to the simulator. Both use the one global store and the one global
// telemetry, so a test sets the store itself before relying on its contents. Qt Test runs the
// slots in the order they are declared, and some tests depend on that order.
class tst_ToolSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls init and cleanup around each data row, not just around each test function.
    void init();
    void cleanup();

    void pageShowsToolsHelpAndReadOnlyFields();
    void telemetryTexts_data();
    void telemetryTexts();
    void telemetryFromTheGimbalReachesThePage();
    void telemetryWithoutConnectionChangesNothing();

    void exportWritesTheKeysUnderConfName_data();
    void exportWritesTheKeysUnderConfName();
    void reversedDirectionIsWrittenAsMinusOneAndReadBack();
    void roundTripOfRandomBlocks_data();
    void roundTripOfRandomBlocks();
    void importWithoutGimbalIsRefusedBeforeAnyFile();
    void fileDialogsOpenWhereTheLastFileWasChosen();
    void exportAsksBeforeReplacingTheBackup_data();
    void exportAsksBeforeReplacingTheBackup();
    void importTakesTheFileAsNamed();
    void refusedImportTellsWhyAndChangesNothing_data();
    void refusedImportTellsWhyAndChangesNothing();
    void unwritableExportTellsWhichFileAndWhy_data();
    void unwritableExportTellsWhichFileAndWhy();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void importIsUploadedOnceToTheGimbal();
    void refusedImportSendsNothingToTheGimbal();

    void importShowsTheChangesAndBacksUpFirst();
    void restoringTheBackupBringsTheGimbalsBlockBack();
    void cancelledPreviewChangesNothingAndSendsNothing();
    void unwritableBackupFolderStopsTheImport();
    void restoreWithoutBackupsSaysSo();

    void calibrateSensors_data();
    void calibrateSensors();
    void calibrateAnglesAsksNothing_data();
    void calibrateAnglesAsksNothing();

    // Last: it makes a link of its own, which clears the store.
    void importBeforeTheFirstReadIsRefused();

private:
    // Finds a button by its object name. An unknown name gives null, which the callers use
    // unchecked, so renaming a button on the page crashes the test instead of failing it.
    QPushButton *button(ToolSettingPage *page, const char *name) const
    {
        return page->findChild<QPushButton *>(name);
    }
    QString field(ToolSettingPage *page, const char *name) const
    {
        return page->findChild<QLineEdit *>(name)->text();
    }
    // Runs a button of the page while `answers` stands in for the user at its dialogs. Unless
    // the test answers the page's own dialogs itself, the user applies what the preview shows.
    void press(ToolSettingPage *page, const char *name, const DialogAnswers &answers);
    // Gives each data row a file of its own in the shared folder, so that no row meets what
    // another one wrote: "round-trip" in the row "seed 11" becomes "round-trip-seed 11". It needs
    // a current data tag, so call it only from tests that have data rows.
    QString casePath(const char *stem) const
    {
        return files.filePath(QString("%1-%2").arg(stem, QTest::currentDataTag()));
    }

    // Tests note the length of its trace as a mark before they act and then judge only the entries
    // after the mark.
    GimbalSim sim;
    // Each link clears the store when it is made, so both are made before the gimbal connects.
    std::unique_ptr<Commrt> idleLink;
    // Connected in initTestCase and kept so until cleanupTestCase; init checks before each test
    // that the connection still stands.
    std::unique_ptr<Commrt> liveLink;
    // The container on the connected link, which uploads what the page loads.
    std::unique_ptr<contentWidget> liveContent;
    // Belongs to liveContent and is not to be deleted here. It dangles once cleanupTestCase has
    // reset the container.
    ToolSettingPage *livePage = nullptr;
    // A page of its own on a link that never connects.
    std::unique_ptr<ToolSettingPage> idlePage;
    // Shared by all the tests of the run, so each test uses file names of its own. The folder and
    // its contents go when the object is destroyed.
    QTemporaryDir files;
    // The user's data folder for this run, with the backups in it.
    QTemporaryDir dataHome;

    // The gimbal's block as the simulator holds it, in hex.
    QByteArray blockAtGimbal() { return sim.dump().value("params").toString().toLatin1(); }
    // The container's program folder, where its sys.ini lies.
    QTemporaryDir programFolder;
    // Where the trace stood when the page last loaded a file, -1 when it has not in this test.
    qsizetype loadedAt = -1;
};

// Builds the two pages and connects the live link. The order matters: the data folder is
// redirected before any page exists, the links come before the pages that point to them, and the
// simulator has to run before its port can be given to the link.
void tst_ToolSettingPage::initTestCase()
{
    QVERIFY(files.isValid());
    QVERIFY(programFolder.isValid());
    // Backups go to a folder of this run, never to the user's own.
    QVERIFY(dataHome.isValid());
    // On Linux, Qt takes the user's data location from this variable. It has to be set before a
    // default backup folder is worked out, or the run would write into the real one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    idleLink = std::make_unique<Commrt>();
    liveLink = std::make_unique<Commrt>();
    idlePage = std::make_unique<ToolSettingPage>(nullptr, idleLink.get(), 0);
    liveContent = std::make_unique<contentWidget>(nullptr, liveLink.get(), 0, programFolder.path());
    livePage = liveContent->findChild<ToolSettingPage *>();
    QVERIFY(livePage);
    // Runs inside the emit, in this thread, so loadedAt marks the trace at the moment of loading
    // and cleanup can look for the upload from there on.
    connect(livePage, &ToolSettingPage::configurationLoaded, this, [this] { loadedAt = sim.trace().size(); });

    QVERIFY2(sim.start({"--calib-ms", "50"}), qPrintable(sim.errorString()));
    liveLink->setPortName(sim.portPath());
    liveLink->start();
    liveLink->connectCom();
    // A connection alone is not enough to start on: the parameter read follows it, and its
    // requests would turn up in the trace of the first test that expects to see polling only.
    QTRY_VERIFY2_WITH_TIMEOUT(liveLink->isConnected(), "the link did not connect to the simulator", kGimbalTimeoutMs);
    // Past the parameter read: the link polls telemetry.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return isGimbalRx(e) && e.value("request").toInt() == 33; },
                              kGimbalTimeoutMs, 2), "the link did not go on to poll telemetry");
}

// Takes things down in the reverse order of use: the container and the page hold plain pointers to
// the links, so they go first, and the running link is stopped before it is destroyed. The idle
// link was never started and needs no stop.
void tst_ToolSettingPage::cleanupTestCase()
{
    liveContent.reset();
    idlePage.reset();
    liveLink->stop();
    liveLink.reset();
    idleLink.reset();
}

// Undoes what the test before may have left: two tests point the live page at a backup folder of
// their own. With loadedAt at -1, cleanup returns at once unless this test loads a file.
void tst_ToolSettingPage::init()
{
    QVERIFY(liveLink->isConnected());
    livePage->setBackupFolder(BackupStore::defaultFolder());
    loadedAt = -1;
}

void tst_ToolSettingPage::cleanup()
{
    // A block a test imported goes on to the gimbal; the next test, which watches what the link
    // sends, starts once both parts have gone and the link polls telemetry again.
    if (loadedAt < 0)
        return;
    const auto written = [this] {
        const QList<int> runs = requestRuns(sim.trace(), loadedAt);
        // Both conditions are needed. After 1, 2 the second part may still be on its way, and 33
        // alone gives an empty list, which means the upload has not begun. The list cannot be
        // empty when constLast is called, because contains has found an entry by then.
        return runs.contains(WriteParams2) && runs.constLast() == ReadTelemetry;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(written(), "the imported block did not reach the gimbal", kGimbalTimeoutMs);
}

// The click runs the page's whole action before it returns, its dialogs included, so the caller
// can check the results right away. The answers are taken off again at the end because they often
// hold references to the test's local variables.
void tst_ToolSettingPage::press(ToolSettingPage *page, const char *name, const DialogAnswers &answers)
{
    // The default is written into the state the caller's object holds, so the caller sees it too.
    // It accepts the import preview and rejects other dialogs; a test that needs a Yes to the
    // calibration question or a choice of backup must bring its own answers.
    if (!answers->dialog) {
        answers->dialog = [](QDialog &dialog) {
            return qobject_cast<ImportPreviewDialog *>(&dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    page->setDialogs(answers.dialogs());
    // QPushButton::click does nothing on a disabled button, so a button disabled by mistake shows
    // up as missing dialogs in the checks that follow.
    button(page, name)->click();
    // Whatever the page asks after this test is not answered by it.
    page->setDialogs(DialogAnswers().dialogs());
}

void tst_ToolSettingPage::pageShowsToolsHelpAndReadOnlyFields()
{
    auto *help = idlePage->findChild<QTextBrowser *>("webView");
    // The 0 is the same one the idle page was built with, so both sides lead to the same set of
    // help documents.
    QCOMPARE(help->source(), HelpPane::documentUrl(HelpPane::helpBase(0), "tools.html"));
    QCOMPARE(help->size(), QSize(251, 381));
    for (const char *name : {"lineEditGyroX", "lineEditGyroY", "lineEditGyroZ", "lineEditGyroMod",
                             "lineEditAccX", "lineEditAccY", "lineEditAccZ", "lineEditAccMod",
                             "lineEditPitch", "lineEditRoll", "lineEditHeading"})
        QVERIFY2(idlePage->findChild<QLineEdit *>(name)->isReadOnly(), name);
    QCOMPARE(button(idlePage.get(), "pushButtonExportParameters")->text(), QString("Export Parameters"));
    QCOMPARE(button(idlePage.get(), "pushButtonImportParameters")->text(), QString("Import Parameters"));
    QCOMPARE(button(idlePage.get(), "pushButtonCalibSensor")->text(), QString("Calibrate Sensors"));
    QCOMPARE(button(idlePage.get(), "pushButtonCalibAngle")->text(), QString("Calibrate Gimbal Angles"));
}

// The values are shown with one decimal, and the lengths come from the raw axes, not from the
// rounded texts. In the second row, -1.24, 2 and -2 give the root of 9.5376, about 3.09, shown as
// "3.1".
void tst_ToolSettingPage::telemetryTexts_data()
{
    QTest::addColumn<QList<float>>("gyro");
    QTest::addColumn<QList<float>>("accel");
    QTest::addColumn<QList<float>>("attitude");  // pitch, roll, heading
    // gyro X, Y, Z, Mod, accel X, Y, Z, Mod, tilt, roll, pan
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("3, 4, 0 gives 5.0") << QList<float>{3, 4, 0} << QList<float>{0, 0, 9.81f}
                                       << QList<float>{-12.34f, 2, 0}
                                       << QStringList{"3.0", "4.0", "0.0", "5.0", "0.0", "0.0", "9.8", "9.8",
                                                      "-12.3", "2.0", "0.0"};
    QTest::newRow("negative axes") << QList<float>{-1.24f, 2, -2} << QList<float>{-6, 0, -8}
                                   << QList<float>{45.06f, -0.5f, -179.99f}
                                   << QStringList{"-1.2", "2.0", "-2.0", "3.1", "-6.0", "0.0", "-8.0", "10.0",
                                                  "45.1", "-0.5", "-180.0"};
    // Small negative values must show as "0.0", without a minus sign. Each gyro axis rounds to
    // zero here, yet the length does not: the root of 0.0016 + 0.0016 + 0.000001 is about 0.057,
    // shown as "0.1".
    QTest::newRow("noise around zero") << QList<float>{-0.04f, 0.04f, -0.001f} << QList<float>{0, 0, -0.02f}
                                       << QList<float>{-0.04f, 0, -0.0f}
                                       << QStringList{"0.0", "0.0", "0.0", "0.1", "0.0", "0.0", "0.0", "0.0",
                                                      "0.0", "0.0", "0.0"};
}

void tst_ToolSettingPage::telemetryTexts()
{
    QFETCH(QList<float>, gyro);
    QFETCH(QList<float>, accel);
    QFETCH(QList<float>, attitude);
    QFETCH(QStringList, texts);
    // The gimbal's own telemetry is written in this thread too, only between events.
    for (int axis = 0; axis < 3; ++axis) {
        gimbalTelemetry.gyro[axis] = gyro[axis];
        gimbalTelemetry.accel[axis] = accel[axis];
    }
    gimbalTelemetry.pitch = attitude[0];
    gimbalTelemetry.roll = attitude[1];
    gimbalTelemetry.heading = attitude[2];
    // This needs the live page: a page whose link is not connected leaves its fields alone, as
    // telemetryWithoutConnectionChangesNothing checks.
    livePage->updateTelemetryInfo();
    // The order has to match the column "texts": the gyro with its length, the accelerometer with
    // its length, then tilt, roll and pan.
    const QStringList shown{field(livePage, "lineEditGyroX"),  field(livePage, "lineEditGyroY"),
                            field(livePage, "lineEditGyroZ"),  field(livePage, "lineEditGyroMod"),
                            field(livePage, "lineEditAccX"),   field(livePage, "lineEditAccY"),
                            field(livePage, "lineEditAccZ"),   field(livePage, "lineEditAccMod"),
                            field(livePage, "lineEditPitch"),  field(livePage, "lineEditRoll"),
                            field(livePage, "lineEditHeading")};
    QCOMPARE(shown, texts);
}

void tst_ToolSettingPage::telemetryFromTheGimbalReachesThePage()
{
    // The gimbal on the desk feels gravity.
    for (const char *name : {"lineEditAccMod", "lineEditGyroMod"})
        livePage->findChild<QLineEdit *>(name)->clear();
    // The fields were cleared just before, so a text in one of them can only come from an update
    // made after that. The wait runs the event loop, which lets the link's telemetry in.
    QTRY_VERIFY2_WITH_TIMEOUT(!field(livePage, "lineEditGyroMod").isEmpty(), "no telemetry reached the page",
                              kGimbalTimeoutMs);
    bool isNumber = false;
    // An empty or garbled text would convert to 0, so isNumber is checked on its own first. That
    // keeps "not a number" apart from "out of range".
    const double gravity = field(livePage, "lineEditAccMod").toDouble(&isNumber);
    QVERIFY(isNumber);
    // The bounds lie around standard gravity, 9.81, with room for noise in the simulated readings.
    QVERIFY2(gravity > 9.0 && gravity < 10.6, qPrintable(field(livePage, "lineEditAccMod")));
}

// The telemetry is global, so values are there for the idle page to show. Its own link decides:
// the tilt keeps "7.5" instead of becoming "-12.3", and the gyro field stays empty instead of
// showing "3.0".
void tst_ToolSettingPage::telemetryWithoutConnectionChangesNothing()
{
    auto *tilt = idlePage->findChild<QLineEdit *>("lineEditPitch");
    tilt->setText("7.5");
    gimbalTelemetry.pitch = -12.34f;
    gimbalTelemetry.gyro[0] = 3;
    idlePage->updateTelemetryInfo();
    QCOMPARE(tilt->text(), QString("7.5"));
    QCOMPARE(field(idlePage.get(), "lineEditGyroX"), QString());
}

// The page adds ".conf" unless the name already ends in it, in upper or lower case. Another suffix
// is kept and extended, not replaced, so "setup.txt" becomes "setup.txt.conf".
void tst_ToolSettingPage::exportWritesTheKeysUnderConfName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("setup") << "setup" << "setup.conf";
    QTest::newRow("setup.conf") << "setup.conf" << "setup.conf";
    QTest::newRow(".CONF kept") << "setup.CONF" << "setup.CONF";
    QTest::newRow(".txt extended") << "setup.txt" << "setup.txt.conf";
}

void tst_ToolSettingPage::exportWritesTheKeysUnderConfName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir folder;
    QByteArray block = distinctBlock();
    block[16] = 1;  // a normal tilt direction
    setStoredBlock(block);
    // An export must not announce a loaded configuration, for on a page in the container that
    // signal starts an upload to the gimbal.
    QSignalSpy loaded(idlePage.get(), &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {folder.filePath(chosen)};
    press(idlePage.get(), "pushButtonExportParameters", answers);

    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->filesAsked[0].request.title, QString("Save Config File"));
    QCOMPARE(answers->filesAsked[0].request.nameFilter, QString("ConfigFile(*.conf)"));
    QVERIFY(answers->filesAsked[0].request.save);
    // The dialogs are set on the page itself here, not through the container that keeps the last
    // folder, so the page has no folder to propose.
    QCOMPARE(answers->filesAsked[0].request.folder, QString());
    // On its own above the frameless window.
    QVERIFY(!answers->filesAsked[0].hadParent);
    // The list must be exactly this one file, so a second one under the name as it was chosen
    // would fail the test as well.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(fileContents(folder.filePath(written)), expectedContents(block));
    QCOMPARE(fileContents(folder.filePath(written)).value("LUMK4R_dir0"), QString("1"));
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock(), block);
}

// A direction is a signed byte: 255 in the store is -1 in the file, and -1 read back must become
// 255 again. The export goes through the idle page, but the import needs the live one, since a
// page without a gimbal refuses to import.
void tst_ToolSettingPage::reversedDirectionIsWrittenAsMinusOneAndReadBack()
{
    QByteArray block = distinctBlock();
    block[16] = char(255);
    setStoredBlock(block);
    const QString path = files.filePath("reversed-tilt.conf");
    {
        // A block of its own, so that the answers for the import below start with empty records.
        DialogAnswers answers;
        answers->files = {path};
        press(idlePage.get(), "pushButtonExportParameters", answers);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match the whole line, so neither "-10" nor a longer
    // key ending in the same letters would pass.
    QVERIFY2(file.readAll().contains("\nLUMK4R_dir0=-1\n"), "a reversed direction is -1 in the file");

    // The store is changed between the two steps, so a 255 afterwards can only have come from the
    // file.
    block[16] = 1;
    setStoredBlock(block);
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    QCOMPARE(loaded.count(), 1);
    // The byte goes through quint8 first: where char is signed it would otherwise compare as -1.
    QCOMPARE(int(quint8(storedBlock()[16])), 255);
}

void tst_ToolSettingPage::roundTripOfRandomBlocks_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {11u, 12u, 13u})
        QTest::addRow("seed %u", seed) << seed;
}

// Exports one random block, puts another in the store, then imports the first. Bytes 0 to 34 must
// come back from the file and the remaining twelve must stay those of the second block.
void tst_ToolSettingPage::roundTripOfRandomBlocks()
{
    QFETCH(quint32, seed);
    const QByteArray exported = randomBlock(seed);
    setStoredBlock(exported);
    const QString path = casePath("round-trip") + ".conf";
    {
        DialogAnswers answers;
        answers->files = {path};
        press(idlePage.get(), "pushButtonExportParameters", answers);
    }

    // The offset of 100 gives seeds 111 to 113, apart from the 11 to 13 used for the export. Were
    // the store left as it was, an import that does nothing would pass.
    const QByteArray meanwhile = randomBlock(seed + 100);
    setStoredBlock(meanwhile);
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->filesAsked[0].request.title, QString("Open Config File"));
    QCOMPARE(answers->filesAsked[0].request.nameFilter, QString("ConfigFile(*.conf)"));
    QVERIFY(!answers->filesAsked[0].request.save);
    // Still empty although earlier tests have chosen files on this page: press sets the dialogs on
    // the page, and a folder is remembered only for dialogs set through the container.
    QCOMPARE(answers->filesAsked[0].request.folder, QString());
    QVERIFY(!answers->filesAsked[0].hadParent);
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(loaded.count(), 1);
    // Bytes 35 to 46 are in no file: they keep what the store held.
    QCOMPARE(storedBlock().toHex(), (exported.left(35) + meanwhile.mid(35)).toHex());
}

// The connection is checked before the file dialog opens, so the answer prepared for that dialog
// is left unused.
void tst_ToolSettingPage::importWithoutGimbalIsRefusedBeforeAnyFile()
{
    // A good file, which a connected gimbal would take.
    const QString path = files.filePath("good-but-no-gimbal.conf");
    // The file is good on purpose: the refusal can then come from the missing gimbal alone and not
    // from the contents.
    writeFile(path, iniText(expectedContents(distinctBlock())));
    const QByteArray before = randomBlock(41);
    setStoredBlock(before);
    QSignalSpy loaded(idlePage.get(), &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {path};
    press(idlePage.get(), "pushButtonImportParameters", answers);

    QCOMPARE(answers->filesAsked.size(), 0);
    QCOMPARE(answers->messagesAsked.size(), 1);
    const MessageBoxRequest &box = answers->messagesAsked[0].request;
    // Message boxes hang on the page, while the file dialogs are opened without a parent. The cast
    // gives both sides of the comparison the same pointer type.
    QCOMPARE(answers->messagesAsked[0].parent.data(), static_cast<QWidget *>(idlePage.get()));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString("Import Parameters"));
    QCOMPARE(box.text, QString("No gimbal is connected. An imported file is sent to the gimbal at once: connect the "
                               "gimbal, then import the file."));
    QCOMPARE(box.informativeText, QString("Nothing was imported: the parameters are unchanged."));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
}

// The first dialog is expected to open without a folder, so no test before this one may choose a
// file through liveContent. A test added earlier that does so would store a folder in sys.ini and
// break this one.
void tst_ToolSettingPage::fileDialogsOpenWhereTheLastFileWasChosen()
{
    QTemporaryDir backups;
    QTemporaryDir elsewhere;
    // The store and the file to import hold the same block, so the import leaves the parameters as
    // they are and the test is about folders alone.
    setStoredBlock(distinctBlock());
    const QString other = elsewhere.filePath("other.conf");
    writeFile(other, iniText(expectedContents(distinctBlock())));
    // Through the window's pages, which keep the folder in sys.ini: the user exports into one
    // folder, imports from another, then cancels an export.
    DialogAnswers answers;
    // One answer for each dialog, in the order of the three clicks below. The empty string stands
    // for the user pressing Cancel.
    answers->files = {backups.filePath("setup"), other, QString()};
    liveContent->setDialogs(answers.dialogs());
    button(livePage, "pushButtonExportParameters")->click();
    button(livePage, "pushButtonImportParameters")->click();
    button(livePage, "pushButtonExportParameters")->click();
    // Taken off by hand, as press is not used here and `answers` ends with this function.
    liveContent->setDialogs(DialogAnswers().dialogs());

    QCOMPARE(answers->filesAsked.size(), 3);
    // Where the page always opened, while no folder is kept.
    QCOMPARE(answers->filesAsked[0].request.folder, QString());
    // Export and import share one remembered folder: the import opens where the export went, and
    // the second export opens where the import found its file.
    QCOMPARE(answers->filesAsked[1].request.folder, QDir(backups.path()).absolutePath());
    QCOMPARE(answers->filesAsked[2].request.folder, QDir(elsewhere.path()).absolutePath());
    QCOMPARE(answers->messagesAsked.size(), 0);
    // A cancelled dialog changes nothing.
    QCOMPARE(QSettings(QDir(programFolder.path()).filePath("sys.ini"), QSettings::IniFormat)
                 .value("System/Folder")
                 .toString(),
             QDir(elsewhere.path()).absolutePath());
}

void tst_ToolSettingPage::exportAsksBeforeReplacingTheBackup_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("Yes replaces it") << true;
    QTest::newRow("No keeps it") << false;
}

// "setup" is typed, so the dialog raised no question; the backup "setup.conf" exists.
void tst_ToolSettingPage::exportAsksBeforeReplacingTheBackup()
{
    QFETCH(bool, replace);
    QTemporaryDir folder;
    const QString backup = folder.filePath("setup.conf");
    // Blocks from two seeds, so the contents of the file tell at the end whether the old backup
    // survived or was replaced.
    const QByteArray old = randomBlock(21);
    writeFile(backup, iniText(expectedContents(old)));
    const QByteArray block = randomBlock(22);
    setStoredBlock(block);

    DialogAnswers answers;
    answers->files = {folder.filePath("setup")};
    answers->buttons = {replace ? QMessageBox::Yes : QMessageBox::No};
    press(idlePage.get(), "pushButtonExportParameters", answers);

    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Export Parameters"));
    QCOMPARE(answers->messagesAsked[0].request.icon, QMessageBox::Question);
    QCOMPARE(answers->messagesAsked[0].request.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default, so pressing Enter without reading does not cost the user a backup.
    QCOMPARE(answers->messagesAsked[0].request.defaultButton, QMessageBox::No);
    // The question names the file that would be replaced, with its added extension, and not the
    // name as typed.
    QCOMPARE(answers->messagesAsked[0].request.text, QString("The file %1 already exists. Do you want to replace it?")
                                        .arg(QDir::toNativeSeparators(backup)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"setup.conf"});
    QCOMPARE(fileContents(backup), expectedContents(replace ? block : old));
}

// Two files lie side by side, one with ".conf" and one without, holding different blocks. The
// block that ends up in the store shows which of them was read.
void tst_ToolSettingPage::importTakesTheFileAsNamed()
{
    // No ".conf" is added on the way in, and the pages refresh from the new block.
    const QString path = files.filePath("backup-without-extension");
    const QByteArray block = randomBlock(31);
    writeFile(path, iniText(expectedContents(block)));
    writeFile(path + ".conf", iniText(expectedContents(randomBlock(32))));
    // A uniform filling makes the twelve bytes no file holds easy to tell from the ones imported.
    setStoredBlock(QByteArray(GimbalParam::kSize, char(5)));
    QByteArray storedWhenAnnounced;
    // The lambda runs within the emit, so it catches the store as the listeners find it. Were the
    // signal sent before the store is written, they would refresh from the old block, and an
    // upload would send it.
    const QMetaObject::Connection seen = connect(livePage, &ToolSettingPage::configurationLoaded, this,
                                                 [&] { storedWhenAnnounced = storedBlock(); });

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    // Done before the first QCOMPARE, since a failing one returns from the function and would
    // leave a connection that writes to a dead local variable.
    disconnect(seen);
    QCOMPARE(answers->messagesAsked.size(), 0);
    // 35 imported bytes and 12 kept ones make up the whole block of 47.
    const QByteArray expected = block.left(35) + QByteArray(12, char(5));
    QCOMPARE(storedWhenAnnounced.toHex(), expected.toHex());
    QCOMPARE(storedBlock().toHex(), expected.toHex());
}

// One row for each way a file can be refused, from unreadable through the wrong format to a single
// bad value. The expected texts are complete sentences with %1 for the path, so a change of
// wording on the page has to be made here too.
void tst_ToolSettingPage::refusedImportTellsWhyAndChangesNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");  // %1 the file
    // The rows below start from this good file and spoil one line of it, so no other key can be
    // the cause. Each replace must match the text exactly: if the values of distinctBlock change,
    // a pattern that matches nothing leaves the file good, and the row fails because the import
    // goes through.
    const QByteArray good = iniText(expectedContents(distinctBlock()));

    QTest::newRow("no such file") << false << QByteArray()
                                  << "Cannot read the file %1: No such file or directory.";
    // The length is given because the data contains zero bytes; without it the array would end at
    // the first one.
    QTest::newRow("firmware image") << true << QByteArray("\x4c\x4b\x34\x52\0\0\x01\x02\xff", 9)
                                    << "The file %1 is not a parameter file: it is not in INI format.";
    QTest::newRow("JSON") << true << QByteArray("{\"LUMK4R_dir0\": 1}\n")
                          << "The file %1 is not a parameter file: it is not in INI format.";
    QTest::newRow("empty") << true << QByteArray() << "The file %1 holds none of the gimbal's parameters.";
    QTest::newRow("another program's") << true << QByteArray("[General]\nwidth=3\nheight=4\n")
                                       << "The file %1 holds none of the gimbal's parameters.";
    QTest::newRow("300") << true << QByteArray(good).replace("LUMK4R_index1=155", "LUMK4R_index1=300")
                         << "In the file %1, the value 300 of LUMK4R_index1 lies outside 0 to 255.";
    // Directions and angles are signed and range from -128 to 127, while indexes and torques range
    // from 0 to 255. The -110 being replaced is byte 146 of the block, 146 - 256. The value -129
    // is the first below the range.
    QTest::newRow("-129") << true << QByteArray(good).replace("LUMK4R_dir0=-110", "LUMK4R_dir0=-129")
                          << "In the file %1, the value -129 of LUMK4R_dir0 lies outside -128 to 127.";
    QTest::newRow("an angle of 200") << true << QByteArray(good).replace("LUMK4R_roll_angle_max=-119",
                                                                         "LUMK4R_roll_angle_max=200")
                                     << "In the file %1, the value 200 of LUMK4R_roll_angle_max lies outside -128 "
                                        "to 127.";
    QTest::newRow("a torque of -1") << true << QByteArray(good).replace("LUMK4R_motor_torque_roll=162",
                                                                        "LUMK4R_motor_torque_roll=-1")
                                    << "In the file %1, the value -1 of LUMK4R_motor_torque_roll lies outside 0 to "
                                       "255.";
    // The line break is removed with the key, so the key is absent and not merely empty.
    QTest::newRow("pan torque missing") << true << QByteArray(good).replace("LUMK4R_motor_torque_pan=164\n", "")
                                        << "In the file %1, LUMK4R_motor_torque_pan is missing.";
    // Of the 35 keys this file has two good ones, which leaves 33 at fault. The message names the
    // first three and counts the other 30.
    QTest::newRow("an older program's file")
        << true << QByteArray("[General]\nLUMK4R_receiver_type=1\nLUMK4R_default_gbmode=0\nLUMK4R_roll_ar_mode=x\n")
        << "In the file %1, the value \"x\" of LUMK4R_roll_ar_mode is not an integer; LUMK4R_pitch_ar_mode is "
           "missing; LUMK4R_roll_max_rate is missing (and 30 more keys at fault).";
    QTest::newRow("not a number") << true << QByteArray(good).replace("LUMK4R_roll_max_rate=134",
                                                                      "LUMK4R_roll_max_rate=fast")
                                  << "In the file %1, the value \"fast\" of LUMK4R_roll_max_rate is not an integer.";
}

void tst_ToolSettingPage::refusedImportTellsWhyAndChangesNothing()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QString path = casePath("refused") + ".conf";
    if (exists)
        writeFile(path, content);
    // A random block set before the attempt shows whether a refused file was taken in part: a
    // single byte written before the fault was found would differ.
    const QByteArray before = randomBlock(99);
    setStoredBlock(before);
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Import Parameters"));
    QCOMPARE(answers->messagesAsked[0].request.text, text.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(answers->messagesAsked[0].request.informativeText, QString("Nothing was imported: the parameters are unchanged."));
    QCOMPARE(storedBlock().toHex(), before.toHex());
    // Without the signal nothing is uploaded, and cleanup does not wait for an upload either.
    QCOMPARE(loaded.count(), 0);
}

void tst_ToolSettingPage::unwritableExportTellsWhichFileAndWhy_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // A folder and a plain file are put in the way instead of taking write permission off, because
    // permissions do not stop a test that runs as root.
    QDir(files.path()).mkpath("backup.conf");
    writeFile(files.filePath("plain"), "x");
    QTest::newRow("a folder named setup.conf") << files.filePath("backup") << files.filePath("backup.conf");
    QTest::newRow("a file where the folder should be") << files.filePath("plain/setup")
                                                       << files.filePath("plain/setup.conf");
}

void tst_ToolSettingPage::unwritableExportTellsWhichFileAndWhy()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    setStoredBlock(distinctBlock());
    DialogAnswers answers;
    answers->files = {chosen};
    press(idlePage.get(), "pushButtonExportParameters", answers);

    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Export Parameters"));
    // The message must name the path with ".conf", the file the page tried to write, and not the
    // name the user chose.
    const QString start = "Cannot write the file " + QDir::toNativeSeparators(written) + ": ";
    QVERIFY2(answers->messagesAsked[0].request.text.startsWith(start), qPrintable(answers->messagesAsked[0].request.text));
    // The reason follows the file's name.
    QVERIFY2(answers->messagesAsked[0].request.text.size() > start.size() + 2, qPrintable(answers->messagesAsked[0].request.text));
    QCOMPARE(answers->messagesAsked[0].request.informativeText, QString("The parameters were not saved."));
    // isFile instead of exists: in the first row a folder of that name is there and is meant to
    // stay.
    QVERIFY(!QFileInfo(written).isFile());
}

void tst_ToolSettingPage::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<QByteArray>("buttonName");
    QTest::newRow("export cancelled") << QByteArray("pushButtonExportParameters");
    QTest::newRow("import cancelled") << QByteArray("pushButtonImportParameters");
}

void tst_ToolSettingPage::cancelledDialogChangesNothing()
{
    QFETCH(QByteArray, buttonName);
    QTemporaryDir folder;
    // A good file lies where the user looked before cancelling.
    writeFile(folder.filePath("setup.conf"), iniText(expectedContents(distinctBlock())));
    const QByteArray before = randomBlock(7);
    setStoredBlock(before);
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    // Taken before the click, so whatever the click makes the link send lies after it.
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {QString()};
    press(livePage, buttonName.constData(), answers);

    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"setup.conf"});
    QCOMPARE(fileContents(folder.filePath("setup.conf")), expectedContents(distinctBlock()));
    // An empty list right after the click would prove little, as the link may not have come round
    // to sending yet. So this waits until the simulator has three more requests than it has now,
    // and only then looks for one that is not telemetry polling.
    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
}

// Follows an import to the simulator: the store takes the file's 35 bytes, the link sends the two
// parts of the block once and in order, and the simulator ends up with the same values.
void tst_ToolSettingPage::importIsUploadedOnceToTheGimbal()
{
    // Values the gimbal takes as they are, none of them the factory's.
    QByteArray file = distinctBlock();
    // The bytes become 10 to 44, each one different, so a mix-up of two positions would show in
    // the comparison.
    for (int i = 0; i < 35; ++i)
        file[i] = char(10 + i);
    // This position would have been 26; as a tilt direction it gets 255, which means reversed.
    file[16] = char(255);
    const QString path = files.filePath("restore.conf");
    writeFile(path, iniText(expectedContents(file)));
    const QByteArray before = storedBlock();
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(loaded.count(), 1);
    const QByteArray imported = file.left(35) + before.mid(35);
    QCOMPARE(storedBlock().toHex(), imported.toHex());
    // The two parts of the block, then polling again. The closing 33 shows that the link has moved
    // on from the second part, so the simulator's block can be read next.
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), mark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
    const QByteArray atGimbal = QByteArray::fromHex(sim.dump().value("params").toString().toLatin1());
    // Both sides go through travelled, for the bytes that are not sent may differ between the
    // store and the gimbal.
    QCOMPARE(travelled(atGimbal).toHex(), travelled(imported).toHex());
}

// An empty file is readable but holds none of the keys, so the refusal comes after the file was
// read. Both the store and the gimbal must still be as they were.
void tst_ToolSettingPage::refusedImportSendsNothingToTheGimbal()
{
    const QString path = files.filePath("empty.conf");
    writeFile(path, QByteArray());
    const QByteArray atGimbalBefore = sim.dump().value("params").toString().toLatin1();
    const QByteArray before = storedBlock();
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    QCOMPARE(answers->messagesAsked.size(), 1);

    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
    QCOMPARE(sim.dump().value("params").toString().toLatin1(), atGimbalBefore);
    QCOMPARE(storedBlock().toHex(), before.toHex());
}

// A parameter file that changes the receiver, the pan torque and the tilt direction of `block`.
QByteArray threeChanges(const QByteArray &block)
{
    QByteArray changed = block;
    // Each of these lines picks a value the block does not hold, so there are three real changes
    // whatever came before: a torque of 150 becomes 151, another one becomes 150. The quint8 casts
    // matter because a signed char is never equal to 255 or 150.
    changed[0] = char(block[0] == 1 ? 0 : 1);
    changed[34] = char(quint8(block[34]) == 150 ? 151 : 150);
    changed[16] = char(quint8(block[16]) == 255 ? 1 : 255);
    return changed;
}

// The text the preview shows for a receiver byte: a name for 0 and 1, and the plain number for the
// rest.
QString receiverText(char byte)
{
    return byte == 0 ? "Covention" : byte == 1 ? "SBUS" : QString::number(quint8(byte));
}

// Only 1 and 255 have names. Another value is shown signed, as the file writes it: 146 gives
// "-110".
QString directionText(char byte)
{
    return quint8(byte) == 1 ? "Normal" : quint8(byte) == 255 ? "Reversed" : QString::number(qint8(byte));
}

// Answers the page's own dialogs as a user who applies every preview and restores the newest
// backup, noting the rows each showed.
std::function<int(QDialog &)> applyAndRestoreNewest(QList<QList<QStringList>> &previews,
                                                    QList<QList<QStringList>> &backupLists)
{
    // Both lists are held by reference, so they must outlive the answers object this function is
    // given to.
    return [&previews, &backupLists](QDialog &dialog) {
        if (auto *preview = qobject_cast<ImportPreviewDialog *>(&dialog)) {
            previews << preview->shownRows();
            return int(QDialog::Accepted);
        }
        if (auto *list = qobject_cast<RestoreBackupDialog *>(&dialog)) {
            backupLists << list->shownRows();
            list->choose(0);
            // A disabled restore button means that the user could not go on, so the dialog is
            // rejected, and the test fails at the missing preview instead of restoring regardless.
            return list->restoreButton()->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    };
}

// Covers a whole import: the preview shows what differs, the old block is backed up, then the new
// one is stored and uploaded.
void tst_ToolSettingPage::importShowsTheChangesAndBacksUpFirst()
{
    const QByteArray before = storedBlock();
    const QByteArray file = threeChanges(before);
    const QString path = files.filePath("three-changes.conf");
    writeFile(path, iniText(expectedContents(file)));
    // Imports in earlier tests left backups in the same folder, so the test counts on from what is
    // there.
    const qsizetype backupsBefore = BackupStore().list().size();
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();
    QList<QStringList> changedRows;
    QList<QStringList> allRows;

    DialogAnswers answers;
    answers->files = {path};
    answers->dialog = [&](QDialog &dialog) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        // Read twice: first as the preview opens, with the changes alone, then with the unchanged
        // parameters switched on.
        changedRows = preview->shownRows();
        preview->unchangedToggle()->setChecked(true);
        allRows = preview->shownRows();
        return int(QDialog::Accepted);
    };
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->dialogsRun, QStringList{"ImportPreviewDialog"});
    // The changed parameters alone, in the table's order, named and valued as the basic page shows them.
    QCOMPARE(changedRows,
             (QList<QStringList>{{"Receiver Type", receiverText(before[0]), receiverText(file[0])},
                                 {"Motor Torque: Pan", QString::number(quint8(before[34])),
                                  QString::number(quint8(file[34]))},
                                 {"RC Mapping: TILT Rev.", directionText(before[16]), directionText(file[16])}}));
    // Behind the toggle, every other parameter after them.
    QCOMPARE(allRows.size(), 35);
    // Switching the toggle adds rows behind the changed ones and leaves those in place.
    QCOMPARE(allRows.mid(0, 3), changedRows);
    QCOMPARE(loaded.count(), 1);

    // The backup holds the block as it was before the import.
    const QList<BackupStore::Entry> backups = BackupStore().list();
    QCOMPARE(backups.size(), backupsBefore + 1);
    // The slash at the end keeps a neighbouring folder whose name merely begins the same from
    // passing.
    QVERIFY2(backups[0].path.startsWith(dataHome.path() + "/"), qPrintable(backups[0].path));
    QCOMPARE(QFileInfo(backups[0].path).dir().dirName(), QString("backups"));
    QCOMPARE(int(backups[0].firmwareVersion), int(gimbalTelemetry.firmwareVersion));
    // The backup must hold the old block. Made after the store was written, it would hold the
    // imported values and be useless for going back.
    QCOMPARE(fileContents(backups[0].path), expectedContents(before));
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), mark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
}

// Imports three changes, then restores the backup which that import made. The gimbal must end with
// exactly the block it had at the start, so the first upload has to be complete before the restore
// begins.
void tst_ToolSettingPage::restoringTheBackupBringsTheGimbalsBlockBack()
{
    const QByteArray atGimbalBefore = blockAtGimbal();
    const QByteArray file = threeChanges(storedBlock());
    const qsizetype mark = sim.trace().size();
    const QString path = files.filePath("before-restore.conf");
    writeFile(path, iniText(expectedContents(file)));
    QList<QList<QStringList>> previews;
    QList<QList<QStringList>> backupLists;
    DialogAnswers importing;
    importing->files = {path};
    importing->dialog = applyAndRestoreNewest(previews, backupLists);
    press(livePage, "pushButtonImportParameters", importing);
    // The whole upload, answered, before the restore writes the block again.
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), mark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
    // Shows that the import really changed the gimbal; without this, the equality at the end would
    // hold even if neither step did anything.
    QVERIFY(blockAtGimbal() != atGimbalBefore);

    DialogAnswers restoring;
    restoring->dialog = applyAndRestoreNewest(previews, backupLists);
    const qsizetype restoreMark = sim.trace().size();
    press(livePage, "pushButtonRestoreBackup", restoring);

    // A restore goes through the same preview as an import, after the user has chosen a backup.
    QCOMPARE(restoring->dialogsRun, (QStringList{"RestoreBackupDialog", "ImportPreviewDialog"}));
    QCOMPARE(restoring->messagesAsked.size(), 0);
    // The newest backup first: the one the import made, three parameters away from now.
    QCOMPARE(backupLists.size(), 1);
    QVERIFY(!backupLists[0].isEmpty());
    // The version is held as ten times its value and shown with two decimals, so 27 reads as
    // "2.70".
    QCOMPARE(backupLists[0][0][1], QString::number(gimbalTelemetry.firmwareVersion / 10.0, 'f', 2));
    QCOMPARE(backupLists[0][0][2], QString("3 changed: Receiver Type, Motor Torque: Pan, RC Mapping: TILT Rev."));
    QCOMPARE(previews.size(), 2);
    // The first preview is the import's and the second the restore's: the same three parameters,
    // now going the other way.
    QCOMPARE(previews[1].size(), 3);
    QTRY_VERIFY2_WITH_TIMEOUT(blockAtGimbal() == atGimbalBefore,
                              qPrintable("the gimbal holds " + blockAtGimbal() + ", not " + atGimbalBefore),
                              kGimbalTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), restoreMark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
}

void tst_ToolSettingPage::cancelledPreviewChangesNothingAndSendsNothing()
{
    const QByteArray before = storedBlock();
    const QByteArray atGimbalBefore = blockAtGimbal();
    const QString path = files.filePath("cancelled.conf");
    writeFile(path, iniText(expectedContents(threeChanges(before))));
    const qsizetype backupsBefore = BackupStore().list().size();
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();
    // Starts at 0, so the test also fails if the preview never appears.
    qsizetype rowsShown = 0;

    DialogAnswers answers;
    answers->files = {path};
    answers->dialog = [&](QDialog &dialog) {
        // The user looks at the changes and presses Cancel.
        if (auto *preview = qobject_cast<ImportPreviewDialog *>(&dialog)) {
            rowsShown = preview->shownRows().size();
            preview->cancelButton()->click();
        }
        // The answer is what the dialog itself holds after the click, not a fixed value, so the
        // page gets what its own Cancel button leads to.
        return dialog.result();
    };
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->dialogsRun, QStringList{"ImportPreviewDialog"});
    QCOMPARE(rowsShown, 3);
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
    // The backup is made when the user applies the import, not when the preview opens, so a
    // cancelled one leaves none behind.
    QCOMPARE(BackupStore().list().size(), backupsBefore);
    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
             "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
    QCOMPARE(blockAtGimbal(), atGimbalBefore);
}

// The user accepts the preview here, through the default answer in press, and the import still has
// to stop: without a backup the old block could not be brought back. Neither the store nor the
// gimbal may change.
void tst_ToolSettingPage::unwritableBackupFolderStopsTheImport()
{
    // A file stands where the backups' folder would be made.
    const QString blocker = files.filePath("not-a-folder");
    writeFile(blocker, "x");
    // This lasts for one test: init sets the default folder again before the next.
    livePage->setBackupFolder(blocker + "/backups");
    const QByteArray before = storedBlock();
    const QByteArray atGimbalBefore = blockAtGimbal();
    const QString path = files.filePath("not-backed-up.conf");
    writeFile(path, iniText(expectedContents(threeChanges(before))));
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->dialogsRun, QStringList{"ImportPreviewDialog"});
    QCOMPARE(answers->messagesAsked.size(), 1);
    const MessageBoxRequest &told = answers->messagesAsked[0].request;
    QCOMPARE(told.title, QString("Import Parameters"));
    // Only the beginning is compared, as the reason after it comes from the system and may differ
    // between machines.
    QVERIFY2(told.text.startsWith("The gimbal's parameters could not be backed up in "
                                  + QDir::toNativeSeparators(blocker + "/backups") + ": "),
             qPrintable(told.text));
    QCOMPARE(told.informativeText, QString("Nothing was imported: the parameters are unchanged."));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
             "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
    QCOMPARE(blockAtGimbal(), atGimbalBefore);
}

void tst_ToolSettingPage::restoreWithoutBackupsSaysSo()
{
    // The folder exists and is empty, so the message is about missing backups and not about a
    // folder that cannot be read.
    QTemporaryDir empty;
    livePage->setBackupFolder(empty.path());
    DialogAnswers answers;
    press(livePage, "pushButtonRestoreBackup", answers);

    // The list is not opened at all, since there would be nothing in it to choose.
    QCOMPARE(answers->dialogsRun, QStringList{});
    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Restore Backup"));
    QCOMPARE(answers->messagesAsked[0].request.text,
             QString("There is no backup in %1 yet.").arg(QDir::toNativeSeparators(empty.path())));
}

// Closing the window must count as No. In the last row the answer is not used, because no question
// comes up without a gimbal.
void tst_ToolSettingPage::calibrateSensors_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("calibrates");
    QTest::newRow("connected, Yes") << true << "Yes" << true;
    QTest::newRow("connected, No") << true << "No" << false;
    QTest::newRow("connected, closed") << true << "close" << false;
    QTest::newRow("not connected") << false << "Yes" << false;
}

void tst_ToolSettingPage::calibrateSensors()
{
    QFETCH(bool, connected);
    QFETCH(QString, answer);
    QFETCH(bool, calibrates);
    ToolSettingPage *page = connected ? livePage : idlePage.get();
    QSignalSpy notices(page, &ToolSettingPage::noticeStatusChanged);
    const qsizetype mark = sim.trace().size();

    QStringList seen;
    DialogAnswers answers;
    // The question itself, shown without its own event loop and answered as the user would.
    answers->dialog = [&](QDialog &dialog) {
        seen << dialog.windowTitle() << dialog.findChild<QLabel *>("label")->text()
             << dialog.findChild<QPushButton *>("pushButtonYes")->text()
             << dialog.findChild<QPushButton *>("pushButtonNo")->text();
        dialog.show();
        // QDialog treats closing the window as a rejection, so the page gets the same result as
        // for No.
        if (answer == "close")
            dialog.close();
        else
            dialog.findChild<QPushButton *>(answer == "Yes" ? "pushButtonYes" : "pushButtonNo")->click();
        // A dialog still visible has not reacted to the click. The -1 is neither Accepted nor
        // Rejected, so this cannot pass for an answer.
        return dialog.isVisible() ? -1 : dialog.result();
    };
    press(page, "pushButtonCalibSensor", answers);

    if (!connected) {
        // Nothing to ask without a gimbal: the user is told why nothing happens.
        QCOMPARE(answers->dialogsRun, QStringList{});
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices[0][0].toString(), QString("Not connected"));
        QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
        // The trace belongs to the live link's simulator. The check shows that a click on the idle
        // page does not reach the other page's gimbal.
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{});
        return;
    }
    QCOMPARE(answers->dialogsRun, QStringList{"CalibWarningDialog"});
    QCOMPARE(seen, (QStringList{"Notice", "Are you sure you want to calibrate sensors right now?", "Yes", "No"}));
    if (calibrates) {
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices[0][0].toString(), QString("Calibrate Sensor Now..."));
        // Sent until the gimbal reports it done.
        QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
            // "tx" is the simulator's reply, and the 5 in it acknowledges the command. The wait
            // asks for one more acknowledgement than the trace holds now, so one from an earlier
            // row does not count.
            return e.value("dir") == "tx" && e.value("ack").toInt() == 5;
        }, kGimbalTimeoutMs, int(sim.trace([](const QJsonObject &e) { return e.value("ack").toInt() == 5; }).size()) + 1),
                 "the gimbal did not acknowledge the sensor calibration");
        // The command may go out several times before the gimbal answers; commandsSent folds those
        // into a single 5.
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{5});
    } else {
        QCOMPARE(notices.count(), 0);
        QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{});
    }
}

void tst_ToolSettingPage::calibrateAnglesAsksNothing_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not connected") << false;
}

// The default answers in press reject a question, so the command could not reach the gimbal if the
// page asked for consent first. Without a connection there is a notice and no command.
void tst_ToolSettingPage::calibrateAnglesAsksNothing()
{
    QFETCH(bool, connected);
    ToolSettingPage *page = connected ? livePage : idlePage.get();
    QSignalSpy notices(page, &ToolSettingPage::noticeStatusChanged);
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    press(page, "pushButtonCalibAngle", answers);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices[0][0].toString(), connected ? QString("Calibrate Gimbal Angles Now...") : QString("Not connected"));
    if (connected) {
        QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
            return e.value("dir") == "tx" && e.value("ack").toInt() == 4;
        }, kGimbalTimeoutMs, int(sim.trace([](const QJsonObject &e) { return e.value("ack").toInt() == 4; }).size()) + 1),
                 "the gimbal did not acknowledge the angle calibration");
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{4});
    } else {
        QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{});
    }
}

void tst_ToolSettingPage::importBeforeTheFirstReadIsRefused()
{
    // A gimbal slow to answer: connected with its first reply, its parameters still on the way.
    GimbalSim slow;
    // The delay opens a gap between the first reply, which makes the link connected, and the
    // arrival of the parameters. The import is tried within that gap.
    QVERIFY2(slow.start({"--reply-delay-ms", "1000"}), qPrintable(slow.errorString()));
    Commrt slowLink;
    // Declared after the link it points to, so it is destroyed first.
    ToolSettingPage page(nullptr, &slowLink, 0);
    slowLink.start();
    slowLink.setPortName(slow.portPath());
    slowLink.connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(slowLink.isConnected(), "the link did not connect to the slow gimbal", kGimbalTimeoutMs);
    // Stops the test with a clear reason if the machine was so slow that the gap has passed; the
    // import would then be allowed and the checks below would mislead.
    QVERIFY2(!slowLink.parametersRead(), "the parameters came too soon for this test");
    const QString path = files.filePath("too-early.conf");
    writeFile(path, iniText(expectedContents(distinctBlock())));
    const QByteArray before = storedBlock();
    QSignalSpy loaded(&page, &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {path};
    press(&page, "pushButtonImportParameters", answers);
    // As with no gimbal at all, the refusal comes before the user is asked for a file.
    QCOMPARE(answers->filesAsked.size(), 0);
    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.text,
             QString("The gimbal's parameters are still being read: import the file again in a moment."));
    QCOMPARE(loaded.count(), 0);
    // The link runs on its own and is a local variable here, so it has to be stopped and have
    // finished before the function returns and destroys it.
    slowLink.stop();
    slowLink.wait();
}

QTEST_MAIN(tst_ToolSettingPage)
#include "tst_toolsettingpage.moc"
