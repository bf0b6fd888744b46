// The live plots' cost: this process's CPU time as a share of one core with the link connected
// to the simulated gimbal paced at 115200 baud, first with the plots window hidden (while it
// fills its 30 s of history), then shown, then shown while recording to a file. Run it under a
// real display (xvfb-run) or QT_QPA_PLATFORM=offscreen; the charts are painted either way, and
// the paint count says so.
//
// Options: --fill-ms N fills the history for N ms instead of 30 s, for a quick look (the history
// is then not full); --screenshot FILE saves a picture of the window as it was shown; --json
// prints the shown figure as a row for bench_table and leaves out the recording. Under
// valgrind --tool=callgrind --instr-atstart=no, only the window shown is counted.

#include "benchrows.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "liveplotswindow.h"
#include "plotchart.h"

#include <QApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

constexpr int kFillMs = 30000;
constexpr int kMeasureMs = 10000;
constexpr int kConnectTimeoutMs = 5000;
constexpr double kShownCpuGoalPercent = 2.0;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A loop of its own: the application's quit() would close the window.
double cpuWhileRunning(int ms)
{
    const double before = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds() - before;
}

// Counts the paints of the charts' curves.
class PaintCounter : public QObject
{
public:
    qint64 paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void report(const char *what, double cpu, int ms)
{
    std::printf("%-40s %.3f s CPU in %.1f s = %.2f %% of one core\n", what, cpu, ms / 1000.0,
                100.0 * cpu / (ms / 1000.0));
}

// The value after an option, or an empty string.
QString optionValue(const QStringList &args, const QString &option)
{
    const qsizetype at = args.indexOf(option);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString fillText = optionValue(args, QStringLiteral("--fill-ms"));
    const int fillMs = fillText.isEmpty() ? kFillMs : fillText.toInt();
    const QString screenshot = optionValue(args, QStringLiteral("--screenshot"));

    GimbalSim sim;
    if (!sim.start({"--baud", "115200"})) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    Commrt link;
    link.setPortName(sim.portPath());
    link.start();
    link.connectCom();
    QSignalSpy telemetry(&link, &Commrt::telemetryChanged);
    if (!telemetry.wait(kConnectTimeoutMs)) {
        std::fprintf(stderr, "the simulated gimbal sent no telemetry\n");
        return 1;
    }

    LivePlotsWindow window(&link);
    PaintCounter counter;
    for (int i = 0; i < 3; ++i)
        window.chart(i)->curvesWidget()->installEventFilter(&counter);

    const double hidden = cpuWhileRunning(fillMs);
    window.show();
    const qint64 refreshesBefore = window.refreshCount();
    const qint64 paintsBefore = counter.paints;
    CALLGRIND_START_INSTRUMENTATION;
    const double shown = cpuWhileRunning(kMeasureMs);
    CALLGRIND_STOP_INSTRUMENTATION;
    const qint64 refreshes = window.refreshCount() - refreshesBefore;
    if (!screenshot.isEmpty())
        window.grab().save(screenshot);
    const qint64 paints = counter.paints - paintsBefore;
    const double shownPercent = 100.0 * shown / (kMeasureMs / 1000.0);
    if (json) {
        link.stop();
        link.wait();
        printRows({{QStringLiteral("live plots CPU, connected, plots shown"), kShownCpuGoalPercent, shownPercent,
                    QStringLiteral("%")}},
                  true);
        return 0;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("bench.csv");
    window.setFileChooser([&](QWidget *) { return path; });
    window.setMessenger([](QWidget *, const QString &, const QString &text) {
        std::fprintf(stderr, "recording: %s\n", qPrintable(text));
    });
    window.onRecord();
    const qint64 recordingRefreshesBefore = window.refreshCount();
    const double recording = cpuWhileRunning(kMeasureMs);
    const qint64 recordingRefreshes = window.refreshCount() - recordingRefreshesBefore;
    window.onRecord();

    link.stop();
    link.wait();

    std::printf("platform: %s, window %dx%d, %zu samples per curve\n",
                qPrintable(QGuiApplication::platformName()), window.width(), window.height(),
                window.history().samples().size());
    report("link, plots window hidden:", hidden, fillMs);
    report("link, plots shown (goal: at most 2 %):", shown, kMeasureMs);
    report("link, plots shown, recording:", recording, kMeasureMs);
    std::printf("chart refreshes while shown: %lld (%.1f per s), chart paints: %lld\n",
                static_cast<long long>(refreshes), refreshes / (kMeasureMs / 1000.0),
                static_cast<long long>(paints));
    std::printf("chart refreshes while recording: %lld\n", static_cast<long long>(recordingRefreshes));
    return 0;
}
