// The port list's watch: what it costs while nothing happens, and how soon the list follows a
// plug. The link is started and disconnected, its list the system's ports and LUMK4R_PORTS, and
// the watch runs as the program's does (udev's events, LUMK4R_PORTS' folder). Idle: the CPU
// time of this process and its wake-ups over 10 s (--seconds). Then a link to a simulated
// gimbal's pseudo-terminal is made and removed in the watched folder 20 times (--plugs): the
// time from each to the link's new port list.

#include "benchrows.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "portnaming.h"
#include "portsource.h"
#include "portwatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kIdleCpuGoalPercent = 0.01;
// No timer of its own: the one wake-up of a run is the benchmark's, which ends it.
constexpr double kIdleWakeupsGoalPerSecond = 0.2;
constexpr double kPlugToListGoalMs = 500;
constexpr int kListWaitMs = 5000;

int runMs = 10000;
int plugs = 20;

// Runs the event loop until the link passes on a list that holds `path` (or not), or
// kListWaitMs. Returns the milliseconds it took, or a negative figure.
double msUntilListed(QCoreApplication &app, Commrt &link, const QString &path, bool listed,
                     const std::function<void()> &change)
{
    QElapsedTimer clock;
    double tookMs = -1;
    const QMetaObject::Connection seen = QObject::connect(&link, &Commrt::updatePortNames, &app,
        [&](const QStringList &names) {
            if (names.contains(path) == listed && tookMs < 0) {
                tookMs = double(clock.nsecsElapsed()) / 1e6;
                app.quit();
            }
        });
    QTimer::singleShot(kListWaitMs, &app, &QCoreApplication::quit);
    clock.start();
    change();
    app.exec();
    QObject::disconnect(seen);
    return tookMs;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--seconds") == 0)
            runMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
        if (qstrcmp(argv[i], "--plugs") == 0)
            plugs = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    GimbalSim sim;
    if (!sim.start()) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gimbal"));
    const QString pty = QFileInfo(sim.portPath()).canonicalFilePath();
    qputenv(PortNaming::kExtraPortsVariable, path.toUtf8());

    Commrt link;
    link.start();
    PortWatch watch(PortSources::extraPaths());
    QObject::connect(&watch, &PortWatch::changed, &link, &Commrt::refreshDevices);
    link.availablePortNames();

    // Idle: nothing plugged, nothing connected.
    const double cpuBefore = processCpuSeconds();
    const long wakeupsBefore = voluntaryContextSwitches();
    QTimer::singleShot(runMs, &app, &QCoreApplication::quit);
    app.exec();
    const double idleCpu = processCpuSeconds() - cpuBefore;
    const long idleWakeups = voluntaryContextSwitches() - wakeupsBefore;

    std::vector<double> plugMs;
    std::vector<double> unplugMs;
    for (int i = 0; i < plugs; ++i) {
        plugMs.push_back(msUntilListed(app, link, path, true, [&] { QFile::link(pty, path); }));
        unplugMs.push_back(msUntilListed(app, link, path, false, [&] { QFile::remove(path); }));
        if (plugMs.back() < 0 || unplugMs.back() < 0) {
            std::fprintf(stderr, "the port list did not follow plug %d within %d ms\n", i + 1, kListWaitMs);
            return 1;
        }
    }
    link.stop();
    link.wait();
    std::sort(plugMs.begin(), plugMs.end());
    std::sort(unplugMs.begin(), unplugMs.end());

    const double runSeconds = runMs / 1000.0;
    const double idlePercent = 100.0 * idleCpu / runSeconds;
    const double wakeupsPerSecond = double(idleWakeups) / runSeconds;
    if (json) {
        printRows({{QStringLiteral("port watch CPU, idle and disconnected"), kIdleCpuGoalPercent, idlePercent,
                    QStringLiteral("%")},
                   {QStringLiteral("port watch wake-ups, idle and disconnected"), kIdleWakeupsGoalPerSecond,
                    wakeupsPerSecond, QStringLiteral("/s")},
                   {QStringLiteral("port list, plug to list, worst"), kPlugToListGoalMs, plugMs.back(),
                    QStringLiteral("ms")},
                   {QStringLiteral("port list, unplug to list, worst"), kPlugToListGoalMs, unplugMs.back(),
                    QStringLiteral("ms")}},
                  true);
        return 0;
    }
    std::printf("port watch, idle and disconnected: %.4f s CPU in %.1f s = %.4f %% of one core (goal: at most %g %%), "
                "%ld wake-ups\n",
                idleCpu, runSeconds, idlePercent, kIdleCpuGoalPercent, idleWakeups);
    std::printf("plug to list: median %.2f ms, worst %.2f ms; unplug to list: median %.2f ms, worst %.2f ms "
                "(%d plugs; goal: at most %g ms)\n",
                plugMs[plugMs.size() / 2], plugMs.back(), unplugMs[unplugMs.size() / 2], unplugMs.back(), plugs,
                kPlugToListGoalMs);
    return 0;
}
