// What the program sets up before its window: "sys.ini", the single-instance guard, its notice
// and its channel to a second start, the saved port's preselection, the files and programs
// beside the program, and the start again after a change of language.

#include "dialoganswers.h"
#include "instancechannel.h"
#include "languagecode.h"
#include "portpreselection.h"
#include "siblingfiles.h"
#include "singleinstanceguard.h"
#include "startup.h"
#include "systemsettings.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using PortPreselection::Rules;

// Tests that touch files work in temporary folders of their own, so no slot relies on what another
// left. A slot ending in _data fills the table that QTest runs the slot of the same name over,
// once per row. Cases built on a shell script, a POSIX signal or a socket file skip themselves on
// Windows.
class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void languageCodeFromStoredValue_data();
    void languageCodeFromStoredValue();
    void languageIsWrittenAsText();
    void missingFileGivesDefaults();
    void portRoundTrip();
    void fileDialogFolderIsRemembered();
    void unwritableProgramFolderUsesUserFolder();
    void folderWritability();

    void savedPortIndex_data();
    void savedPortIndex();

    void siblingPaths();
    void missingSiblingProgramIsReported();
    void siblingProgramStartsFromProgramFolder();

    void secondGuardSeesFirst();
    void lockOfKilledProgramIsTakenOver();
    void runningInstanceNotice();
    void channelLeftByKilledProgramIsTakenOver();
    void startAgainKeepsTheArguments();

    void displayDefaultsKeepWhatTheEnvironmentSays_data();
    void displayDefaultsKeepWhatTheEnvironmentSays();
};

// Goes round SystemSettings, so a check sees the stored text without its range rules or its
// fallback to another folder. A key that is not there comes back as an empty string.
static QString readRaw(const QString &path, const QString &key)
{
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

// The codes 0 and 1 are kept; whatever else is stored, or nothing at all, must come out as 0.
void tst_Startup::languageCodeFromStoredValue_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("code");
    // An invalid QVariant stands for "no such key": the test then writes no file at all.
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("0") << QVariant("0") << 0;
    QTest::newRow("1") << QVariant("1") << 1;
    QTest::newRow("2 is English") << QVariant("2") << 0;
    QTest::newRow("255 is English") << QVariant("255") << 0;
    QTest::newRow("256 is English") << QVariant("256") << 0;
    // 257 is 0x101 and its low byte is 1, so narrowing to 8 bits before the range check would turn
    // it into a valid code 1.
    QTest::newRow("257 is English, not its low 8 bits") << QVariant("257") << 0;
    // The same trap from below: -255 in two's complement ends in the byte 0x01.
    QTest::newRow("-255 is English, not its low 8 bits") << QVariant("-255") << 0;
    QTest::newRow("-1 is English") << QVariant("-1") << 0;
    QTest::newRow(" 1 with blanks") << QVariant(" 1 ") << 1;
    QTest::newRow("text") << QVariant("chinese") << 0;
    QTest::newRow("empty") << QVariant("") << 0;
}

void tst_Startup::languageCodeFromStoredValue()
{
    QFETCH(QVariant, stored);
    QFETCH(int, code);
    QTemporaryDir dir;
    // The block matters: the destructor of raw writes the value to disk before SystemSettings
    // reads it.
    if (stored.isValid()) {
        QSettings raw(dir.filePath("sys.ini"), QSettings::IniFormat);
        raw.setValue("System/lang", stored);
    }
    // The last argument says whether the program folder can be written. With true, the sys.ini in
    // the first folder is the one used; with false, the one in the second.
    const SystemSettings settings(dir.path(), dir.filePath("user"), true);
    QCOMPARE(int(settings.language()), code);
}

