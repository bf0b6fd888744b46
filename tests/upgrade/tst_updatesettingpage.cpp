// The upgrade page: firmware upgrades through the page against the simulated gimbal's boot
// loader, what the message box says at each status, the button's states, the gimbal's type and
// firmware version, the installed software's version and the updater beside the program; the
// backup of the gimbal's parameters before a run.

#include "backupstore.h"
#include "clickedlabel.h"
#include "commrt.h"
#include "dialoganswers.h"
#include "gimbalsim.h"
#include "mainwidget.h"
#include "parameterfile.h"
#include "systemsettings.h"
#include "testprogramfolder.h"
#include "updatesettingpage.h"
#include "upgradeevent.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QLocale>
#include <QSettings>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTranslator>

#include <memory>

namespace {

// Runs firmware upgrades through the real window against a simulated gimbal, and checks single
// behaviours on a page built alone. A full run goes through connectToSimulator(), chooseFirmware()
// and startUpgrade(), waits for the "Exit" line, then compares the message box, the flashed bytes
// and the simulator's trace. The tests of a lone page send it UpgradeEvents or call updatePage(),
// with no gimbal behind it. Folder, dialog answers and window are renewed around each test, while
// the backups' data folder lasts for the whole run. Dialog answers must be set before the click
// that opens the dialog.
constexpr int kGimbalTimeoutMs = 5000;
// Longer than the wait for a single reaction, since it covers a whole run from opening the port to
// the "Exit" line.
constexpr int kRunTimeoutMs = 20000;

const QString kDeviceDashes(22, QLatin1Char('-'));
const QString kVersionDashes(17, QLatin1Char('-'));
// Written as QColor::name() returns it, in lower case with six digits, because messageLines()
// yields that form and the colours are compared as strings.
const QString kBlack = QStringLiteral("#000000");
const QString kRed = QStringLiteral("#ff0000");
// What a failed run leaves the gimbal with, by how far it got.
const QString kNotChanged = QStringLiteral("The gimbal's firmware has not been changed. Check the connection and the "
                                           "file, then start the upgrade again.");
// Expected once erasing has begun, even if the erase itself fails, since the old firmware can no
// longer be counted on from that point.
const QString kPartlyWritten = QStringLiteral("The new firmware is only partly written and the gimbal waits in its "
                                              "boot loader. Start the upgrade again; if the gimbal does not answer, "
                                              "power it off and on first.");
// Expected when the image was written in full but the loader then refuses to start it.
const QString kWrittenNotStarted = QStringLiteral("The new firmware is written but the gimbal has not started it. "
                                                  "Power it off and on; if it does not start, upgrade again.");
const QString kStartUnconfirmed =
    QStringLiteral("Firmware written; the gimbal did not confirm that it started — power it off and on");

// The device word that the simulated loader expects a file to carry, "LK4R".
const QByteArray kHeaderWord = QByteArray::fromHex("4c4b3452");

// A firmware file of `fileBytes`: the header word, then image data drawn from `seed`.
QByteArray firmwareImage(int fileBytes, quint32 seed = 1)
{
    // A size below four cuts the header word and a size of 0 gives an empty array. A valid image
    // is the four header bytes plus whole blocks of 16, so 20 bytes is the smallest one and 148
    // holds nine blocks.
    QByteArray file = kHeaderWord.left(fileBytes);
    // A fixed seed gives the same bytes on each run, and two seeds give images that can be told
    // apart once flashed.
    QRandomGenerator random(seed);
    while (file.size() < fileBytes)
        file += char(random.bounded(256));
    return file;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // Comparing the count catches a short write as well as an error. Empty contents still create
    // the file, which the row for an empty firmware file needs. The file is closed on return, so
    // the page can read it straight away.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// Makes a filter for the simulator's trace that matches one named event. The lambda keeps the
// pointer and not a copy of the text, so the name must outlive it; the callers pass string
// literals.
std::function<bool(const QJsonObject &)> traceEvent(const char *name)
{
    return [name](const QJsonObject &e) { return e.value("dir") == "event" && e.value("event") == name; };
}

// The message box's lines and the colour of each, as the user sees them.
struct MessageLines {
    // The three lists run in parallel: one index stands for the same line of the box in each.
    QStringList texts;
    QStringList colours;
    QList<int> headingLevels;  // 0 for a plain line
};

// Walks the document block by block, one block to a line. Even an empty document has one block, so
// the lists are never empty, constLast() may be used on them, and a cleared box reads as a single
// empty text.
MessageLines messageLines(const QTextEdit *box)
{
    MessageLines lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        lines.texts << block.text();
        // The colour sits on the text of a line, so it is taken from the first fragment. An empty
        // line has no fragment and falls back to the block's own format.
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat()
                                                              : block.begin().fragment().charFormat();
        // A line without a colour of its own gives an empty string, which keeps plain text
        // distinct from text set to black on purpose.
        lines.colours << (format.hasProperty(QTextFormat::ForegroundBrush)
                              ? format.foreground().color().name() : QString());
        lines.headingLevels << block.blockFormat().headingLevel();
    }
    return lines;
}

} // namespace

// Qt Test calls these slots by name: initTestCase() once at the start, init() and cleanup() around
// each test and each data row, and a slot ending in _data to supply the rows of its namesake. The
// private helpers use QVERIFY themselves, which leaves just the helper, so a test that goes on to
// use the gimbal asks currentTestFailed() after connecting.
class tst_UpdateSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void upgradeThroughThePage();
    void parametersAreBackedUpBeforeTheRun();
    void unwritableBackupFolderStopsTheUpgrade();
    void twoUpgradesInARow();
    void runsThatFail_data();
    void runsThatFail();
    void cancelDuringDownload();
    void upgradeAsksFirstNamingFileSizeDateAndVersion_data();
    void upgradeAsksFirstNamingFileSizeDateAndVersion();
    void firmwareTheLoaderWouldRefuseLeavesTheLinkAlone_data();
    void firmwareTheLoaderWouldRefuseLeavesTheLinkAlone();
    void missingFirmwareLeavesTheLinkAlone_data();
    void missingFirmwareLeavesTheLinkAlone();
    void emptyPortNameClosesTheLinkAndSaysSo();
    void portThatWillNotOpen();
    void cancelledFileDialogKeepsTheEarlierChoice();
    void firmwareDialogOpensWhereTheLastFileWasChosen();

    void statusMessages_data();
    void statusMessages();
    void unknownStatusesSayNothing_data();
    void unknownStatusesSayNothing();
    void failuresSayWhatTheyLeave_data();
    void failuresSayWhatTheyLeave();
    void newEndingsInChinese_data();
    void newEndingsInChinese();
    void watchdogCancelsARunThatGoesSilent();

    void gimbalTypeAndFirmwareVersion_data();
    void gimbalTypeAndFirmwareVersion();
    void dashesBeforeAGimbalAnswers();
    void softwareVersionFromPackageList_data();
    void softwareVersionFromPackageList();
    void builtPackageListNamesThisVersion();
    void helpPaneShowsInfoDocument_data();
    void helpPaneShowsInfoDocument();
    void updaterStartsFromTheProgramFolder();
    void missingUpdaterDoesNothing();

