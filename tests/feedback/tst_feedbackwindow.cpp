// The feedback program's window and command line: the window opens centred over the rectangle
// the main window hands it, the first time, and where the user left it after that; --help and
// --version answer without a display.

#include "feedbackwindow.h"
#include "lumk4rversion.h"
#include "siblingfiles.h"
#include "windowplacement.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Tests the window in this process and the command line twice over: the parsing of --centre-over
// as a plain function call, and --help and --version by running the built program.
class FeedbackWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void windowOpensOverTheMainWindowThenWhereTheUserLeftIt();
    void centreOverArgumentsName_data();
    void centreOverArgumentsName();
    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();

private:
    std::unique_ptr<FeedbackWindow> openWindow(const QRect &over);

    std::unique_ptr<QTemporaryDir> dir;
};

void FeedbackWindowTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Opens a window as a fresh start of the program would, with `over` as the main window's
// rectangle. Null when the window system does not show it in time, so callers check the result
// before using it.
std::unique_ptr<FeedbackWindow> FeedbackWindowTest::openWindow(const QRect &over)
{
    ReportContents::Sources sources;
    sources.programFolder = dir->filePath("program");
    sources.configFolder = dir->filePath("config");
    sources.dataFolder = dir->filePath("data");
    sources.systemPorts = [] { return QList<QSerialPortInfo>(); };
    auto window = std::make_unique<FeedbackWindow>(sources);
    window->openOver(over);
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void FeedbackWindowTest::windowOpensOverTheMainWindowThenWhereTheUserLeftIt()
{
    // A placement kept by an earlier run would count as the place the user chose, and the window
    // would open there instead of centred.
    QFile::remove(WindowPlacement(FeedbackWindow::kPlacementName).filePath());
    const QRect mainWindow(200, 150, 850, 600);
    std::unique_ptr<FeedbackWindow> window = openWindow(mainWindow);
    QVERIFY2(window, "the feedback window was not shown");
    // The frame is measured, title bar included. QRect::center() rounds to whole pixels, here to
    // 624, 449, so the two centres may differ slightly; the 2 px allowed are the x and y offsets
    // added together.
    const QPoint offCentre = window->frameGeometry().center() - mainWindow.center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString("the window is %1, %2 px off the main window's centre").arg(offCentre.x()).arg(offCentre.y())));

    // The user moves and resizes it and closes it; the next start opens it there, wherever the
    // main window is then.
    const QRect left(40, 30, 600, 460);
    window->setGeometry(left);
    // The window system may apply a move later, so closing waits until the geometry has arrived;
    // otherwise an older one could be kept.
    QTRY_COMPARE(window->geometry(), left);
    window->close();
    // The new window opens before the assignment destroys the old one, so close() alone must have
    // kept the placement. The main window's rectangle differs from the first, which tells a
    // remembered place from a centred one.
    window = openWindow(QRect(400, 300, 850, 600));
    QVERIFY2(window, "the feedback window was not shown again");
    QCOMPARE(window->geometry(), left);

    // Still open when the program ends: kept as well.
    const QRect stillOpen(70, 90, 640, 480);
    window->setGeometry(stillOpen);
    QTRY_COMPARE(window->geometry(), stillOpen);
    // Destroyed explicitly, without close(), so that the placement is kept before the next window
    // looks for it; the assignment below would destroy it too late.
    window.reset();
    window = openWindow(mainWindow);
    QVERIFY2(window, "the feedback window was not shown a third time");
    QCOMPARE(window->geometry(), stillOpen);
}

void FeedbackWindowTest::centreOverArgumentsName_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QRect>("over");
    const QRect rect(-20, 40, 850, 600);
    // Goes through the function that builds the arguments and back through the one that reads
    // them; the negative x shows that the sign survives the comma-separated form.
    QTest::newRow("as the main window gives them")
        << (QStringList{"Voxline"} + SiblingFiles::centreOverArguments(rect)) << rect;
    QTest::newRow("among Qt's") << QStringList{"Voxline", "-style", "Fusion", "--centre-over", "1,2,3,4"}
                                << QRect(1, 2, 3, 4);
    QTest::newRow("none") << QStringList{"Voxline"} << QRect();
    // Each faulty form gives the same null rectangle as no option at all. For "1,2,0,0" that means
    // QRect(), whose corner is 0, 0, and not an empty rectangle at 1, 2.
    QTest::newRow("no value") << QStringList{"Voxline", "--centre-over"} << QRect();
    QTest::newRow("three numbers") << QStringList{"Voxline", "--centre-over", "1,2,3"} << QRect();
    QTest::newRow("not a number") << QStringList{"Voxline", "--centre-over", "1,2,x,4"} << QRect();
    QTest::newRow("no size") << QStringList{"Voxline", "--centre-over", "1,2,0,0"} << QRect();
}

void FeedbackWindowTest::centreOverArgumentsName()
{
    QFETCH(QStringList, arguments);
    QFETCH(QRect, over);
    QCOMPARE(SiblingFiles::centreOver(arguments), over);
}

void FeedbackWindowTest::helpAndVersionWithoutDisplay_data()
{
    // `said` has two meanings: a single text ending in a newline is the whole output, anything
    // else is a list of pieces the output must contain.
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("--version") << "--version" << QStringList{"Voxline " LUMK4R_VERSION "\n"};
    QTest::newRow("--help") << "--help" << QStringList{"Usage: Voxline", "--centre-over", "Voxline(1)"};
    QTest::newRow("-h") << "-h" << QStringList{"Usage: Voxline"};
}

void FeedbackWindowTest::helpAndVersionWithoutDisplay()
{
    QFETCH(QString, argument);
    QFETCH(QStringList, said);
    QProcess voxline;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a display a GUI application cannot start, so the program has to answer before it
    // makes one. QT_QPA_PLATFORM goes too, since a platform such as offscreen, set for the tests,
    // would let it start all the same.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    voxline.setProcessEnvironment(environment);
    voxline.start(QStringLiteral(LUMK4R_VOXLINE), {argument});
    QVERIFY2(voxline.waitForFinished(10000), "Voxline did not end");
    // Checked before the exit code, which has no meaning after a crash.
    QCOMPARE(voxline.exitStatus(), QProcess::NormalExit);
    QCOMPARE(voxline.exitCode(), 0);
    // Only standard output is read, so an answer written to standard error fails the test.
    const QString output = QString::fromLocal8Bit(voxline.readAllStandardOutput());
    if (said.size() == 1 && said.first().endsWith('\n'))
        QCOMPARE(output, said.first());
    for (const QString &text : said)
        QVERIFY2(output.contains(text), qPrintable(output));
}

QTEST_MAIN(FeedbackWindowTest)
#include "tst_feedbackwindow.moc"
