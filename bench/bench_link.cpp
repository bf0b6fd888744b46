// The link's cost and cadence against the simulated gimbal paced at 115200 baud: the CPU time
// of this process (the link's two threads, and the thread that owns the simulators, asleep
// meanwhile) as a share of one core over 10 s connected, the same over 10 s with the link idle
// and no port open, how often its threads woke per request while connected, and the intervals
// between requests as the gimbal received them. Those are taken over a longer connected time
// (--cadence-seconds, 30 s unless told), so that the 99th percentile is the sixth worst of some
// 600 intervals rather than the second worst of 160.
//
// Beside the link, over the same seconds and each on a simulator of its own, the least a 20 Hz
// poll can cost on this machine: in C (bench_barepoll) and on Qt's event loop (bench_qtpoll).
// The link's connected figure is given as a ratio to each, which says what the link adds
// whatever a wake-up costs on the machine at the time.
//
// The simulators and the reference polls are child processes of this one, and Qt watches each
// child's output and its end on the thread that started it. Started from the link's thread,
// they would add ten descriptors to every poll of its event loop, a cost that neither the
// program nor the reference polls have; so they are started, asked and ended on a thread of
// their own, which sleeps while the link is measured.

#include "benchrows.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "helperthread.h"
#include "referencepoll.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr double kConnectedCpuGoalPercent = 0.5;
constexpr double kIdleCpuGoalPercent = 0.1;
// A link with a thread that paces and a GUI thread that owns the port wakes three times per
// request where the bare poll in C wakes twice: the pacing thread, the hand-over of the request
// and the whole reply.
constexpr double kWakeupsPerRequestGoal = 3;
constexpr double kConnectedToBareCGoal = 3;
constexpr double kConnectedToBareQtGoal = 1.3;
// After a connect, the first exchange is read piece by piece and the parameters are read.
constexpr int kSettleMs = 1000;
// How long past its time the window waits for a telemetry to end it before it gives up.
constexpr int kWindowEndTimeoutMs = 5000;
constexpr double kIntervalToleranceMs = 0.5;
constexpr double kIntervalP99GoalMs = 3;

int runMs = 10000;
int cadenceMs = 30000;

// CPU seconds used while the event loop runs for `ms`.
double cpuWhileRunning(QCoreApplication &app, int ms)
{
    const double before = processCpuSeconds();
    QTimer::singleShot(ms, &app, &QCoreApplication::quit);
    app.exec();
    return processCpuSeconds() - before;
}

// The requests the simulator has received so far.
int requestsReceived(const GimbalSim &sim)
{
    int requests = 0;
    for (const QJsonObject &e : sim.trace()) {
        if (e.value("proto").toString() == QLatin1String("gimbal") && e.value("dir").toString() == QLatin1String("rx"))
            ++requests;
    }
    return requests;
}

// The link's simulator and the two reference polls, each on a simulator of its own.
struct Helpers {
    GimbalSim sim;
    ReferencePoll bareC{ReferencePoll::Kind::BareC};
    ReferencePoll bareQt{ReferencePoll::Kind::BareQt};
};

double percentile(const std::vector<double> &sorted, double fraction)
{
    const size_t index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

} // namespace

int measure(QCoreApplication &app, HelperThread &thread, Helpers &helpers, bool json);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--seconds") == 0)
            runMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
        if (qstrcmp(argv[i], "--cadence-seconds") == 0)
            cadenceMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
    }
    HelperThread thread;
    std::optional<Helpers> helpers;
    thread.run([&] { helpers.emplace(); });
    const int status = measure(app, thread, *helpers, json);
    thread.run([&] { helpers.reset(); });
    return status;
}