private:
    // Builds the window in the test's program folder with these ports listed and `selected`
    // preselected through "sys.ini".
    void makeWindow(const QStringList &ports, const QString &selected = QString());
    // Starts the simulator, connects the window to it and shows the upgrade page.
    void connectToSimulator(GimbalSim &sim, const QStringList &arguments = {});
    void showUpgradePage();
    // Chooses this file in the page's file dialog; a null path cancels the dialog.
    void chooseFirmware(const QString &path);
    // Writes `contents` into the simulator's folder and chooses it on the page.
    QString chooseFirmware(GimbalSim &sim, const QByteArray &contents);
    // Returns the bytes the simulator wrote to flashed.bin, or a fixed text when there is no such
    // file.
    QByteArray flashed(const GimbalSim &sim) const;

    // Presses Start Upgrade to start a run; the question before it is answered with `answer`.
    void startUpgrade(QMessageBox::StandardButton answer = QMessageBox::Yes);

    // Looked up afresh on each call because the window is replaced between tests, and once within
    // a test. A window must exist when this or the accessors below are used.
    updatesettingpage *page() const { return window->findChild<updatesettingpage *>(); }
    QTextEdit *messageBox() const { return page()->findChild<QTextEdit *>("textEdit"); }
    QPushButton *upgradeButton() const { return page()->findChild<QPushButton *>("pushButtonStartUpgrade"); }
    QString pageLabel(const char *name) const { return page()->findChild<QLabel *>(name)->text(); }
    QString statusText() const { return window->findChild<QLabel *>("statusLabel")->text(); }
    QPushButton *connectButton() const { return window->findChild<QPushButton *>("connectButton"); }
    // Matches the whole line, so text that merely contains the word does not count. "Exit" is the
    // last line of a run itself; the lines about the new firmware come after it once the link is
    // back.
    bool exitShown() const { return messageLines(messageBox()).texts.contains("Exit"); }

    // Must outlive the window, which is given its path; cleanup() therefore resets the window
    // first.
    std::unique_ptr<TestProgramFolder> folder;
    DialogAnswers answers;
    std::unique_ptr<mainWidget> window;
    // The user's data folder for this run, with the backups in it.
    QTemporaryDir dataHome;
};

void tst_UpdateSettingPage::initTestCase()
{
    // Backups go to a folder of this run, never to the user's own.
    QVERIFY(dataHome.isValid());
    // On Linux the standard data location is taken from this variable. It has to be set before any
    // backup is listed or written, hence here and not in a single test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

void tst_UpdateSettingPage::init()
{
    // A new folder means a new sys.ini, so a port or firmware folder saved by one test cannot
    // preselect anything in the next.
    folder = std::make_unique<TestProgramFolder>();
    QVERIFY(folder->isValid());
    // Fresh answers also drop the record of dialogs asked, which the tests count from zero.
    answers = DialogAnswers();
}

void tst_UpdateSettingPage::cleanup()
{
    // The window goes before the folder it was started in and before the translators it may still
    // use.
    window.reset();
    // A translator removes itself from the application when destroyed. Without this, the Chinese
    // texts installed by newEndingsInChinese() would stay in force for the English comparisons of
    // later tests.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    folder.reset();
}

void tst_UpdateSettingPage::makeWindow(const QStringList &ports, const QString &selected)
{
    // The settings object is a temporary, so its value is written out at the end of the statement,
    // before the window below is built and looks for the port.
    if (!selected.isEmpty())
        QSettings(folder->sysIniPath(), QSettings::IniFormat).setValue("System/Port", selected);
    // The port list is captured by value, because the window may ask for it long after this
    // function has returned.
    window = std::make_unique<mainWidget>(folder->path(), [ports] { return ports; });
    // Set before anything is clicked, so that questions and file dialogs are answered by the test
    // instead of opening and waiting for a user.
    window->setDialogs(answers.dialogs());
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window.get()), "the window was not shown");
}

// Leaves the test with a connected gimbal whose state and parameters have been read and with the
// upgrade page in front. The waits go from the outside in: the link first, then the first state
// report, then the parameters.
void tst_UpdateSettingPage::connectToSimulator(GimbalSim &sim, const QStringList &arguments)
{
    // The simulator is always told where to put what it flashes, after the test's own arguments;
    // flashed() reads that same file.
    QVERIFY2(sim.start(arguments + QStringList{"--flash-out", sim.filePath("flashed.bin")}),
             qPrintable(sim.errorString()));
    makeWindow({sim.portPath()}, sim.portPath());
    // Confirms that the port came from sys.ini, since Connect uses the selected entry.
    QCOMPARE(window->findChild<QComboBox *>("portSelector")->currentText(), sim.portPath());
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QLabel *>("stateLabel")->text(),
                              QString("Gimbal State : Stop"), kGimbalTimeoutMs);
    // The parameters read, as the basic page's controls show, so that a run can back them up.
    QTRY_VERIFY2_WITH_TIMEOUT(window->findChild<QSpinBox *>("spinBoxRollMaxRate")->isEnabled(),
                              "the gimbal's parameters were not read", kGimbalTimeoutMs);
    showUpgradePage();
}

void tst_UpdateSettingPage::showUpgradePage()
{
    // Rows count from 0, so this is the third entry; the visibility check below fails if the pages
    // change places.
    window->findChild<QListWidget *>("pageList")->setCurrentRow(2);
    QVERIFY(page()->isVisible());
}

void tst_UpdateSettingPage::chooseFirmware(const QString &path)
{
    // The answer has to be in place before the click, because the click returns after the dialog
    // has been dealt with.
    answers->files = {path};
    QTest::mouseClick(page()->findChild<QPushButton *>("pushButtonOpenFile"), Qt::LeftButton);
}

void tst_UpdateSettingPage::startUpgrade(QMessageBox::StandardButton answer)
{
    // The question is put and answered during the click, so the answer is needed beforehand and
    // can be withdrawn right after it.
    answers->buttons = {answer};
    QTest::mouseClick(upgradeButton(), Qt::LeftButton);
    // An answer the page did not ask for is not left for a later box.
    answers->buttons.clear();
}

// Uses the same file name each time, so a second image in one test replaces the first. The path is
// returned for comparison with what the page shows.
QString tst_UpdateSettingPage::chooseFirmware(GimbalSim &sim, const QByteArray &contents)
{
    const QString path = sim.filePath("firmware.syaf2");
    // QVERIFY cannot be used here: it returns without a value, and this function has to return a
    // string.
    if (!writeFile(path, contents))
        qWarning("cannot write %s", qPrintable(path));
    chooseFirmware(path);
    return path;
}

