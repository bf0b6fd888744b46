// The whole program as the user runs it, offscreen or, with --on-x-server, on the display it is
// given (xvfb-run): the main window with its real widgets, connected through the tool bar to
// the simulated gimbal paced at 115200 baud, with live telemetry. Reports the process's CPU
// time while each of the three pages is shown and then with the live plots shown, each against
// a bare poll in C (bench_barepoll) of a simulator of its own over the same seconds; the
// resident memory once connected, and how long a fresh process takes from its start to the
// first paint of the window, each against a bare Qt Widgets window's in a process of its own.
//
// The simulators and the bare polls are started, asked and ended on a thread of their own
// (HelperThread), so that the window's event loop watches no descriptor of theirs.
//
// Under valgrind --tool=callgrind --instr-atstart=no, only the measured windows are counted;
// --page N measures one page only (3: the live plots), --no-first-paint leaves out the
// start-up figures.

#include "benchrows.h"
#include "contentwidget.h"
#include "gimbalsim.h"
#include "helperthread.h"
#include "mainwidget.h"
#include "referencepoll.h"
#include "startup.h"
#include "toolwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <optional>

#include <algorithm>
#include <cstdio>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

constexpr int kSettleMs = 1500;
constexpr int kConnectTimeoutMs = 10000;
constexpr double kProgramCpuGoalPercent = 1.0;
constexpr double kFirstPaintGoalMs = 150;
constexpr double kResidentGoalMiB = 40;
// Against the least the same machine can do at the same time.
constexpr double kProgramToBareGoal = 5;
constexpr double kPlotsToBareGoal = 8;
constexpr double kResidentToBareWindowGoal = 1.3;
constexpr double kFirstPaintToBareWindowGoal = 1.8;
constexpr int kFirstPaintRuns = 3;
constexpr int kLivePlotsPhase = 3;
const char *const kPhaseNames[] = {"basic page", "tools page", "upgrade page", "live plots shown"};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A loop of its own: quitting the application's would close the window.
void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Prints the time of the window's first paint, once it has been painted, and ends; for a bare
// window, its resident memory once it has settled as well.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(bool reportMemory) : reportMemory(reportMemory) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            watched->removeEventFilter(this);
            // Let the paint finish, then report.
            QTimer::singleShot(0, [this] {
                std::printf("%lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                if (!reportMemory) {
                    QCoreApplication::quit();
                    return;
                }
                QTimer::singleShot(kSettleMs, [] {
                    std::printf("%.3f\n", residentMiB());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

private:
    bool reportMemory;
    bool painted = false;
};

int firstPaintChild(int argc, char **argv, bool bare)
{
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../bin");
    // The least a Qt Widgets program shows: a window with nothing in it.
    std::unique_ptr<QWidget> window = bare ? std::make_unique<QWidget>() : std::make_unique<mainWidget>();
    FirstPaintWatch watch(bare);
    window->installEventFilter(&watch);
    window->show();
    return QApplication::exec();
}

struct StartUp {
    double firstPaintMs = -1;
    double resident = -1;  // MiB
};

StartUp startUp(const QString &self, const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 startNs = monotonicNs();
    child.start(self, arguments);
    if (!child.waitForFinished(20000))
        return {};
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const qint64 paintedNs = lines.value(0).trimmed().toLongLong();
    StartUp figures;
    figures.firstPaintMs = paintedNs > 0 ? double(paintedNs - startNs) / 1e6 : -1;
    figures.resident = lines.size() > 1 ? lines[1].trimmed().toDouble() : -1;
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The user's commands after the measurement: run the gimbal, change the receiver type (an
// upload), save to flash and disconnect. Then the simulator's trace of the whole run as lines
// without times, one per frame: what the program sent and what the gimbal answered, with
// telemetry repeats folded, for comparing two builds of the program.
bool writeRequestSequence(mainWidget &window, GimbalSim &sim, const QString &path)
{
    const auto button = [&window](const char *name) {
        return window.findChild<QPushButton *>(QLatin1String(name));
    };
    window.findChild<toolWidget *>()->pageList()->setCurrentRow(0);
    button("runButton")->click();
    runEventLoopFor(1000);
    auto *receiverType = window.findChild<QComboBox *>(QStringLiteral("comboBoxReceiverType"));
    receiverType->setCurrentIndex(receiverType->currentIndex() == 0 ? 1 : 0);
    runEventLoopFor(1000);
    button("writeFlashButton")->click();
    runEventLoopFor(1000);
    button("connectButton")->click();
    runEventLoopFor(500);

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray previous;
    int repeats = 0;
    const auto emitLine = [&](const QByteArray &line) {
        if (line == previous) {
            ++repeats;
            return;
        }
        if (repeats > 1)
            out.write("  (" + QByteArray::number(repeats) + " times)\n");
        out.write(line + '\n');
        previous = line;
        repeats = 1;
    };
    QByteArray request;
    for (const QJsonObject &e : sim.trace()) {
        if (e.value("proto").toString() != QLatin1String("gimbal"))
            continue;
        const QString dir = e.value("dir").toString();
        if (dir == QLatin1String("rx")) {
            if (!request.isEmpty())
                emitLine(request + " -> none");
            request = "request " + e.value("hex").toString().toLatin1();
        } else if (dir == QLatin1String("tx") && !request.isEmpty()) {
            emitLine(request + " -> reply " + QByteArray::number(e.value("reply").toInt()) + " ack "
                     + QByteArray::number(e.value("ack").toInt()) + " state "
                     + QByteArray::number(e.value("state").toInt()));
            request.clear();
        }
    }
    if (!request.isEmpty())
        emitLine(request + " -> none");
    emitLine(QByteArray());
    return true;
}

// Counts the paint events of every widget, for --count-paints, which also saves each page as
// the screen shows it (LUMK4R_BENCH_SHOTS names the folder) and checks it against the window
// drawn whole, so that a widget that claims to paint all its pixels is seen to do so.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QMap<QString, int> byName;

protected:
    bool eventFilter(QObject *o, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++byName[o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()];
        }

        return false;
    }
};

// What the command line asked for, and what the start-up figures leave for the later rows.
struct Settings {
    bool json = false;
    bool onDisplay = false;
    int measureMs = 10000;
    int onlyPage = -1;
    QString requestsOut;
    double bareWindowResident = -1;  // MiB; unknown below 0
};

} // namespace

int measureWindow(QApplication &app, HelperThread &helper, GimbalSim &sim, std::vector<BenchRow> &rows,
                  const Settings &settings);

int main(int argc, char **argv)
{
    bool onDisplay = false;
    for (int i = 1; i < argc; ++i)
        onDisplay = onDisplay || qstrcmp(argv[i], "--on-x-server") == 0;
    if (!onDisplay)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--first-paint-child") == 0) {
            Startup::setDisplayDefaults();
            return firstPaintChild(argc, argv, false);
        }
        if (qstrcmp(argv[i], "--bare-window-child") == 0)
            return firstPaintChild(argc, argv, true);
    }
    // The window measured here is told what the program's own start tells it.
    Startup::setDisplayDefaults();
    const bool json = wantsJson(argc, argv);
    int measureMs = 10000;
    int onlyPage = -1;
    bool firstPaint = true;
    QString requestsOut;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            measureMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
        if (qstrcmp(argv[i], "--page") == 0 && i + 1 < argc)
            onlyPage = QByteArray(argv[i + 1]).toInt();
        if (qstrcmp(argv[i], "--no-first-paint") == 0)
            firstPaint = false;
        if (qstrcmp(argv[i], "--requests-out") == 0 && i + 1 < argc)
            requestsOut = QString::fromLocal8Bit(argv[i + 1]);
    }

    QApplication app(argc, argv);
    // The rows taken offscreen keep their names; those on a display say so.
    const QString where = onDisplay ? QStringLiteral(", X server") : QString();
    const QString whereForRatio = onDisplay ? QStringLiteral(", X server") : QStringLiteral(", offscreen");
    std::vector<BenchRow> rows;
    double bareWindowResident = -1;
    if (firstPaint) {
        // Each in a fresh process of its own, the program and the bare window in turn; the medians.
        std::vector<double> programMs;
        std::vector<double> bareMs;
        std::vector<double> bareResident;
        const QStringList display = onDisplay ? QStringList{QStringLiteral("--on-x-server")} : QStringList{};
        for (int i = 0; i < kFirstPaintRuns; ++i) {
            programMs.push_back(startUp(QCoreApplication::applicationFilePath(), QStringList{"--first-paint-child"} + display).firstPaintMs);
            const StartUp bare = startUp(QCoreApplication::applicationFilePath(), QStringList{"--bare-window-child"} + display);
            bareMs.push_back(bare.firstPaintMs);
            bareResident.push_back(bare.resident);
        }
        const double program = median(programMs);
        const double bare = median(bareMs);
        bareWindowResident = median(bareResident);
        rows.push_back({QStringLiteral("start to first paint of the main window") + where, kFirstPaintGoalMs, program,
                        QStringLiteral("ms")});
        rows.push_back({QStringLiteral("start to first paint / bare Qt window") + whereForRatio,
                        kFirstPaintToBareWindowGoal, program / bare, QStringLiteral("x"), BenchRow::Rule::AtMost, 0,
                        QStringLiteral("program %1 ms, bare window %2 ms").arg(program, 0, 'f', 1).arg(bare, 0, 'f', 1)});
    }

    const Settings settings{json, onDisplay, measureMs, onlyPage, requestsOut, bareWindowResident};
    HelperThread helper;
    std::optional<GimbalSim> sim;
    helper.run([&] { sim.emplace(); });
    const int status = measureWindow(app, helper, *sim, rows, settings);
    helper.run([&] { sim.reset(); });
    if (status == 0)
        printRows(rows, settings.json);
    return status;
}

