// A whole firmware upgrade of a 64 KiB image through the simulated gimbal, paced at 115200 baud:
// the run's wall time against the time that its command and reply bytes need on the line. The
// flasher adds no delay of its own between a reply and the next command; how much time it does
// add shows in the same upgrade on an unpaced line, where only the two programs take time.

#include "gimbalsim.h"
#include "romflashlib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr int kImageBytes = 64 * 1024;
constexpr int kBaud = 115200;
constexpr double kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr double kGoalRatio = 1.03;

// Ends the event loop at the run's status 1 and notes whether the new firmware was started.
class RunWatcher : public QObject
{
public:
    bool appStarted = false;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != UpgradeEvent::kEventType)
            return QObject::event(event);
        const int status = static_cast<UpgradeEvent *>(event)->status;
        appStarted = appStarted || status == UpgradeAppStarted;
        if (status == UpgradeEnded)
            QCoreApplication::quit();
        return true;
    }
};

struct Upgrade {
    bool flashed = false;  // the simulator's flash holds the image
    double wallS = 0;
    qint64 lineBytes = 0;  // every command and reply byte
    int commands = 0;
    double simulatorS = 0;  // from each command's arrival to its reply's handing to the line
};

Upgrade flashThroughSimulator(int baud, const QByteArray &image)
{
    Upgrade upgrade;
    GimbalSim sim;
    const QString flashOut = sim.filePath(QStringLiteral("flashed.bin"));
    if (!sim.start({"--baud", QString::number(baud), "--flash-out", flashOut})) {
        std::fprintf(stderr, "gimbal-sim: %s\n", qPrintable(sim.errorString()));
        return upgrade;
    }
    const QString firmwarePath = sim.filePath(QStringLiteral("firmware.syaf2"));
    QFile firmware(firmwarePath);
    if (!firmware.open(QIODevice::WriteOnly) || firmware.write(QByteArray::fromHex("4c4b3452") + image) != image.size() + 4)
        return upgrade;
    firmware.close();

    RunWatcher watcher;
    RomflashLib lib;
    lib.init(&watcher);
    QElapsedTimer clock;
    clock.start();
    lib.start(sim.portPath(), firmwarePath);
    QCoreApplication::exec();
    upgrade.wallS = clock.nsecsElapsed() / 1e9;

    QFile flashed(flashOut);
    upgrade.flashed = watcher.appStarted && flashed.open(QIODevice::ReadOnly) && flashed.readAll() == image;
    double commandArrivedS = -1;
    for (const QJsonObject &entry : sim.trace()) {
        if (entry.value("proto") != "loader" || (entry.value("dir") != "rx" && entry.value("dir") != "tx"))
            continue;
        const double atS = entry.value("t_us").toDouble() / 1e6;
        upgrade.lineBytes += entry.value("hex").toString().size() / 2;
        if (entry.value("dir") == "rx") {
            ++upgrade.commands;
            commandArrivedS = atS;
        } else if (commandArrivedS >= 0) {
            upgrade.simulatorS += atS - commandArrivedS;
        }
    }
    return upgrade;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QByteArray image(kImageBytes, '\0');
    QRandomGenerator random(64);
    for (char &b : image)
        b = char(random.bounded(256));

    const Upgrade unpaced = flashThroughSimulator(0, image);
    const Upgrade paced = flashThroughSimulator(kBaud, image);
    if (!unpaced.flashed || !paced.flashed) {
        std::fprintf(stderr, "an upgrade did not flash the image\n");
        return 1;
    }
    const double boundS = paced.lineBytes * kBitsPerByte / kBaud;
    std::printf("64 KiB image: %d commands and their replies, %lld bytes on the line\n", paced.commands,
                paced.lineBytes);
    std::printf("unpaced line: wall time %.3f s, %.0f us per command and reply\n", unpaced.wallS,
                unpaced.wallS / unpaced.commands * 1e6);
    std::printf("%d baud: wall time %.3f s, line-time bound %.3f s, ratio %.4f (goal at most %.2f)\n", kBaud,
                paced.wallS, boundS, paced.wallS / boundS, kGoalRatio);
    const double restS = paced.wallS - boundS - paced.simulatorS;
    std::printf("  beyond the bound: the simulator's handling %.3f s (%.0f us per command), the rest "
                "(opening, the 40 ms control-line pulse, host turnaround and delivery) %.3f s "
                "(%.0f us per command)\n",
                paced.simulatorS, paced.simulatorS / paced.commands * 1e6, restS,
                restS / paced.commands * 1e6);
    return 0;
}