void tst_UpdateSettingPage::firmwareDialogOpensWhereTheLastFileWasChosen()
{
    QTemporaryDir downloads;
    makeWindow({});
    showUpgradePage();
    const QString image = downloads.filePath("new.syaf2");
    QVERIFY(writeFile(image, firmwareImage(20)));
    chooseFirmware(image);
    QVERIFY2(messageBox()->toPlainText().contains(image), "the chosen file was not shown");
    // Read through a settings object of its own, which shows that the folder was stored under this
    // key and not just remembered by the page.
    QCOMPARE(QSettings(folder->sysIniPath(), QSettings::IniFormat).value("System/Folder").toString(),
             QDir(downloads.path()).absolutePath());

    // The next start of the program opens the dialog there.
    window.reset();
    // Starts a new record, so that the count below covers the second window's dialog alone.
    answers = DialogAnswers();
    makeWindow({});
    showUpgradePage();
    // Cancelling is enough, as the test is about the folder the dialog was asked to open in.
    chooseFirmware(QString());
    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->filesAsked[0].request.folder, QDir(downloads.path()).absolutePath());
}

QByteArray tst_UpdateSettingPage::flashed(const GimbalSim &sim) const
{
    QFile file(sim.filePath("flashed.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing flashed)");
}

void tst_UpdateSettingPage::upgradeThroughThePage()
{
    GimbalSim sim;
    connectToSimulator(sim);
    // A failed check inside connectToSimulator() ends that helper but not this test, so the test
    // has to stop by itself before it uses a gimbal that is not there.
    if (QTest::currentTestFailed())
        return;
    // 308 bytes are the 4-byte header and 304 bytes of image, which is 19 blocks of 16.
    const QByteArray image = firmwareImage(308);
    const QString path = chooseFirmware(sim, image);
    QCOMPARE(messageLines(messageBox()).texts, QStringList{"Firmware File: " + path});

    QStringList progress;
    // The progress line is rewritten in place, so the final text shows just the last percentage.
    // Listening to the changes is the way to see the earlier ones.
    connect(messageBox(), &QTextEdit::textChanged, this, [&] {
        const QString last = messageLines(messageBox()).texts.constLast();
        // One rewrite can signal more than one change, so a text equal to the last one noted is
        // skipped.
        if (last.startsWith("Upgrade Progress: ") && (progress.isEmpty() || progress.constLast() != last))
            progress << last;
    });
    // The spy must be listening before the click, because the signal is sent while the click is
    // handled.
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade();

    // The link has let the line go, and the tool bar and the status bar know.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(upgradeButton()->text(), QString("Cancel"));
    QCOMPARE(connectButton()->text(), QString("Connect"));
    QCOMPARE(statusText(), QString("Unconnected"));

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    // The steps fit 128 bytes at a time out of the 304 without the header: 128/304 is 42%, 256/304
    // is 84%, and the last 48 bytes complete it.
    QCOMPARE(progress, (QStringList{"Upgrade Progress: 42%", "Upgrade Progress: 84%", "Upgrade Progress: 100%"}));
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
    // The header word identifies the device and is not flashed, so the comparison starts after its
    // four bytes. Hex keeps a mismatch readable.
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());

    // The link takes the line back by itself and the page shows the firmware the gimbal now
    // reports (the simulator's 12, one more after a flash).
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel("label_11"), QString("1.30"), kGimbalTimeoutMs);
    // Waits for the final line as well as the label, since the comparison of the whole box below
    // needs the text to be complete.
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
    // The waits above are satisfied by at least this many entries; the exact counts rule out an
    // extra open or close.
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 3);
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 2);
}

void tst_UpdateSettingPage::parametersAreBackedUpBeforeTheRun()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    const QByteArray image = firmwareImage(148);
    chooseFirmware(sim, image);
    // The backup folder is shared by the whole test run and earlier upgrades have left files in
    // it, so the checks count from here and not from zero.
    const qsizetype backupsBefore = BackupStore().list().size();
    // A copy taken before the click, because the link reads the parameters into gimbalParam again
    // after the flash.
    const ParameterFile::Values atClick = ParameterFile::takeFrom(gimbalParam);
    // What the folder holds when the link lets the line go to the flashing library.
    qsizetype backupsWhenFlashing = -1;
    connect(page(), &updatesettingpage::displayCloseCOMPort, this,
            [&] { backupsWhenFlashing = BackupStore().list().size(); });

    startUpgrade();
    // The backup is checked after the run has ended, which also shows that the flash did not add a
    // second one or remove the first.
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);

    // Proves the order: the backup was already in the folder when the page asked for the port to
    // be closed. Had the signal not come, the value would still be -1.
    QCOMPARE(backupsWhenFlashing, backupsBefore + 1);
    const QList<BackupStore::Entry> backups = BackupStore().list();
    QCOMPARE(backups.size(), backupsBefore + 1);
    QVERIFY2(backups[0].path.startsWith(dataHome.path() + "/"), qPrintable(backups[0].path));
    // The name carries the firmware that was running before the flash, the simulator's 12 shown as
    // 1.20, and not the new 1.30.
    QVERIFY2(backups[0].path.endsWith("-firmware-1.20.conf"), qPrintable(backups[0].path));
    ParameterFile::Values backedUp{};
    QVERIFY(ParameterFile::read(backups[0].path, backedUp).isNone());
    // Reading the file back and comparing all values shows that it can be used for a restore, not
    // merely that it exists.
    QVERIFY(backedUp == atClick);
    QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
}

void tst_UpdateSettingPage::unwritableBackupFolderStopsTheUpgrade()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, firmwareImage(148));
    // A file stands where the backups' folder would be made.
    const QString blocker = sim.filePath("not-a-folder");
    QVERIFY(writeFile(blocker, "x"));
    // No folder can be made beneath a plain file, whatever rights the user has. Taking away write
    // permission would not stop an administrator, and the test would then pass or fail by who runs
    // it.
    page()->setBackupFolder(blocker + "/backups");
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);

    startUpgrade();

    // Nothing is waited for, because the refusal is complete when the click returns.
    const MessageLines lines = messageLines(messageBox());
    QCOMPARE(lines.texts.size(), 2);
    // Just the beginning is compared; the reason after the colon comes from the system and may
    // differ between machines.
    QVERIFY2(lines.texts[0].startsWith("The gimbal's parameters could not be backed up in "
                                       + QDir::toNativeSeparators(blocker + "/backups") + ": "),
             qPrintable(lines.texts[0]));
    QCOMPARE(lines.texts[1], QString("Nothing was sent to the gimbal: its firmware is unchanged and it stays connected."));
    QCOMPARE(lines.colours, (QStringList{kRed, kBlack}));
    // The link keeps the line and the gimbal; nothing went to the boot loader.
    QCOMPARE(closed.count(), 0);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(statusText(), QString("Connected"));
    // The one opening is the link's own when it connected, so the flashing library never took the
    // port.
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 1);
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

