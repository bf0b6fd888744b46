// The program ended by a signal (a logout, a service manager, Ctrl+C in its terminal) closes as its
// close button does: it ends normally and its sys.ini keeps the port and the language. A second
// start of the real program asks the running one for its window.

#include "gimbalsim.h"
#include "instancechannel.h"
#include "programcopy.h"
#include "singleinstanceguard.h"
#include "supportlog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Both limits are upper bounds in milliseconds: a wait returns as soon as its condition holds, so
// a slow machine gets 15 seconds without slowing a fast one.
constexpr int kStartWaitMs = 15000;
constexpr int kEndWaitMs = 15000;

} // namespace

// Each test runs a copy of the real program in its own temporary folder. The lock path is worked
// out from the program's path, and the channel name from the lock, so the test can compute both
// and watch them from outside. It sees the child process only through files, signals and its exit
// state.
class tst_ShutdownSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalClosesTheProgramAndKeepsItsSettings_data()
    {
        // Each row runs the test below once with a fresh folder. The languages differ between
        // rows, so a program that wrote one fixed value at exit would fail at least one of them.
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("language");
        QTest::newRow("SIGTERM") << int(SIGTERM) << 0;
        QTest::newRow("SIGINT") << int(SIGINT) << 1;
        QTest::newRow("SIGHUP") << int(SIGHUP) << 0;
    }

    void signalClosesTheProgramAndKeepsItsSettings()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, language);
        // Declared before the process, so it is destroyed after it: the simulated port outlives
        // the program that uses it, even when a failed check returns early.
        GimbalSim gimbal;
        QVERIFY2(gimbal.start(), "the simulated gimbal did not start");
        QTemporaryDir folder;
        const QString program = copyProgram(QStringLiteral(LUMK4R_PROGRAM), folder.path());
        QVERIFY2(!program.isEmpty(), "the program could not be copied into the test's folder");
        const QString settingsPath = QDir(folder.path()).filePath(QStringLiteral("sys.ini"));
        {
            // An older sys.ini: the language only, no port yet.
            QSettings settings(settingsPath, QSettings::IniFormat);
            // The enclosing block matters: the destructor of QSettings writes the file out, so
            // sys.ini is on disk before the program starts.
            settings.setValue(QStringLiteral("System/lang"), QString::number(language));
        }

        QProcess running;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LUMK4R_PORTS"), gimbal.portPath());
        running.setProcessEnvironment(environment);
        running.setWorkingDirectory(folder.path());
        running.start(program, {});
        QVERIFY2(running.waitForStarted(kStartWaitMs), "the program did not start");
        const QString lock = SingleInstanceGuard::lockFilePathFor(program);
        // waitForStarted only tells that the process exists. A signal that arrives before the
        // program handles it would end it by the default action, so the test first waits for this
        // sign of progress in its startup.
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(lock), "the program never took its single-instance lock",
                                  kStartWaitMs);

        ::kill(pid_t(running.processId()), signalNumber);
        QVERIFY2(running.waitForFinished(kEndWaitMs), "the program did not end after the signal");
        // A process killed by the signal's default action reports CrashExit, so this tells an
        // orderly close from a plain kill.
        QCOMPARE(running.exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.exitCode(), 0);

        QSettings settings(settingsPath, QSettings::IniFormat);
        // The file written above had no port, so any value here was stored by the program itself.
        QVERIFY2(!settings.value(QStringLiteral("System/Port")).toString().isEmpty(),
                 "the port the window showed was not kept");
        QCOMPARE(settings.value(QStringLiteral("System/lang")).toString(), QString::number(language));
    }

    void secondStartAsksTheRunningProgramForItsWindow()
    {
        QTemporaryDir folder;
        QTemporaryDir home;
        const QString program = copyProgram(QStringLiteral(LUMK4R_PROGRAM), folder.path());
        QVERIFY2(!program.isEmpty(), "the program could not be copied into the test's folder");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Its log of its own, where the running copy says what it was asked.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("LUMK4R_PORTS"), QString());

        QProcess first;
        first.setProcessEnvironment(environment);
        first.setWorkingDirectory(folder.path());
        first.start(program, {});
        QVERIFY2(first.waitForStarted(kStartWaitMs), "the program did not start");
        const QString lock = SingleInstanceGuard::lockFilePathFor(program);
        // The name of the channel is also a file path, so its existence can be polled. The second
        // start must not run earlier, or it could find nobody to ask.
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(InstanceChannel::serverNameFor(lock)),
                                  "the running program opened no channel for a second start", kStartWaitMs);

        QProcess second;
        second.setProcessEnvironment(environment);
        second.setWorkingDirectory(folder.path());
        second.start(program, {});
        QVERIFY2(second.waitForStarted(kStartWaitMs), "the second start did not start");
        const QString log = SupportLog::filePath(
            QDir(home.filePath(QStringLiteral("data"))).filePath(QStringLiteral("VELKO/LUM K-4R/logs")));
        // Opens the file afresh on each poll, so it sees lines added since the last one. A log not
        // yet created counts as false and the wait goes on. The text must match the program's log
        // message.
        const auto logged = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("asked for the window");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(logged(), "the running program was not asked for its window", kStartWaitMs);
        // The second start waits on its notice, which nobody here closes.
        QVERIFY2(second.state() == QProcess::Running, "the second start ended without its notice");
        // Ended by force, so only its end is checked, not its exit status.
        second.kill();
        QVERIFY2(second.waitForFinished(kEndWaitMs), "the second start did not end");

        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY2(first.waitForFinished(kEndWaitMs), "the program did not end after the signal");
        QCOMPARE(first.exitCode(), 0);
        // Checked only after the process has finished, as the channel exists for as long as the
        // program may still be asked.
        QVERIFY2(!QFile::exists(InstanceChannel::serverNameFor(lock)), "the program left its channel behind");
    }
};

// The test itself shows no window, so a core application is enough to run QProcess; the windows
// belong to the child processes.
QTEST_GUILESS_MAIN(tst_ShutdownSignals)
#include "tst_shutdownsignals.moc"
