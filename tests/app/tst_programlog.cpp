// The program run as a user runs it, from a terminal: what it logs goes to its log file in the
// user's data folder, and to standard error only with --verbose or QT_LOGGING_RULES.

#include "programcopy.h"
#include "singleinstanceguard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// These are upper limits, not delays: each wait ends as soon as its event comes. The start limit
// is used twice, for the process and then for its lock.
constexpr int kStartWaitMs = 15000;
constexpr int kEndWaitMs = 15000;
// What the program logs when a signal closes it.
const QString kClosingLine = QStringLiteral("SIGTERM - the program closes");

// The messages of a log file, without their times, levels and categories.
QStringList logMessages(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which the caller's search for the closing line then
    // reports.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A line such as "12:00:01 debug lumk4r.app: port opened" is cut to "port opened".
    static const QRegularExpression line(QStringLiteral(R"(^\S+ \w+ [\w.]+: (.*)$)"));
    QStringList messages;
    for (const QString &text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = line.match(text);
        // A line of another form, such as the second line of a longer message, is kept whole so
        // that it is still compared.
        messages << (match.hasMatch() ? match.captured(1) : text);
    }
    return messages;
}

} // namespace

// Each row runs a fresh copy of the program, waits for its lock, ends it with SIGTERM, and then
// compares its log file with what it wrote to standard error.
class tst_ProgramLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void logReachesStandardErrorOnlyWhenAskedFor_data();
    void logReachesStandardErrorOnlyWhenAskedFor();

private:
    QTemporaryDir runtime;
};

// The variable is set in the test's own environment because both sides need it: the test when it
// works out the lock's path, and the program through the copied environment.
void tst_ProgramLog::initTestCase()
{
    QVERIFY(runtime.isValid());
    // The program's single-instance lock, found by the test where the program takes it.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
}

void tst_ProgramLog::logReachesStandardErrorOnlyWhenAskedFor_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("shown");
    QTest::newRow("plain run") << QStringList() << QString() << false;
    QTest::newRow("--verbose") << QStringList{"--verbose"} << QString() << true;
    // The rule turns on the debug messages of categories whose names begin with "lumk4r.".
    QTest::newRow("QT_LOGGING_RULES") << QStringList() << "lumk4r.*.debug=true" << true;
}

void tst_ProgramLog::logReachesStandardErrorOnlyWhenAskedFor()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, rules);
    QFETCH(bool, shown);
    QTemporaryDir folder;
    // The lock's path is worked out from the program's path, so a copy in a new folder does not
    // meet the lock of another copy that is already running.
    const QString program = copyProgram(QStringLiteral(LUMK4R_PROGRAM), folder.path());
    QVERIFY2(!program.isEmpty(), "the program could not be copied into the test's folder");
    const QString home = folder.filePath(QStringLiteral("home"));

    QProcess running;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Data and settings go below the test's folder, away from the user's own, and the log is
    // looked for there afterwards.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("LUMK4R_PORTS"), QString());
    // A rule set in the shell that runs the tests would make the plain run print its log.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    running.setProcessEnvironment(environment);
    running.setWorkingDirectory(folder.path());
    running.start(program, arguments);
    QVERIFY2(running.waitForStarted(kStartWaitMs), "the program did not start");
    // A started process may not yet handle signals, and SIGTERM would then end it without a
    // closing line. The lock file serves as the sign that startup has got further.
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(SingleInstanceGuard::lockFilePathFor(program)),
                              "the program never took its single-instance lock", kStartWaitMs);
    ::kill(pid_t(running.processId()), SIGTERM);
    QVERIFY2(running.waitForFinished(kEndWaitMs), "the program did not end after SIGTERM");
    QCOMPARE(running.exitCode(), 0);

    const QStringList logged = logMessages(home + QStringLiteral("/data/VELKO/LUM K-4R/logs/lumk4r.log"));
    // This also keeps the loop at the end from passing on an empty list.
    QVERIFY2(logged.contains(kClosingLine), qPrintable("the log lacks the closing line: " + logged.join(" | ")));
    const QString err = QString::fromLocal8Bit(running.readAllStandardError());
    if (shown) {
        QVERIFY2(err.contains(kClosingLine), qPrintable("standard error lacks the log: " + err));
        return;
    }
    // Bare messages are compared, so a line printed with another prefix is still found.
    for (const QString &message : logged)
        QVERIFY2(!err.contains(message), qPrintable("standard error holds the log line \"" + message + "\": " + err));
}

// The widgets live in the child process, so the test itself needs no GUI application.
QTEST_GUILESS_MAIN(tst_ProgramLog)
#include "tst_programlog.moc"