void tst_UpdateSettingPage::twoUpgradesInARow()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    // Different seeds give different images, so the second comparison cannot be met by what the
    // first run flashed.
    for (quint32 seed : {1u, 2u}) {
        // Each flash counts the firmware version up by one from the simulator's 12.
        const QString version = seed == 1 ? "1.30" : "1.40";
        // The complete text of a run. Comparing all of it, not just the end, shows that a new run
        // starts with an empty box.
        const QStringList oneRun{sim.portPath() + " open OK", "File open OK", "Upgrading now, please wait...",
                                 "Upgrade Progress: 100%", "Upgraded OK", "Exit",
                                 "Connecting to the gimbal to read its new firmware...",
                                 "The gimbal now runs firmware " + version};
        const QByteArray image = firmwareImage(148, seed);
        chooseFirmware(sim, image);
        startUpgrade();
        QCOMPARE(upgradeButton()->text(), QString("Cancel"));
        // "Exit" would be too early here: the link still has to reconnect and read the version,
        // and the next upgrade starts from a connected gimbal.
        QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("The gimbal now runs"),
                                  qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
        // Nothing of the first run is left, above the progress line or anywhere else.
        QCOMPARE(messageLines(messageBox()).texts, oneRun);
        QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
        QVERIFY(upgradeButton()->isEnabled());
    }
}

// Each row makes the simulator fail at another point and gives the lines expected, with the colour
// of each. The failure is in red, and the black line before "Exit" says what state the gimbal is
// in, which depends on whether erasing had begun.
void tst_UpdateSettingPage::runsThatFail_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("colours");

    // %1 stands for the port as the port list names it.
    QTest::newRow("file for another device")
        << QStringList{"--device-word", "4c4b3400"} << firmwareImage(20)
        << QStringList{"%1 open OK", "File open OK", "Device Error, please check module connection",
                       "The boot loader refused this image: the file may be for another device. Choose the "
                       "firmware made for the LUM K-4R.",
                       kNotChanged, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack, kBlack};
    // Refused at the version check, before anything is erased, so the firmware counts as
    // unchanged.
    QTest::newRow("loader of another version")
        << QStringList{"--loader-version", "10"} << firmwareImage(20)
        << QStringList{"%1 open OK", "File open OK", "Version Error", kNotChanged, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack};
    QTest::newRow("flash that fails")
        << QStringList{"--loader-fail", "4:21:1"} << firmwareImage(20)
        << QStringList{"%1 open OK", "File open OK", "Upgrading now, please wait...", "Flash Error", kPartlyWritten,
                       "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack};
    // By now "Upgrading now" has been shown, so the flash has been erased and the gimbal is left
    // in its boot loader.
    QTest::newRow("loader that stops answering during the download")
        << QStringList{"--loader-silent-after", "3"} << firmwareImage(20)
        << QStringList{"%1 open OK", "File open OK", "Upgrading now, please wait...", "The gimbal stopped answering",
                       kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack};
    // Told apart from a silent gimbal: the port itself is gone, so the line names the port and not
    // the gimbal.
    QTest::newRow("adapter pulled during the download")
        << QStringList{"--unplug-after", "3"} << firmwareImage(20)
        << QStringList{"%1 open OK", "File open OK", "Upgrading now, please wait...",
                       "The connection through %1 was lost", kPartlyWritten, "Exit"}
        << QStringList{kBlack, kBlack, kBlack, kRed, kBlack, kBlack};
    // The same failure as the silent loader above but earlier, before the upgrading line, so the
    // advice changes from partly written to not changed.
    QTest::newRow("loader that stops answering before erasing")
        << QStringList{"--loader-silent-after", "1"} << firmwareImage(20)
        << QStringList{"%1 open OK", "File open OK", "The gimbal stopped answering", kNotChanged, "Exit"}
        << QStringList{kBlack, kBlack, kRed, kBlack, kBlack};
}

void tst_UpdateSettingPage::runsThatFail()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QByteArray, image);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, colours);
    GimbalSim sim;
    connectToSimulator(sim, simArguments);
    if (QTest::currentTestFailed())
        return;
    chooseFirmware(sim, image);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);

    // QFETCH gives a local copy, so filling in the port does not touch the row. The port's path is
    // known only once the simulator is running.
    lines.replaceInStrings("%1", sim.portPath());
    const MessageLines shown = messageLines(messageBox());
    QCOMPARE(shown.texts, lines);
    QCOMPARE(shown.colours, colours);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
    // Holds even for the rows that break off during the download: the simulator leaves the file
    // for a finished flash.
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

void tst_UpdateSettingPage::cancelDuringDownload()
{
    GimbalSim sim;
    // At the line's real speed a 64 KiB image takes seconds to download.
    connectToSimulator(sim, {"--baud", "115200"});
    if (QTest::currentTestFailed())
        return;
    // 65536 bytes are 4096 blocks. At 115200 baud, with ten bits on the line for a byte, they need
    // at least 5.7 seconds, which leaves ample time to press Cancel.
    chooseFirmware(sim, firmwareImage(4 + 64 * 1024));
    startUpgrade();
    // Waiting for a progress line puts the cancel after erasing, which is why the ending must say
    // partly written and not unchanged.
    QTRY_VERIFY2_WITH_TIMEOUT(messageLines(messageBox()).texts.constLast().startsWith("Upgrade Progress: "),
                              qPrintable("no progress line: " + messageBox()->toPlainText()), kRunTimeoutMs);

    // The same button starts and cancels: while a run is on it reads "Cancel".
    QTest::mouseClick(upgradeButton(), Qt::LeftButton);
    // Idle at once, but with no second run until the cancelled one has ended.
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(!upgradeButton()->isEnabled());
    // The cancelled run is still winding down at this point; its "Exit" is what enables the button
    // again.
    QVERIFY(!exitShown());

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    QVERIFY(upgradeButton()->isEnabled());
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(messageLines(messageBox()).texts.constLast(), QString("Exit"));
    QVERIFY(!messageLines(messageBox()).texts.contains("Upgraded OK"));
    // Above "Exit": what the cancel leaves the gimbal with. The download had begun.
    const MessageLines ending = messageLines(messageBox());
    // The last three lines are compared alone, because the number of lines above them is not the
    // subject here.
    QCOMPARE(ending.texts.mid(ending.texts.size() - 3),
             (QStringList{"The upgrade was cancelled", kPartlyWritten, "Exit"}));
    QCOMPARE(ending.colours.mid(ending.colours.size() - 3), (QStringList{kRed, kBlack, kBlack}));
    // Progress that was on its way when the user cancelled rewrote the same line.
    const QStringList lines = messageLines(messageBox()).texts;
    // A late progress report must not add a line below the first one.
    QCOMPARE(lines.filter(QRegularExpression("^Upgrade Progress: ")).size(), 1);
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kGimbalTimeoutMs, 2), "the line was not closed twice");
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));

    // The line is free again for the next run.
    chooseFirmware(sim, firmwareImage(20));
    startUpgrade();
    // The box is emptied when a run starts, so this cannot be met by the "Exit" of the cancelled
    // run.
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    // Asks just that the port could be opened again. How the second run ends is left open, since
    // the gimbal was cut off in the middle of a download.
    QVERIFY(messageLines(messageBox()).texts.contains(sim.portPath() + " open OK"));
}