void tst_Startup::languageIsWrittenAsText()
{
    QTemporaryDir dir;
    const SystemSettings settings(dir.path(), dir.filePath("user"), true);
    settings.setLanguage(LanguageChinese);
    // The file is read with QFile while settings is still alive, so setLanguage must have put the
    // value on disk by the time it returns. Another QSettings could answer from memory that
    // objects on the same file share within a process.
    QFile file(dir.filePath("sys.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file's whole text is the failure message, so a wrong group or a quoted value shows at
    // once.
    QVERIFY2(text.contains("[System]") && text.contains("lang=1"), text.constData());
    settings.setLanguage(LanguageEnglish);
    QCOMPARE(readRaw(dir.filePath("sys.ini"), "System/lang"), QString("0"));
    QCOMPARE(int(settings.language()), 0);
}

void tst_Startup::missingFileGivesDefaults()
{
    QTemporaryDir dir;
    const SystemSettings settings(dir.path(), dir.filePath("user"), true);
    QCOMPARE(int(settings.language()), 0);
    QCOMPARE(settings.port(), QString());
    // Checked after both getters have run: reading must not create the file.
    QVERIFY(!QFile::exists(dir.filePath("sys.ini")));
}

void tst_Startup::portRoundTrip()
{
    QTemporaryDir dir;
    const SystemSettings settings(dir.path(), dir.filePath("user"), true);
    settings.setLanguage(LanguageChinese);
    settings.setPort("/dev/ttyUSB0");
    QCOMPARE(readRaw(dir.filePath("sys.ini"), "System/Port"), QString("/dev/ttyUSB0"));
    QCOMPARE(settings.port(), QString("/dev/ttyUSB0"));
    // An empty name is a value that can be saved, and must replace the old one. The language set
    // before it must survive both writes of the port.
    settings.setPort(QString());
    QCOMPARE(settings.port(), QString());
    QCOMPARE(int(settings.language()), 1);
}

void tst_Startup::fileDialogFolderIsRemembered()
{
    QTemporaryDir dir;
    // An older sys.ini, without the folder.
    {
        // Closed by its block, so that the keys are on disk before settings is made.
        QSettings raw(dir.filePath("sys.ini"), QSettings::IniFormat);
        raw.setValue("System/lang", "1");
        raw.setValue("System/Port", "ttyUSB0");
    }
    const SystemSettings settings(dir.path(), dir.filePath("user"), true);
    QCOMPARE(settings.folder("fallback"), QString("fallback"));

    // The folder has to exist, as folder() passes over one that does not. The file setup.conf is
    // never made: setFolderOf works from the path alone.
    QVERIFY(QDir(dir.path()).mkpath("backups"));
    settings.setFolderOf(dir.filePath("backups/setup.conf"));
    QCOMPARE(readRaw(dir.filePath("sys.ini"), "System/Folder"), dir.filePath("backups"));
    QCOMPARE(settings.folder("fallback"), dir.filePath("backups"));
    // The other keys stay as they were.
    QCOMPARE(int(settings.language()), 1);
    QCOMPARE(settings.port(), QString("ttyUSB0"));

    // A folder that has gone since is not offered.
    QVERIFY(QDir(dir.filePath("backups")).removeRecursively());
    // Nothing has rewritten the setting since the last call, so folder() must look at the disk
    // again each time instead of trusting the stored path.
    QCOMPARE(settings.folder("fallback"), QString("fallback"));
}

// The program folder here can in fact be written. The false given to SystemSettings alone sends
// the writes to the user's folder, so the test needs no permission bits and holds for root too.
void tst_Startup::unwritableProgramFolderUsesUserFolder()
{
    QTemporaryDir program;
    QTemporaryDir user;
    // Neither level of this path exists yet; the first write has to make them.
    const QString userFolder = user.filePath("VELKO/LUM K-4R");
    {
        QSettings shipped(program.filePath("sys.ini"), QSettings::IniFormat);
        shipped.setValue("System/lang", "1");
        shipped.setValue("System/Port", "COM3");
    }
    const SystemSettings settings(program.path(), userFolder, false);
    QCOMPARE(settings.filePath(), QDir(userFolder).filePath("sys.ini"));

    // Until the user's copy exists, the values beside the program hold.
    QCOMPARE(int(settings.language()), 1);
    QCOMPARE(settings.port(), QString("COM3"));

    // The first write creates the user's copy. The language must still read 1 afterwards although
    // just the port was set, and the shipped file must keep COM3.
    settings.setPort("COM7");
    QCOMPARE(settings.port(), QString("COM7"));
    QCOMPARE(int(settings.language()), 1);
    QCOMPARE(readRaw(QDir(userFolder).filePath("sys.ini"), "System/Port"), QString("COM7"));
    QCOMPARE(readRaw(program.filePath("sys.ini"), "System/Port"), QString("COM3"));

    // English is 0, which is also what a missing value gives. A stored 0 must therefore count as
    // set, or the shipped 1 would show through again.
    settings.setLanguage(LanguageEnglish);
    QCOMPARE(int(settings.language()), 0);
    QCOMPARE(readRaw(program.filePath("sys.ini"), "System/lang"), QString("1"));
}

void tst_Startup::folderWritability()
{
    QTemporaryDir dir;
    QVERIFY(SystemSettings::folderWritable(dir.path()));
    QVERIFY(!SystemSettings::folderWritable(dir.filePath("missing")));
    // The probe leaves nothing behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    // A sys.ini that is already there counts as well: the folder may take new files while this one
    // refuses writes, and the answer must then be no.
    QFile settings(dir.filePath("sys.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    QVERIFY(SystemSettings::folderWritable(dir.path()));
#ifdef Q_OS_UNIX
    // Permission bits do not stop root, so the refusals below could not be seen. The checks above
    // hold for root as well.
    if (::geteuid() == 0)
        QSKIP("root writes through permission bits");
#endif
    QVERIFY(settings.setPermissions(QFile::ReadOwner));
    QVERIFY(!SystemSettings::folderWritable(dir.path()));
    QVERIFY(settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // Removed while the folder still allows it, and so that the next answer depends on the
    // folder's own permissions.
    QFile::remove(dir.filePath("sys.ini"));
    // Read and enter stay allowed; the missing write permission is what has to be noticed.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(!SystemSettings::folderWritable(dir.path()));
    // Full rights come back before the QTemporaryDir's destructor removes the folder.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// The index is a position in names, or -1 for no preselection. The rules travel as an int, which
// QTest can store without a meta type of its own, and the test casts them back.
void tst_Startup::savedPortIndex_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("rules");
    QTest::addColumn<int>("index");
    // The rule set is an argument rather than a matter of the build, so both sets are tested on
    // either platform.
    const int windows = int(Rules::Windows);
    const int onLinux = int(Rules::Linux);
    // The whole name must match: a search by prefix could take COM1 for COM10, and the tty rows
    // below repeat this with ttyUSB1 and ttyUSB10.
    QTest::newRow("COM1 is not COM10") << QStringList{"COM1", "COM10"} << "COM1" << windows << 0;
    QTest::newRow("COM10") << QStringList{"COM1", "COM10"} << "COM10" << windows << 1;
    QTest::newRow("not listed") << QStringList{"COM1", "COM10"} << "COM2" << windows << -1;
    QTest::newRow("no saved port") << QStringList{"COM1"} << "" << windows << -1;
    // An exact match at index 0 is still refused here: under the Windows rules a name without COM
    // is not preselected.
    QTest::newRow("no COM on Windows") << QStringList{"ttyS0", "COM1"} << "ttyS0" << windows << -1;
    QTest::newRow("case matters") << QStringList{"COM1"} << "com1" << windows << -1;
    QTest::newRow("tty name") << QStringList{"ttyUSB0", "ttyUSB1"} << "ttyUSB1" << onLinux << 1;
    QTest::newRow("tty prefix") << QStringList{"ttyUSB1", "ttyUSB10"} << "ttyUSB1" << onLinux << 0;
    // A name may be a whole path, and is compared like the short ones.
    QTest::newRow("device path") << QStringList{"ttyS0", "/tmp/gimbal"} << "/tmp/gimbal" << onLinux << 1;
    QTest::newRow("nothing saved") << QStringList{"ttyS0"} << "" << onLinux << -1;
    QTest::newRow("empty list") << QStringList{} << "ttyS0" << onLinux << -1;
}

void tst_Startup::savedPortIndex()
{
    QFETCH(QStringList, names);
    QFETCH(QString, saved);
    QFETCH(int, rules);
    QFETCH(int, index);
    QCOMPARE(PortPreselection::savedPortIndex(names, saved, Rules(rules)), index);
}

// Pure string work: none of these folders or files has to exist.
void tst_Startup::siblingPaths()
{
    QCOMPARE(SiblingFiles::manualPath("/opt/k4r", LanguageEnglish), QString("/opt/k4r/Manual/LUM-K-4R-en.pdf"));
    // The two manuals differ in more than the language suffix: "LUM-K" in English, "LUM K" in
    // Chinese. Neither name can be made from the other by swapping "en" and "cn".
    QCOMPARE(SiblingFiles::manualPath("/opt/k4r", LanguageChinese), QString("/opt/k4r/Manual/LUM K-4R-cn.pdf"));
    // A code that is neither language gives an empty path, not the English manual.
    QCOMPARE(SiblingFiles::manualPath("/opt/k4r", 2), QString());
#ifdef Q_OS_WIN
    QCOMPARE(SiblingFiles::feedbackProgramPath("C:/k4r"), QString("C:/k4r/Voxline.exe"));
    QCOMPARE(SiblingFiles::updaterProgramPath("C:/k4r"), QString("C:/k4r/Updater.exe"));
#else
    QCOMPARE(SiblingFiles::feedbackProgramPath("/opt/k4r"), QString("/opt/k4r/Voxline"));
    QCOMPARE(SiblingFiles::updaterProgramPath("/opt/k4r"), QString("/opt/k4r/Updater"));
#endif
}

void tst_Startup::missingSiblingProgramIsReported()
{
    QTemporaryDir dir;
    const QString program = SiblingFiles::feedbackProgramPath(dir.path());
    // startDetached answers with the reason for a failure, or with an empty string when the
    // program was started.
    const QString problem = SiblingFiles::startDetached(program);
    QVERIFY2(problem.contains(QDir::toNativeSeparators(program)), qPrintable(problem));
    QVERIFY2(problem.contains("not installed"), qPrintable(problem));
}

void tst_Startup::siblingProgramStartsFromProgramFolder()
{
#ifdef Q_OS_WIN
    QSKIP("uses a shell script as the sibling program");
#else
    QTemporaryDir programFolder;
    QTemporaryDir elsewhere;
    // A program of the same name in the working directory must not be the one run.
    for (const QString &folder : {programFolder.path(), elsewhere.path()}) {
        // Each script writes its working directory into a file in its own folder. Which file
        // appears tells which script ran, and its contents tell where.
        QFile script(SiblingFiles::feedbackProgramPath(folder));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\npwd > '%1/ran-in'\n").arg(folder).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    const QString saved = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    const QString problem = SiblingFiles::startDetached(SiblingFiles::feedbackProgramPath(programFolder.path()));
    // Put back before the first check that could fail, since a failed check returns from the slot
    // and would leave the later tests in the wrong folder.
    QDir::setCurrent(saved);
    QCOMPARE(problem, QString());
    // The script runs detached, so its result is polled for. The size is asked rather than the
    // existence, because the shell creates the file before pwd writes into it.
    QTRY_VERIFY2(QFileInfo(programFolder.filePath("ran-in")).size() > 0, "the sibling program did not run");
    QVERIFY(!QFile::exists(elsewhere.filePath("ran-in")));
    QFile ranIn(programFolder.filePath("ran-in"));
    QVERIFY(ranIn.open(QIODevice::ReadOnly));
    // Compared with links resolved, as the temporary folder may be reached through one; trimmed()
    // drops the newline that pwd adds.
    QCOMPARE(QString::fromUtf8(ranIn.readAll()).trimmed(), QFileInfo(programFolder.path()).canonicalFilePath());
#endif
}

// Both guards live in this one process, so the lock must count per guard and not per process. It
// is tied to the program's path, and no file has to exist there.
void tst_Startup::secondGuardSeesFirst()
{
    QTemporaryDir folder;
    const QString program = folder.filePath("lumk4r");
    SingleInstanceGuard first(program);
    QVERIFY(!first.isRunning());
    {
        SingleInstanceGuard second(program);
        QVERIFY(second.isRunning());
        // Another program's guard is not affected.
        SingleInstanceGuard other(program + "-other");
        QVERIFY(!other.isRunning());
    }
    // The path can be worked out from the program alone, without making a guard and so without
    // taking the lock.
    QCOMPARE(first.lockFilePath(), SingleInstanceGuard::lockFilePathFor(program));
}

void tst_Startup::lockOfKilledProgramIsTakenOver()
{
#ifdef Q_OS_WIN
    QSKIP("kills the program with a POSIX signal");
#else
    // A copy of the stand-in of its own, so that no other test's copy stands in the way.
    QTemporaryDir folder;
    const QFileInfo built(QStringLiteral(LUMK4R_GUARD_HOLDER));
    const QString program = folder.filePath(built.fileName());
    // The guard goes by the program's path, so a copy in a new folder has a lock that nothing else
    // uses.
    QVERIFY(QFile::copy(built.filePath(), program));

    QProcess running;
    running.start(program, {});
    QVERIFY2(running.waitForStarted(), qPrintable(running.errorString()));
    // The lock is taken some time after the process starts. Waiting for its line of output makes
    // sure that it is held before this test tries it.
    QVERIFY2(running.waitForReadyRead(10000), "the program did not say whether it holds the guard");
    QCOMPARE(running.readAll(), QByteArray("held\n"));
    // A temporary guard, destroyed at the end of the statement and so out of the way of the one
    // made after the kill.
    QVERIFY(SingleInstanceGuard(program).isRunning());

    ::kill(pid_t(running.processId()), SIGKILL);
    // SIGKILL lets no destructor run, so the program cannot release its lock. Waiting for the end
    // also reaps the process; until then its id would still be in use.
    QVERIFY2(running.waitForFinished(), "the killed program did not end");

    SingleInstanceGuard next(program);
    QVERIFY(!next.isRunning());
#endif
}

void tst_Startup::runningInstanceNotice()
{
    DialogAnswers answers;
    // The notice is asked through the interface it is given, so the test can look at the recorded
    // request instead of a box on the screen.
    QCOMPARE(Startup::showRunningInstanceNotice(answers.dialogs()), 0);
    QCOMPARE(answers->messagesAsked.size(), 1);
    const DialogAnswers::AskedMessage &box = answers->messagesAsked.first();
    // No window exists this early, so the box has to manage without a parent.
    QVERIFY(!box.hadParent);
    QCOMPARE(box.request.title, QString("Notice"));
    QCOMPARE(box.request.text, QString("You have open a program!"));
    QCOMPARE(box.request.icon, QMessageBox::Information);
    QCOMPARE(box.request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void tst_Startup::channelLeftByKilledProgramIsTakenOver()
{
#ifdef Q_OS_WIN
    QSKIP("a killed program leaves no socket file on Windows");
#else
    QTemporaryDir folder;
    const QString lock = folder.filePath("lumk4r-0123456789abcdef.lock");
    // What a killed copy leaves: the socket's file, with nobody listening.
    QFile left(InstanceChannel::serverNameFor(lock));
    // An ordinary empty file under the server's name is enough: a local socket cannot be bound to
    // a path that is taken.
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    // With nobody listening the request must be reported as failed, though the file is there.
    QVERIFY(!InstanceChannel::askToRaise(lock));

    // The constructor has to clear the leftover away before it can listen.
    const InstanceChannel channel(lock);
    QVERIFY(channel.isListening());
    QSignalSpy raised(&channel, &InstanceChannel::raiseRequested);
    QVERIFY(InstanceChannel::askToRaise(lock));
    // wait() counts signals that arrive while it runs the event loop, so the request is handled
    // after askToRaise has returned.
    QVERIFY2(raised.wait(5000), "the raise request did not arrive");
    QCOMPARE(raised.count(), 1);
#endif
}

void tst_Startup::startAgainKeepsTheArguments()
{
#ifdef Q_OS_WIN
    QSKIP("uses a shell script as the program");
#else
    QTemporaryDir folder;
    const QString program = folder.filePath("lumk4r");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The arguments go to a side file, one on each line, which is then renamed. Once the .asked
    // file exists it is complete, so the wait below needs to look for nothing more.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.asked\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

    // The first item is the old program path, as in argv, and is dropped in favour of program.
    // "two words" must arrive as one argument: split at the blank, it would give four lines
    // instead of three.
    QCOMPARE(Startup::startAgain(program, {"/old/path/lumk4r", "-style", "Fusion", "two words"}), QString());
    QTRY_VERIFY2(QFile::exists(program + ".asked"), "the program was not started again");
    QFile asked(program + ".asked");
    QVERIFY(asked.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(asked.readAll()), QString("-style\nFusion\ntwo words\n"));

    // A program that cannot be started gives a reason, so the caller can tell it from the empty
    // string of a success.
    QVERIFY(!Startup::startAgain(folder.filePath("missing"), {"lumk4r"}).isEmpty());
#endif
}

void tst_Startup::displayDefaultsKeepWhatTheEnvironmentSays_data()
{
    QTest::addColumn<QByteArray>("given");  // empty: not set
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("not set") << QByteArray() << QByteArray("1");
    // A 0 from the user must stay; the default of 1 is for a variable that is not set.
    QTest::newRow("set to 0") << QByteArray("0") << QByteArray("0");
    QTest::newRow("set to 1") << QByteArray("1") << QByteArray("1");
}

void tst_Startup::displayDefaultsKeepWhatTheEnvironmentSays()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    // The value and the fact that it was set are kept apart, as qgetenv gives an empty array both
    // for an unset and for an empty variable.
    const QByteArray before = qgetenv("QT_XCB_NO_MITSHM");
    const bool wasSet = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (given.isEmpty())
        qunsetenv("QT_XCB_NO_MITSHM");
    else
        qputenv("QT_XCB_NO_MITSHM", given);
    Startup::setDisplayDefaults();
    // Read first, then the old state is put back, and compared last: a failed comparison leaves
    // the slot and would skip the restoring.
    const QByteArray after = qgetenv("QT_XCB_NO_MITSHM");
    if (wasSet)
        qputenv("QT_XCB_NO_MITSHM", before);
    else
        qunsetenv("QT_XCB_NO_MITSHM");
    QCOMPARE(after, expected);
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
