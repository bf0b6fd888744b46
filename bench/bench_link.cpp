// The link's cost and cadence against the simulated gimbal paced at 115200 baud: the CPU time
// of this process (the link's two threads and the simulator's fixture) as a share of one core
// over 10 s connected, the same over 10 s with the link idle and no port open, and the
// intervals between requests as the gimbal received them. Those are taken over a longer
// connected time (--cadence-seconds, 30 s unless told), so that the 99th percentile is the
// sixth worst of some 600 intervals rather than the second worst of 160.
//
// Beside them, on a second simulator in the same run, the least a 20 Hz poll can cost on this
// machine: one thread, one timer, a 64-byte request written straight to the line and a wake-up
// per whole reply. The link's connected figure is also given as a ratio to that one, which
// says what the link adds whatever a wake-up costs on the machine.

#include "benchrows.h"
#include "commrt.h"
#include "gimbalsim.h"

#include "requestframe.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kConnectedCpuGoalPercent = 0.5;
constexpr double kIdleCpuGoalPercent = 0.1;
// A link with a thread that paces and a GUI thread that owns the port wakes three times per
// request where the bare poll wakes twice; it should cost no more than those wake-ups.
constexpr double kConnectedToBareGoal = 1.5;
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

// The bare poll: requests for the telemetry every 50 ms, replies read once whole. Returns the
// CPU seconds it used over `ms`, or a negative figure when the line would not open.
double barePollCpu(QCoreApplication &app, const QString &portPath, int ms, int *replies)
{
    const int fd = ::open(portPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios line {};
    ::tcgetattr(fd, &line);
    ::cfmakeraw(&line);
    ::cfsetspeed(&line, B115200);
    line.c_cc[VMIN] = kFrameSize;
    line.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &line);
    const LinkFrame request = buildRequestFrame(0, 33, GimbalParam{});
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (::write(fd, request.data(), request.size()) != ssize_t(request.size()))
            std::fprintf(stderr, "bare poll: short write\n");
    });
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    qint64 received = 0;
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char bytes[512];
        ssize_t n = 0;
        while ((n = ::read(fd, bytes, sizeof bytes)) > 0)
            received += n;
    });
    poll.start();
    // A second to settle, as the link had.
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    const qint64 receivedBefore = received;
    const double cpu = cpuWhileRunning(app, ms);
    *replies = int((received - receivedBefore) / kFrameSize);
    poll.stop();
    readable.setEnabled(false);
    ::close(fd);
    return cpu;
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
        if (qstrcmp(argv[i], "--cadence-seconds") == 0)
            cadenceMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
    }
    GimbalSim sim;
    if (!sim.start({"--baud", "115200"})) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }

    GimbalSim referenceSim;
    if (!referenceSim.start({"--baud", "115200"})) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(referenceSim.errorString()));
        return 1;
    }

    Commrt link;
    link.setPortName(sim.portPath());
    link.start();
    const double idleCpu = cpuWhileRunning(app, runMs);
    link.connectCom();
    const long switchesBefore = voluntaryContextSwitches();
    const double cpuUsed = cpuWhileRunning(app, runMs);
    const long switches = voluntaryContextSwitches() - switchesBefore;
    // More requests for the cadence; the CPU figures are taken above.
    cpuWhileRunning(app, std::max(0, cadenceMs - runMs));
    link.stop();
    link.wait();
    int bareReplies = 0;
    const double bareCpu = barePollCpu(app, referenceSim.portPath(), runMs, &bareReplies);
    if (bareCpu < 0 || bareReplies < runMs / Commrt::kPollIntervalMs / 2) {
        std::fprintf(stderr, "the bare poll got %d replies\n", bareReplies);
        return 1;
    }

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
                   {QStringLiteral("link CPU, connected / bare 20 Hz poll"), kConnectedToBareGoal,
                    cpuUsed / bareCpu, QStringLiteral("x")},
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
    std::printf("bare 20 Hz poll on the same machine: %.3f s = %.2f %% of one core, %d replies; link / bare = %.2f\n",
                bareCpu, 100.0 * bareCpu / runSeconds, bareReplies, cpuUsed / bareCpu);
    std::printf("link CPU, idle with no port: %.3f s = %.2f %% of one core\n", idleCpu,
                100.0 * idleCpu / runSeconds);
    std::printf("requests: %zu, replies: %d\n", intervalsMs.size() + 1, replies);
    std::printf("request interval: median %.2f ms, p99 %.2f ms, worst %.2f ms, best %.2f ms "
                "(goal: p99 within 3 ms of %d ms)\n",
                percentile(intervalsMs, 0.5), percentile(intervalsMs, 0.99), intervalsMs.back(),
                intervalsMs.front(), Commrt::kPollIntervalMs);
    return 0;
}