void tst_UpdateSettingPage::upgradeAsksFirstNamingFileSizeDateAndVersion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes flashes") << true;
    QTest::newRow("No leaves the gimbal alone") << false;
}

void tst_UpdateSettingPage::upgradeAsksFirstNamingFileSizeDateAndVersion()
{
    QFETCH(bool, yes);
    GimbalSim sim;
    // A version other than the simulator's usual 12 shows that the question quotes what this
    // gimbal reported: 17 appears as 1.70.
    connectToSimulator(sim, {"--firmware-version", "17"});
    if (QTest::currentTestFailed())
        return;
    // The question includes the version, so it must have arrived before Start Upgrade is pressed.
    QTRY_COMPARE_WITH_TIMEOUT(pageLabel("label_11"), QString("1.70"), kGimbalTimeoutMs);
    const QByteArray image = firmwareImage(148);
    const QString path = chooseFirmware(sim, image);
    QTRY_VERIFY2(messageBox()->toPlainText().contains(path), "the chosen file was not shown");
    // A fixed local time, so that the date in the question can be predicted to the minute.
    const QDateTime written(QDate(2026, 12, 24), QTime(9, 30));
    {
        // setFileTime() works on an open file, and the block closes it again before the page looks
        // at its date.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Tells the two rows apart: the close signal must come after Yes and must not come after No.
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade(yes ? QMessageBox::Yes : QMessageBox::No);

    // One question for one click; a second box would be counted here too.
    QCOMPARE(answers->messagesAsked.size(), 1);
    const DialogAnswers::AskedMessage &asked = answers->messagesAsked[0];
    QCOMPARE(asked.parent.data(), static_cast<QWidget *>(page()));
    QCOMPARE(asked.request.icon, QMessageBox::Question);
    QCOMPARE(asked.request.title, QString("Start Upgrade"));
    QVERIFY(asked.request.buttons == (QMessageBox::Yes | QMessageBox::No));
    // With No as the default, pressing Enter without reading does not start a flash.
    QCOMPARE(asked.request.defaultButton, QMessageBox::No);
    // The size covers the whole file with its header, 4 + 144 = 148. Both values are filled in by
    // one arg() call, so a percent sign in the path is not taken for a placeholder.
    QCOMPARE(asked.request.text, QString("Flash the firmware file %1 (148 bytes, %2) into the gimbal?\n"
                                         "The gimbal runs firmware 1.70 now.\n"
                                         "Keep the gimbal connected and powered until \"Exit\" appears: an upgrade "
                                         "cut short leaves it waiting in its boot loader.")
                                     .arg(QDir::toNativeSeparators(path),
                                          QLocale().toString(written, QLocale::ShortFormat)));
    if (yes) {
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
        QCOMPARE(flashed(sim).toHex(), image.mid(4).toHex());
        return;
    }
    // After No the box tells the user where things stand, and the file line shown before is gone.
    QCOMPARE(messageLines(messageBox()).texts,
             QStringList{"Nothing was sent to the gimbal: its firmware is unchanged and it stays connected."});
    QCOMPARE(closed.count(), 0);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    // Counts the requests received so far and waits for three more. The trace already holds older
    // ones, so asking for a fixed number would not show that polling goes on after the answer.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs,
                              int(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx"; }).size()) + 3),
             "the link stopped polling the gimbal");
    QCOMPARE(statusText(), QString("Connected"));
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 0);
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

// A usable file has 4 + 16n bytes with n at least 1. The rows lie on the edges of that rule:
// nothing at all, a header without blocks, and sizes that leave a remainder.
void tst_UpdateSettingPage::firmwareTheLoaderWouldRefuseLeavesTheLinkAlone_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("line");  // %1 the file
    QTest::newRow("empty") << QByteArray() << "The firmware file %1 holds no firmware: it has only 0 bytes";
    // Four bytes satisfy the block rule with zero blocks, so this case needs the separate message
    // about holding no firmware.
    QTest::newRow("header only") << firmwareImage(4)
                                 << "The firmware file %1 holds no firmware: it has only 4 bytes";
    // 21 - 4 = 17, one byte more than a block.
    QTest::newRow("not whole blocks") << firmwareImage(21)
                                      << "The firmware file %1 is not a firmware image: its 21 bytes are not a "
                                         "4-byte header followed by whole 16-byte blocks";
    // 16 divides evenly until the header is taken off: 16 - 4 = 12. This row catches a check that
    // forgets the header.
    QTest::newRow("a block short of a header") << firmwareImage(16)
                                               << "The firmware file %1 is not a firmware image: its 16 bytes are "
                                                  "not a 4-byte header followed by whole 16-byte blocks";
}

void tst_UpdateSettingPage::firmwareTheLoaderWouldRefuseLeavesTheLinkAlone()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, line);
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    const QString path = sim.filePath("firmware.syaf2");
    // Written directly and not through chooseFirmware(sim, contents), so that a failed write ends
    // the test here.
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
    // The file is judged before the question, so nobody is asked to confirm something that cannot
    // work.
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
    // No message in the loader's protocol was seen, not even a first attempt to reach it.
    QVERIFY(sim.trace([](const QJsonObject &e) { return e.value("proto") == "loader"; }).isEmpty());
    // The simulator is still in its normal mode, so it was never told to enter the boot loader.
    QCOMPARE(sim.dump().value("mode").toString(), QString("gimbal"));
    QCOMPARE(flashed(sim), QByteArray("(nothing flashed)"));
}

// Three ways to have no file at the moment of the click. "Chosen" says whether the page was given
// a path, "written" whether a file ever stood there.
void tst_UpdateSettingPage::missingFirmwareLeavesTheLinkAlone_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("written");
    QTest::newRow("nothing chosen") << false << false;
    QTest::newRow("name of no file") << true << false;
    QTest::newRow("file gone since") << true << true;
}

