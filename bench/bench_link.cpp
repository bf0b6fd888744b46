// The link's cost and cadence against the simulated gimbal paced at 115200 baud: the CPU time
// of this process (the link's two threads and the simulator's fixture) as a share of one core
// over 10 s connected, the same over 10 s with the link idle and no port open, and the
// intervals between requests as the gimbal received them.

#include "commrt.h"
#include "gimbalsim.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRunMs = 10000;

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU seconds used while the event loop runs for kRunMs.
double cpuWhileRunning(QCoreApplication &app)
{
    const double before = cpuSeconds();
    QTimer::singleShot(kRunMs, &app, &QCoreApplication::quit);
    app.exec();
    return cpuSeconds() - before;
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
    const double cpuUsed = cpuWhileRunning(app);
    link.stop();
    link.wait();

    std::vector<double> intervalsMs;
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
        if (previousUs >= 0)
            intervalsMs.push_back(double(us - previousUs) / 1000.0);
        previousUs = us;
    }
    if (intervalsMs.empty()) {
        std::fprintf(stderr, "no requests reached the simulator\n");
        return 1;
    }
    std::sort(intervalsMs.begin(), intervalsMs.end());

    const double runSeconds = kRunMs / 1000.0;
    std::printf("link CPU, connected: %.3f s in %.1f s = %.2f %% of one core (goal: at most 0.5 %%)\n",
                cpuUsed, runSeconds, 100.0 * cpuUsed / runSeconds);
    std::printf("link CPU, idle with no port: %.3f s = %.2f %% of one core\n", idleCpu,
                100.0 * idleCpu / runSeconds);
    std::printf("requests: %zu, replies: %d\n", intervalsMs.size() + 1, replies);
    std::printf("request interval: median %.2f ms, p99 %.2f ms, worst %.2f ms, best %.2f ms "
                "(goal: p99 within 3 ms of %d ms)\n",
                percentile(intervalsMs, 0.5), percentile(intervalsMs, 0.99), intervalsMs.back(),
                intervalsMs.front(), Commrt::kPollIntervalMs);
    return 0;
}