// The window, connected to the simulator that the helper thread started and owns, measured
// page by page; the rows are added to those of the start-up.
int measureWindow(QApplication &app, HelperThread &helper, GimbalSim &sim, std::vector<BenchRow> &rows,
                  const Settings &settings)
{
    const bool onDisplay = settings.onDisplay;
    const int measureMs = settings.measureMs;
    const QString where = onDisplay ? QStringLiteral(", X server") : QString();
    const QString whereForRatio = onDisplay ? QStringLiteral(", X server") : QStringLiteral(", offscreen");
    qSetMessagePattern(QStringLiteral("%{if-debug}%{endif}%{if-warning}%{message}%{endif}"));
    QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../bin");
    bool started = false;
    helper.run([&] { started = sim.start({"--baud", "115200"}); });
    if (!started) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    qputenv("LUMK4R_PORTS", sim.portPath().toUtf8());

    mainWidget window;
    window.show();
    PaintCounter paintCounter;
    const bool countPaints = QCoreApplication::arguments().contains(QStringLiteral("--count-paints"));
    if (countPaints)
        app.installEventFilter(&paintCounter);
    auto *tool = window.findChild<toolWidget *>();
    auto *connectButton = window.findChild<QPushButton *>(QStringLiteral("connectButton"));
    auto *stateLabel = window.findChild<QLabel *>(QStringLiteral("stateLabel"));
    // The ports are listed once the window has been drawn.
    if (!waitFor([&] { return window.portsListed(); }, kConnectTimeoutMs)) {
        std::fprintf(stderr, "the window never listed the ports\n");
        return 1;
    }
    QComboBox *selector = tool->portSelector();
    selector->setCurrentIndex(selector->findText(sim.portPath()));
    connectButton->click();
    if (!waitFor([&] { return !stateLabel->text().isEmpty(); }, kConnectTimeoutMs)) {
        std::fprintf(stderr, "the window never showed the gimbal's state\n");
        return 1;
    }
    runEventLoopFor(kSettleMs);
    const double residentAfterConnect = residentMiB();

    for (int phase = 0; phase <= kLivePlotsPhase; ++phase) {
        if (settings.onlyPage >= 0 && phase != settings.onlyPage)
            continue;
        if (phase == kLivePlotsPhase) {
            tool->pageList()->setCurrentRow(contentWidget::kToolsPage);
            window.findChild<QPushButton *>(QStringLiteral("pushButtonLivePlots"))->click();
        } else {
            tool->pageList()->setCurrentRow(phase);
        }
        std::optional<ReferencePoll> bare;
        QString bareError;
        helper.run([&] {
            bare.emplace(ReferencePoll::Kind::BareC);
            started = bare->start();
            bareError = bare->errorString();
        });
        if (!started) {
            std::fprintf(stderr, "the bare poll did not start: %s\n", qPrintable(bareError));
            helper.run([&] { bare.reset(); });
            return 1;
        }
        runEventLoopFor(kSettleMs);
        helper.run([&] { bare->beginWindow(); });
        const double before = processCpuSeconds();
        CALLGRIND_START_INSTRUMENTATION;
        runEventLoopFor(measureMs);
        CALLGRIND_STOP_INSTRUMENTATION;
        const double used = processCpuSeconds() - before;
        ReferencePoll::Window reference;
        helper.run([&] {
            reference = bare->endWindow();
            bareError = bare->errorString();
            bare.reset();
        });
        if (reference.cpuSeconds <= 0) {
            std::fprintf(stderr, "the bare poll gave no figures: %s\n", qPrintable(bareError));
            return 1;
        }
        if (countPaints) {
            std::fprintf(stderr, "%s: %d paint events in %d ms\n", kPhaseNames[phase], paintCounter.paints, measureMs);
            for (auto it = paintCounter.byName.cbegin(); it != paintCounter.byName.cend(); ++it)
                std::fprintf(stderr, "  %s %d\n", qPrintable(it.key()), it.value());
            paintCounter.byName.clear();
            const QString shots = qEnvironmentVariable("LUMK4R_BENCH_SHOTS", "/tmp");
            // What the screen shows, repainted piece by piece, against the window drawn whole.
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            shown.save(QStringLiteral("%1/page%2-screen.png").arg(shots).arg(phase));
            whole.save(QStringLiteral("%1/page%2.png").arg(shots).arg(phase));
            std::fprintf(stderr, "screen %s the whole drawing\n", shown == whole ? "equals" : "DIFFERS FROM");
            paintCounter.paints = 0;
        }
        const double seconds = measureMs / 1000.0;
        const double percent = 100.0 * used / seconds;
        const double barePercent = 100.0 * reference.cpuSeconds / seconds;
        // The basic page's share of a core offscreen is a row of its own, as it always was.
        if (phase == 0 && !onDisplay) {
            rows.push_back({QStringLiteral("program CPU, connected, basic page"), kProgramCpuGoalPercent, percent,
                            QStringLiteral("%")});
        }
        rows.push_back({QStringLiteral("program CPU / bare C poll beside it, %1").arg(QLatin1String(kPhaseNames[phase]))
                            + whereForRatio,
                        phase == kLivePlotsPhase ? kPlotsToBareGoal : kProgramToBareGoal, used / reference.cpuSeconds,
                        QStringLiteral("x"), BenchRow::Rule::AtMost, 0,
                        QStringLiteral("program %1 %, bare poll %2 %").arg(percent, 0, 'f', 3).arg(barePercent, 0, 'f', 3)});
    }
    if (stateLabel->text().isEmpty() || !window.isVisible()) {
        std::fprintf(stderr, "the gimbal was lost or the window closed during the run\n");
        return 1;
    }
    rows.push_back({QStringLiteral("program RSS after connecting") + where, kResidentGoalMiB, residentAfterConnect,
                    QStringLiteral("MiB")});
    if (onDisplay && settings.bareWindowResident > 0) {
        rows.push_back({QStringLiteral("program RSS after connecting / bare Qt window") + where,
                        kResidentToBareWindowGoal, residentAfterConnect / settings.bareWindowResident, QStringLiteral("x"),
                        BenchRow::Rule::AtMost, 0,
                        QStringLiteral("program %1 MiB, bare window %2 MiB")
                            .arg(residentAfterConnect, 0, 'f', 1)
                            .arg(settings.bareWindowResident, 0, 'f', 1)});
    }
    if (!settings.requestsOut.isEmpty() && !writeRequestSequence(window, sim, settings.requestsOut))
        return 1;
    return 0;
}