void tst_UpdateSettingPage::missingFirmwareLeavesTheLinkAlone()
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
    // Removes the file after it was chosen, for the last row. In the other rows there is nothing
    // to remove and the call simply returns false.
    QFile::remove(path);
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade();

    // The same text for all three rows, whether the path is empty or names a file that is gone.
    QCOMPARE(messageLines(messageBox()).texts, QStringList{"Firmware not exist!"});
    QVERIFY2(answers->messagesAsked.isEmpty(), "the user was asked to flash a missing file");
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QCOMPARE(closed.count(), 0);
    QCOMPARE(connectButton()->text(), QString("Disconnect"));
    QCOMPARE(statusText(), QString("Connected"));
    QCOMPARE(sim.trace(traceEvent("host-close")).size(), 0);
}

void tst_UpdateSettingPage::emptyPortNameClosesTheLinkAndSaysSo()
{
    makeWindow({});
    // No port is listed, so none is selected.
    auto *selector = window->findChild<QComboBox *>("portSelector");
    // -1 leaves the box without a selection, so the port name handed on is empty.
    selector->setCurrentIndex(-1);
    // Delivers what the selection change has queued, so the window has taken in the empty name
    // before the upgrade starts.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(selector->currentText(), QString());
    showUpgradePage();
    QTemporaryDir dir;
    const QString path = dir.filePath("firmware.syaf2");
    QVERIFY(writeFile(path, firmwareImage(20)));
    chooseFirmware(path);
    QSignalSpy closed(page(), &updatesettingpage::displayCloseCOMPort);
    startUpgrade();

    // No "Exit" follows, because the run never reached the flashing library.
    QCOMPARE(messageLines(messageBox()).texts,
             QStringList{"Port name error! Make sure you have select right port!"});
    // The request to close the link goes out even though the port name turns out to be unusable,
    // unlike for a missing or refused file, where it is not sent.
    QCOMPARE(closed.count(), 1);
    QCOMPARE(statusText(), QString("Unconnected"));
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
}

void tst_UpdateSettingPage::portThatWillNotOpen()
{
    QTemporaryDir dir;
    // A path inside a new temporary folder, so nothing can exist there, yet the window lists it as
    // a port.
    const QString missing = dir.filePath("no-such-adapter");
    makeWindow({missing}, missing);
    QCOMPARE(window->findChild<QComboBox *>("portSelector")->currentText(), missing);
    showUpgradePage();
    const QString path = dir.filePath("firmware.syaf2");
    QVERIFY(writeFile(path, firmwareImage(20)));
    chooseFirmware(path);
    // The window was never connected here, so an upgrade can be started without a gimbal having
    // answered first.
    startUpgrade();

    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    const MessageLines lines = messageLines(messageBox());
    // The failure to open comes through the run, so it ends with the state of the gimbal and
    // "Exit", as any other failed run does.
    QCOMPARE(lines.texts, (QStringList{missing + " open error", kNotChanged, "Exit"}));
    QCOMPARE(lines.colours.first(), kRed);
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
}

void tst_UpdateSettingPage::cancelledFileDialogKeepsTheEarlierChoice()
{
    makeWindow({});
    showUpgradePage();
    QTemporaryDir dir;
    // Shown as typed: a file name is never read as markup.
    const QString path = dir.filePath("firmware <b>&amp; 2.syaf2");
    // Cancel, choose, cancel: the first cancel has no earlier choice to keep and the second one
    // has. The file is never created, so the page must show the path without checking it.
    chooseFirmware(QString());
    chooseFirmware(path);
    chooseFirmware(QString());
    QCOMPARE(messageLines(messageBox()).texts,
             (QStringList{"Firmware File: ", "Firmware File: " + path, "Firmware File: " + path}));
    // A dialog of the page, in open mode, from the working directory until a file is chosen,
    // then from that file's folder.
    QCOMPARE(answers->filesAsked.size(), 3);
    // The first cancel leaves the start folder alone, so the second dialog opens in the working
    // directory as well; the third follows the file chosen in the second.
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

// One row for each status that has a line of its own, with the colour it must have. The codes are
// given as numbers, so a shift in their meaning shows up here.
void tst_UpdateSettingPage::statusMessages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    QTest::newRow("7") << 7 << "Version Error" << kRed;
    QTest::newRow("8") << 8 << "Send Check Error" << kRed;
    QTest::newRow("9") << 9 << "Recv Check Error" << kRed;
    QTest::newRow("12") << 12 << "File Error" << kRed;
    QTest::newRow("13") << 13 << "File open OK" << kBlack;
    QTest::newRow("14") << 14 << "File Open Error" << kRed;
    QTest::newRow("18") << 18 << "Erase Error" << kRed;
    QTest::newRow("19") << 19 << "File Size Error" << kRed;
    QTest::newRow("20") << 20 << "Length Error" << kRed;
    QTest::newRow("21") << 21 << "Upgrading now, please wait..." << kBlack;
    QTest::newRow("22") << 22 << "Upgraded OK" << kBlack;
    QTest::newRow("23") << 23 << "Address Error" << kRed;
    QTest::newRow("24") << 24 << "Flash Error" << kRed;
    QTest::newRow("26") << 26 << "Head Error" << kRed;
    QTest::newRow("28") << 28 << "Go to App Error" << kRed;
    QTest::newRow("31") << 31 << "Device Error, please check module connection" << kRed;
    QTest::newRow("32") << 32 << "State Error" << kRed;
    // Shown in red although the firmware is written, because the user still has to act.
    QTest::newRow("33") << 33 << kStartUnconfirmed << kRed;
    QTest::newRow("34") << 34 << "The gimbal stopped answering" << kRed;
    // The line that the other tests wait for as the end of a run.
    QTest::newRow("1") << 1 << "Exit" << kBlack;
}

// The library's events straight to a page of its own; the runs above show them in context.
void tst_UpdateSettingPage::statusMessages()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    Commrt link;
    // The link is declared before the page and so is destroyed after it, which keeps the pointer
    // given to the page valid. The last argument is the language; 0 is English.
    updatesettingpage page(nullptr, &link, 0);
    UpgradeInfo info;
    info.status = status;
    UpgradeEvent event(info);
    // sendEvent() handles the event before it returns and does not take it over, so an event on
    // the stack is fine. A true result means that the page accepted it.
    QVERIFY(QCoreApplication::sendEvent(&page, &event));
    const MessageLines lines = messageLines(page.findChild<QTextEdit *>("textEdit"));
    // A failure is followed by what it means for the gimbal (see failuresSayWhatTheyLeave).
    QCOMPARE(lines.texts.first(), text);
    QCOMPARE(lines.colours.first(), colour);
    QCOMPARE(lines.headingLevels.first(), 6);  // a small heading
}

