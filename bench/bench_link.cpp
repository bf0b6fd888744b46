// The link's cost and cadence against the simulated gimbal paced at 115200 baud: the CPU time
// of this process (the link's two threads and the simulator's fixture) as a share of one core
// over 10 s connected, the same over 10 s with the link idle and no port open, and the
// intervals between requests as the gimbal received them.

#include "benchrows.h"
#include "commrt.h"
#include "gimbalsim.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kConnectedCpuGoalPercent = 0.5;
constexpr double kIdleCpuGoalPercent = 0.1;
constexpr double kIntervalToleranceMs = 0.5;
constexpr double kIntervalP99GoalMs = 3;

int runMs = 10000;

// CPU seconds used while the event loop runs for runMs.
double cpuWhileRunning(QCoreApplication &app)
{
    const double before = processCpuSeconds();
    QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    app.exec();
    return processCpuSeconds() - before;
}

double percentile(const std::vector<double> &sorted, double fraction)
{
    const size_t index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size() - 1) + 0.5));
    return sorted[index];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--seconds") == 0)
            runMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
    }
    GimbalSim sim;
    if (!sim.start({"--baud", "115200"})) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    Commrt link;
    link.setPortName(sim.portPath());
    link.start();
    const double idleCpu = cpuWhileRunning(app);
    link.connectCom();
    const long switchesBefore = voluntaryContextSwitches();
    const double cpuUsed = cpuWhileRunning(app);
    const long switches = voluntaryContextSwitches() - switchesBefore;
    link.stop();
    link.wait();

    std::vector<double> intervalsMs;
    std::vector<double> offsetsMs;
    qint64 previousUs = -1;
    int replies = 0;
    for (const QJsonObject &e : sim.trace()) {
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
    if (json) {
        printRows({{QStringLiteral("link CPU, connected"), kConnectedCpuGoalPercent, 100.0 * cpuUsed / runSeconds,
                    QStringLiteral("%")},
                   {QStringLiteral("link CPU, disconnected"), kIdleCpuGoalPercent, 100.0 * idleCpu / runSeconds,
                    QStringLiteral("%")},
                   {QStringLiteral("request interval, median"), double(Commrt::kPollIntervalMs),
                    percentile(intervalsMs, 0.5), QStringLiteral("ms"), BenchRow::Rule::Near, kIntervalToleranceMs},
                   {QStringLiteral("request interval, p99 distance from 50 ms"), kIntervalP99GoalMs,
                    percentile(offsetsMs, 0.99), QStringLiteral("ms")}},
                  true);
        return 0;
    }
    std::printf("link CPU, connected: %.3f s in %.1f s = %.2f %% of one core (goal: at most 0.5 %%)\n",
                cpuUsed, runSeconds, 100.0 * cpuUsed / runSeconds);
    std::printf("wake-ups of its threads while connected: %.1f per request\n",
                double(switches) / double(intervalsMs.size() + 1));
    std::printf("link CPU, idle with no port: %.3f s = %.2f %% of one core\n", idleCpu,
                100.0 * idleCpu / runSeconds);
    std::printf("requests: %zu, replies: %d\n", intervalsMs.size() + 1, replies);
    std::printf("request interval: median %.2f ms, p99 %.2f ms, worst %.2f ms, best %.2f ms "
                "(goal: p99 within 3 ms of %d ms)\n",
                percentile(intervalsMs, 0.5), percentile(intervalsMs, 0.99), intervalsMs.back(),
                intervalsMs.front(), Commrt::kPollIntervalMs);
    return 0;
}
