// The program's own command line: "--help" and "--version" are answered on a terminal with no
// display, "--verbose" asks for the log on standard error; every other argument is left to the
// application object.

#include "commandline.h"
#include "lumk4rversion.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using CommandLine::Request;

// Checks the parsing by calling it directly, and the answers by starting the built program. Each
// test runs once for every row of its _data function.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void requestFromArguments_data();
    void requestFromArguments();
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void verboseFromArguments_data();
    void verboseFromArguments();
};

void tst_CommandLine::requestFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The request travels as an int, so the enum need not be known to Qt's meta-type system.
    QTest::addColumn<int>("request");
    QTest::newRow("no arguments") << QStringList{"lumk4r"} << int(Request::None);
    // Options for Qt and their values have to be passed over, not taken for a request.
    QTest::newRow("Qt's own options") << QStringList{"lumk4r", "-platform", "offscreen", "-style", "Fusion"}
                                      << int(Request::None);
    QTest::newRow("--help") << QStringList{"lumk4r", "--help"} << int(Request::Help);
    QTest::newRow("-h") << QStringList{"lumk4r", "-h"} << int(Request::Help);
    QTest::newRow("--version") << QStringList{"lumk4r", "--version"} << int(Request::Version);
    QTest::newRow("after Qt's options") << QStringList{"lumk4r", "-platform", "xcb", "--version"}
                                        << int(Request::Version);
    // Both are valid requests, so this row fails if help is looked for before version regardless
    // of their order.
    QTest::newRow("the first one counts") << QStringList{"lumk4r", "--version", "--help"} << int(Request::Version);
    // The first element is the program's name, so the search has to start after it.
    QTest::newRow("the program's own name is no request") << QStringList{"--help"} << int(Request::None);
    // Only exact matches count: neither a longer word nor a single dash will do.
    QTest::newRow("a look-alike") << QStringList{"lumk4r", "--helpful", "-version"} << int(Request::None);
}

void tst_CommandLine::requestFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QCOMPARE(int(CommandLine::request(arguments)), request);
}

void tst_CommandLine::answersWithoutDisplay_data()
{
    // No program name in these lists, unlike those of the parsing tests: QProcess passes it on by
    // itself.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--version") << QStringList{"--version"} << QString("LUM K-4R " LUMK4R_VERSION "\n");
    QTest::newRow("--help") << QStringList{"--help"} << CommandLine::helpText();
    // Names a platform that needs a display, so the answer has to come before that platform is
    // loaded.
    QTest::newRow("-h among Qt's options") << QStringList{"-platform", "xcb", "-h"} << CommandLine::helpText();
}

void tst_CommandLine::answersWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    // Starts out empty, so whatever the program leaves in its working directory shows in the last
    // check.
    QTemporaryDir elsewhere;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from the inherited environment so that the result is the same on a desktop as on a
    // machine without a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(elsewhere.path());
    program.start(QStringLiteral(LUMK4R_PROGRAM), arguments);
    QVERIFY2(program.waitForFinished(30000), "the program did not end within 30 s");
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    // Compares the whole output, so an extra line printed before or after the answer fails as
    // well.
    QCOMPARE(QString::fromLocal8Bit(program.readAllStandardOutput()), expected);
    QVERIFY2(QDir(elsewhere.path()).isEmpty(), "the program left files in the working directory");
}

void tst_CommandLine::verboseFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("verbose");
    QTest::newRow("no arguments") << QStringList{"lumk4r"} << false;
    QTest::newRow("--verbose") << QStringList{"lumk4r", "--verbose"} << true;
    QTest::newRow("among Qt's options") << QStringList{"lumk4r", "-platform", "offscreen", "--verbose"} << true;
    // Here too the first element is skipped, even when it looks like the switch.
    QTest::newRow("the program's own name is no switch") << QStringList{"--verbose"} << false;
    QTest::newRow("a look-alike") << QStringList{"lumk4r", "-verbose", "--verbosity"} << false;
}

void tst_CommandLine::verboseFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, verbose);
    QCOMPARE(CommandLine::verbose(arguments), verbose);
    // No question: the window opens as without it.
    QCOMPARE(int(CommandLine::request(arguments)), int(Request::None));
}

// Runs on a QCoreApplication, so the test needs no display either.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