// Sequences of statuses as a run would send them. What matters is what came before the failure: 16
// marks the start of erasing and 22 the completed writing, and the line about the gimbal's state
// follows from the last of these reached.
void tst_UpdateSettingPage::failuresSayWhatTheyLeave_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("before erasing") << QList<int>{13, 7} << QStringList{"File open OK", "Version Error", kNotChanged};
    // Status 2 has no text of its own, yet it ends the attempt, so the line about the gimbal still
    // appears.
    QTest::newRow("a reply the step does not expect, before erasing")
        << QList<int>{13, 2} << QStringList{"File open OK", kNotChanged};
    // 16 adds no line but changes the ending: without it the same failure would leave the firmware
    // unchanged.
    QTest::newRow("while erasing") << QList<int>{16, 18} << QStringList{"Erase Error", kPartlyWritten};
    QTest::newRow("during the download") << QList<int>{16, 17, 21, 34}
                                         << QStringList{"Upgrading now, please wait...",
                                                        "The gimbal stopped answering", kPartlyWritten};
    // After 22 the image is complete, so a failure is no longer "partly written", just not
    // started.
    QTest::newRow("starting refused") << QList<int>{16, 17, 21, 22, 25, 28}
                                      << QStringList{"Upgrading now, please wait...", "Upgraded OK",
                                                     "Go to App Error", kWrittenNotStarted};
    // The text for 33 already says what to do, so no second line follows it.
    QTest::newRow("start not confirmed") << QList<int>{16, 17, 21, 22, 25, 33}
                                         << QStringList{"Upgrading now, please wait...", "Upgraded OK",
                                                        kStartUnconfirmed};
    // 25 and 27 add nothing to the box when all goes well.
    QTest::newRow("started") << QList<int>{16, 17, 21, 22, 25, 27}
                             << QStringList{"Upgrading now, please wait...", "Upgraded OK"};
}

void tst_UpdateSettingPage::failuresSayWhatTheyLeave()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, lines);
    Commrt link;
    updatesettingpage page(nullptr, &link, 0);
    // All statuses go to the same page, because it has to remember from one event to the next how
    // far the run got.
    for (int status : statuses) {
        UpgradeInfo info;
        info.status = status;
        UpgradeEvent event(info);
        QVERIFY(QCoreApplication::sendEvent(&page, &event));
    }
    QCOMPARE(messageLines(page.findChild<QTextEdit *>("textEdit")).texts, lines);
}

void tst_UpdateSettingPage::newEndingsInChinese_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("33") << 33 << QString::fromUtf8("固件已写入；云台未确认已启动——请将其断电后重新上电");
    QTest::newRow("34") << 34 << QString::fromUtf8("云台停止应答");
}

void tst_UpdateSettingPage::newEndingsInChinese()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    // Made a child of the application so that cleanup() finds and deletes it, even when a check
    // below ends the test early.
    auto *translator = new QTranslator(qApp);
    // The folder is a string literal supplied by the build and is joined with the file name at
    // compile time.
    QVERIFY(translator->load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(translator);
    Commrt link;
    // Built after the translator is installed, with 1 for Chinese as its language.
    updatesettingpage page(nullptr, &link, 1);
    UpgradeInfo info;
    info.status = status;
    UpgradeEvent event(info);
    QVERIFY(QCoreApplication::sendEvent(&page, &event));
    // Just the first line is compared, since status 34 is followed by the line about the gimbal's
    // state.
    QCOMPARE(messageLines(page.findChild<QTextEdit *>("textEdit")).texts.first(), text);
}

void tst_UpdateSettingPage::watchdogCancelsARunThatGoesSilent()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    // The gimbal stops answering once the upgrade has begun; the library would look for its loader
    // far longer than the page is let wait here.
    QVERIFY(sim.control("set silent 1").startsWith("ok"));
    chooseFirmware(sim, firmwareImage(20));
    // One second, given in milliseconds; the message below shows it as "1 s".
    page()->setWatchdogInterval(1000);
    startUpgrade();
    QTRY_VERIFY2_WITH_TIMEOUT(exitShown(), qPrintable(messageBox()->toPlainText()), kRunTimeoutMs);
    // The port and the file were opened but no "Upgrading now" line came, so erasing had not begun
    // and the firmware counts as unchanged.
    QCOMPARE(messageLines(messageBox()).texts,
             (QStringList{sim.portPath() + " open OK", "File open OK",
                          "The upgrade made no headway for 1 s and was cancelled", kNotChanged, "Exit"}));
    QCOMPARE(upgradeButton()->text(), QString("Start Upgrade"));
    QVERIFY(upgradeButton()->isEnabled());
}

void tst_UpdateSettingPage::unknownStatusesSayNothing_data()
{
    QTest::addColumn<int>("status");
    // These include steps of a normal run, such as 16, 17, 25 and 27, and numbers beyond the known
    // ones, such as 35 and 1000.
    for (int status : {0, 5, 6, 10, 15, 16, 17, 25, 27, 29, 30, 35, 1000})
        QTest::addRow("%d", status) << status;
}

void tst_UpdateSettingPage::unknownStatusesSayNothing()
{
    QFETCH(int, status);
    Commrt link;
    updatesettingpage page(nullptr, &link, 0);
    UpgradeInfo info;
    info.status = status;
    UpgradeEvent event(info);
    QVERIFY(QCoreApplication::sendEvent(&page, &event));
    // The whole box must stay empty, so none of these may be taken for a failure and given a line
    // about the gimbal.
    QCOMPARE(page.findChild<QTextEdit *>("textEdit")->toPlainText(), QString());
}

void tst_UpdateSettingPage::gimbalTypeAndFirmwareVersion_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("version");
    // The version byte counts tenths and is shown with two decimals: 123 becomes 12.30, 12 becomes
    // 1.20 and 7 becomes 0.70.
    QTest::newRow("version byte 123") << QStringList{"--firmware-version", "123"} << "LUM K-4R" << "12.30";
    QTest::newRow("version byte 12") << QStringList{"--firmware-version", "12"} << "LUM K-4R" << "1.20";
    // An unknown product code leaves the dashes in place of the type, but the version is still
    // shown.
    QTest::newRow("another product") << QStringList{"--product-code", "28", "--firmware-version", "7"}
                                     << kDeviceDashes << "0.70";
}

void tst_UpdateSettingPage::gimbalTypeAndFirmwareVersion()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QString, device);
    QFETCH(QString, version);
    GimbalSim sim;
    connectToSimulator(sim, simArguments);
    if (QTest::currentTestFailed())
        return;
    // Both labels can be read at once, because connectToSimulator() has already waited for the
    // gimbal's answers.
    QCOMPARE(pageLabel("labelDeviceId"), device);
    QCOMPARE(pageLabel("label_11"), version);
}

void tst_UpdateSettingPage::dashesBeforeAGimbalAnswers()
{
    GimbalSim sim;
    // Started by hand, since connectToSimulator() waits for a state that a silent gimbal never
    // reports.
    QVERIFY2(sim.start({"--silent"}), qPrintable(sim.errorString()));
    makeWindow({sim.portPath()}, sim.portPath());
    QCOMPARE(pageLabel("labelDeviceId"), kDeviceDashes);
    QCOMPARE(pageLabel("label_11"), kVersionDashes);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    // Waits until a request has reached the gimbal, so the dashes below mean "asked but not
    // answered" and not "not yet asked".
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs),
             "the gimbal got no request");
    showUpgradePage();
    QCOMPARE(pageLabel("labelDeviceId"), kDeviceDashes);
}