int measure(QCoreApplication &app, HelperThread &thread, Helpers &helpers, bool json)
{
    GimbalSim &sim = helpers.sim;
    ReferencePoll &bareC = helpers.bareC;
    ReferencePoll &bareQt = helpers.bareQt;
    bool started = false;
    thread.run([&] { started = sim.start({"--baud", "115200"}); });
    if (!started) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    for (ReferencePoll *reference : {&bareC, &bareQt}) {
        thread.run([&] { started = reference->start(); });
        if (!started) {
            std::fprintf(stderr, "the reference poll did not start: %s\n", qPrintable(reference->errorString()));
            return 1;
        }
    }

    Commrt link;
    link.setPortName(sim.portPath());
    link.start();
    const double idleCpu = cpuWhileRunning(app, runMs);
    link.connectCom();
    cpuWhileRunning(app, kSettleMs);
    int requestsBefore = 0;
    thread.run([&] {
        requestsBefore = requestsReceived(sim);
        bareC.beginWindow();
        bareQt.beginWindow();
    });
    // The window ends at the first telemetry after its time, on a turn of the event loop the
    // link woke for anyway, so that the count holds the link's wake-ups and no timer's of ours.
    QElapsedTimer window;
    const QMetaObject::Connection endAtReply = QObject::connect(&link, &Commrt::telemetryChanged, &app, [&] {
        if (window.isValid() && window.elapsed() >= runMs)
            app.quit();
    });
    // A gimbal that stops answering ends the window too, as a failure, rather than never.
    bool gaveUp = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &app, [&] {
        gaveUp = true;
        app.quit();
    });
    giveUp.start(runMs + kWindowEndTimeoutMs);
    const long switchesBefore = voluntaryContextSwitches();
    const double cpuBefore = processCpuSeconds();
    window.start();
    app.exec();
    giveUp.stop();
    const double cpuUsed = processCpuSeconds() - cpuBefore;
    const long switches = voluntaryContextSwitches() - switchesBefore;
    const double windowSeconds = double(window.elapsed()) / 1000.0;
    QObject::disconnect(endAtReply);
    ReferencePoll::Window bareCWindow;
    ReferencePoll::Window bareQtWindow;
    int windowRequests = 0;
    thread.run([&] {
        bareCWindow = bareC.endWindow();
        bareQtWindow = bareQt.endWindow();
        windowRequests = requestsReceived(sim) - requestsBefore;
    });
    // More requests for the cadence; the CPU figures are taken above.
    cpuWhileRunning(app, std::max(0, cadenceMs - runMs - kSettleMs));
    link.stop();
    link.wait();
    for (const ReferencePoll::Window &window : {bareCWindow, bareQtWindow}) {
        if (window.cpuSeconds <= 0 || window.replies < runMs / Commrt::kPollIntervalMs / 2) {
            std::fprintf(stderr, "a reference poll got %d replies: %s %s\n", window.replies,
                         qPrintable(bareC.errorString()), qPrintable(bareQt.errorString()));
            return 1;
        }
    }
    if (gaveUp) {
        std::fprintf(stderr, "no telemetry ended the measured window: the gimbal stopped answering\n");
        return 1;
    }
    if (windowRequests <= 0) {
        std::fprintf(stderr, "no requests reached the simulator while measured\n");
        return 1;
    }

    std::vector<double> intervalsMs;
    std::vector<double> offsetsMs;
    qint64 previousUs = -1;
    int replies = 0;
    QList<QJsonObject> trace;
    thread.run([&] { trace = sim.trace(); });
    for (const QJsonObject &e : trace) {
        const QString dir = e.value("dir").toString();
        if (e.value("proto").toString() != "gimbal")
            continue;
        if (dir == "tx")
            ++replies;
        if (dir != "rx")
            continue;
        const qint64 us = qint64(e.value("t_us").toDouble());
        if (previousUs >= 0) {
            intervalsMs.push_back(double(us - previousUs) / 1000.0);
            offsetsMs.push_back(std::fabs(intervalsMs.back() - Commrt::kPollIntervalMs));
        }
        previousUs = us;
    }
    if (intervalsMs.empty()) {
        std::fprintf(stderr, "no requests reached the simulator\n");
        return 1;
    }
    std::sort(intervalsMs.begin(), intervalsMs.end());
    std::sort(offsetsMs.begin(), offsetsMs.end());

    const double runSeconds = runMs / 1000.0;
    const auto percentOfCore = [windowSeconds](double cpu) { return 100.0 * cpu / windowSeconds; };
    const double linkPercent = percentOfCore(cpuUsed);
    const double wakeupsPerRequest = double(switches) / double(windowRequests);
    const auto perRequest = [](const ReferencePoll::Window &w) { return double(w.wakeups) / double(w.replies); };
    const auto against = [&](const ReferencePoll::Window &w) {
        return QStringLiteral("link %1 %, reference %2 %").arg(linkPercent, 0, 'f', 3).arg(percentOfCore(w.cpuSeconds), 0, 'f', 3);
    };
    const std::vector<BenchRow> rows = {
        {QStringLiteral("link CPU, connected"), kConnectedCpuGoalPercent, linkPercent, QStringLiteral("%")},
        {QStringLiteral("link CPU, connected / bare C poll beside it"), kConnectedToBareCGoal,
         cpuUsed / bareCWindow.cpuSeconds, QStringLiteral("x"), BenchRow::Rule::AtMost, 0, against(bareCWindow)},
        {QStringLiteral("link CPU, connected / bare Qt poll beside it"), kConnectedToBareQtGoal,
         cpuUsed / bareQtWindow.cpuSeconds, QStringLiteral("x"), BenchRow::Rule::AtMost, 0, against(bareQtWindow)},
        {QStringLiteral("link wake-ups of its threads per request"), kWakeupsPerRequestGoal, wakeupsPerRequest,
         QStringLiteral("/req"), BenchRow::Rule::AtMost, 0,
         QStringLiteral("%1 requests; bare C poll %2, bare Qt poll %3 per request")
             .arg(windowRequests)
             .arg(perRequest(bareCWindow), 0, 'f', 2)
             .arg(perRequest(bareQtWindow), 0, 'f', 2)},
        {QStringLiteral("link CPU, disconnected"), kIdleCpuGoalPercent, 100.0 * idleCpu / runSeconds, QStringLiteral("%")},
        {QStringLiteral("request interval, median"), double(Commrt::kPollIntervalMs), percentile(intervalsMs, 0.5),
         QStringLiteral("ms"), BenchRow::Rule::Near, kIntervalToleranceMs},
        {QStringLiteral("request interval, p99 distance from 50 ms"), kIntervalP99GoalMs, percentile(offsetsMs, 0.99),
         QStringLiteral("ms")}};
    printRows(rows, json);
    if (!json) {
        std::printf("requests: %zu, replies: %d; request interval: median %.2f ms, p99 %.2f ms, worst %.2f ms, "
                    "best %.2f ms\n",
                    intervalsMs.size() + 1, replies, percentile(intervalsMs, 0.5), percentile(intervalsMs, 0.99),
                    intervalsMs.back(), intervalsMs.front());
    }
    return 0;
}