void tst_UpdateSettingPage::softwareVersionFromPackageList_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("version");

    // Empty contents stand for no file at all; the test then skips writing it.
    QTest::newRow("no file") << QByteArray() << kVersionDashes;
    // With several versions, the last one in the document is shown.
    QTest::newRow("two packages") << QByteArray("<Packages><Package><Name>LUM K-4R</Name><Version>1.0</Version>"
                                                "</Package><Package><Version>1.1</Version></Package></Packages>")
                                  << "1.1";
    QTest::newRow("two versions in one package")
        << QByteArray("<Packages><Package><Version>2.0</Version><Version>2.1</Version></Package>"
                      "<Package><Name>manual</Name></Package></Packages>")
        << "2.1";
    // The leading space is kept: the text is shown without trimming.
    QTest::newRow("text kept as it is") << QByteArray("<Packages><Package><Version> 3.0 beta</Version>"
                                                      "</Package></Packages>")
                                        << " 3.0 beta";
    QTest::newRow("another root") << QByteArray("<Updates><Package><Version>1.1</Version></Package></Updates>")
                                  << kVersionDashes;
    // The version can be read before the document breaks off, but nothing from a list that is not
    // well formed may be shown.
    QTest::newRow("not XML") << QByteArray("<Packages><Package><Version>1.1</Version>") << kVersionDashes;
    // A version counts when it stands in a Package element, not directly under the root or inside
    // some other element.
    QTest::newRow("version outside a package")
        << QByteArray("<Packages><Version>1.1</Version><Other><Version>1.2</Version></Other></Packages>")
        << kVersionDashes;
}

void tst_UpdateSettingPage::softwareVersionFromPackageList()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, version);
    QTemporaryDir dir;
    if (!contents.isEmpty())
        QVERIFY(writeFile(dir.filePath("Packages.xml"), contents));
    const QString before = QDir::currentPath();
    // The page looks for Packages.xml in the working directory, so the test moves there first.
    QVERIFY(QDir::setCurrent(dir.path()));
    Commrt link;
    updatesettingpage page(nullptr, &link, 0);
    page.updatePage();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the later tests in a folder about to be deleted.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(page.findChild<QLabel *>("labelSoftwareVersion")->text(), version);
}

void tst_UpdateSettingPage::builtPackageListNamesThisVersion()
{
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(LUMK4R_PROGRAM_FOLDER));
    Commrt link;
    updatesettingpage page(nullptr, &link, 0);
    page.updatePage();
    QVERIFY(QDir::setCurrent(before));
    // Ties the package list in the built program folder to the version compiled into the program,
    // so the two cannot drift apart unnoticed.
    QCOMPARE(page.findChild<QLabel *>("labelSoftwareVersion")->text(), QString(LUMK4R_VERSION));
}

void tst_UpdateSettingPage::helpPaneShowsInfoDocument_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("English") << 0 << "/doc/en_US/info.html";
    QTest::newRow("Chinese") << 1 << "/doc/zh_CN/info.html";
}

void tst_UpdateSettingPage::helpPaneShowsInfoDocument()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(LUMK4R_PROGRAM_FOLDER));
    Commrt link;
    updatesettingpage page(nullptr, &link, quint8(language));
    // The folder is restored before the pane is examined, so the document must have been found and
    // loaded while the page was being built.
    QVERIFY(QDir::setCurrent(before));
    const auto *pane = page.findChild<QTextBrowser *>("webViewUpgrade");
    QCOMPARE(pane->source(), QUrl::fromLocalFile(QString(LUMK4R_PROGRAM_FOLDER) + folder));
    // The source can be set even when the file is missing; a document with content shows that it
    // was really loaded.
    QVERIFY(!pane->document()->isEmpty());
}

#ifdef Q_OS_UNIX
// A stand-in updater that leaves a note of where it ran.
bool writeUpdater(const QString &folder, const QString &note)
{
    const QString path = QDir(folder).filePath("Updater");
    // The script writes its working directory into the note. The quotes keep a note path with
    // spaces in one piece.
    const QByteArray script = "#!/bin/sh\npwd > '" + note.toLocal8Bit() + "'\n";
    // The owner's execute permission is needed, as a newly written file cannot be started as a
    // program.
    return writeFile(path, script)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

void tst_UpdateSettingPage::updaterStartsFromTheProgramFolder()
{
#ifndef Q_OS_UNIX
    QSKIP("the stand-in updater is a shell script");
#else
    QTemporaryDir notes;
    QTemporaryDir elsewhere;
    const QString programFolder = folder->path();
    QVERIFY(writeUpdater(programFolder, notes.filePath("beside-program")));
    // A second updater in the working directory acts as a decoy: whichever note appears tells
    // which of the two was started.
    QVERIFY(writeUpdater(elsewhere.path(), notes.filePath("working-directory")));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    makeWindow({});
    showUpgradePage();
    QTest::mouseClick(page()->findChild<ClickedLabel *>("labelSoftwareUpdateOnline"), Qt::LeftButton);
    // Put back right after the click, so that the checks below and later tests do not run in the
    // decoy's folder.
    QVERIFY(QDir::setCurrent(before));

    // The updater is a process of its own and may finish at any time after the click, so its note
    // is waited for.
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(notes.filePath("beside-program")),
                              "the updater beside the program did not run", kGimbalTimeoutMs);
    QFile note(notes.filePath("beside-program"));
    QVERIFY(note.open(QIODevice::ReadOnly));
    // The shell and the test can name one folder differently where the temporary folder is reached
    // through a link; canonical paths make them comparable.
    QCOMPARE(QDir(QString::fromLocal8Bit(note.readAll().trimmed())).canonicalPath(),
             QDir(programFolder).canonicalPath());
    QVERIFY(!QFile::exists(notes.filePath("working-directory")));
#endif
}

void tst_UpdateSettingPage::missingUpdaterDoesNothing()
{
    // Makes sure that the test's program folder really has no updater, since the test means
    // nothing otherwise.
    QVERIFY(!QFile::exists(folder->filePath("Updater")));
    makeWindow({});
    showUpgradePage();
    const QString status = statusText();
    QTest::mouseClick(page()->findChild<ClickedLabel *>("labelSoftwareUpdateOnline"), Qt::LeftButton);
    QCOMPARE(statusText(), status);
    // One empty text is how messageLines() reports an empty box: no error is written there either.
    QCOMPARE(messageLines(messageBox()).texts, QStringList{QString()});
}

// Supplies main() with a QApplication, which widgets need. The generated include below belongs to
// it, as the test class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_UpdateSettingPage)
#include "tst_updatesettingpage.moc"
