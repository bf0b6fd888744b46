// A whole firmware upgrade of a 64 KiB image through the simulated gimbal, paced at 115200 baud:
// the run's wall time against the time that its command and reply bytes need on the line, and
// against a bare stop-and-wait client of the same loader, written here with plain system calls,
// flashing the same image through the same simulator in the same run. The flasher adds no delay
// of its own between a reply and the next command; how much time it does add shows in the same
// upgrade on an unpaced line, where only the two programs take time.

#include "benchrows.h"
#include "gimbalsim.h"
#include "loadercommand.h"
#include "loaderframe.h"
#include "loaderreply.h"
#include "rawtty.h"
#include "romflashentrytag.h"
#include "romflashlib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kImageBytes = 64 * 1024;
constexpr int kBaud = 115200;
constexpr double kBitsPerByte = 10;  // start bit, 8 data bits, stop bit
constexpr double kBoundGoalRatio = 1.03;
constexpr double kBareGoalRatio = 1.01;
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
// The flasher holds each level of the control lines this long before its first command; the
// bare client waits as long, so that both do the same on the line.
constexpr unsigned long kControlLinePulseMs = 2 * 20;
constexpr int kEnterRepeatMs = 20;
constexpr int kReplyWaitMs = 1000;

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
    double simulatorS = 0;  // from each command's arrival to its reply's making
};

// The simulator with the firmware file and where its flash is written.
struct Bench {
    GimbalSim sim;
    QString flashOut;
    QString firmwarePath;

    bool start(int baud, const QByteArray &image)
    {
        flashOut = sim.filePath(QStringLiteral("flashed.bin"));
        if (!sim.start({"--baud", QString::number(baud), "--flash-out", flashOut})) {
            std::fprintf(stderr, "gimbal-sim: %s\n", qPrintable(sim.errorString()));
            return false;
        }
        firmwarePath = sim.filePath(QStringLiteral("firmware.syaf2"));
        QFile firmware(firmwarePath);
        return firmware.open(QIODevice::WriteOnly) && firmware.write(kHeaderWord + image) == image.size() + 4;
    }

    bool flashHolds(const QByteArray &image)
    {
        QFile flashed(flashOut);
        const bool holds = flashed.open(QIODevice::ReadOnly) && flashed.readAll() == image;
        flashed.close();
        QFile::remove(flashOut);
        return holds;
    }

    // The loader's traffic from trace entry `from` on.
    void countLine(qsizetype from, Upgrade &upgrade)
    {
        double commandArrivedS = -1;
        const QList<QJsonObject> trace = sim.trace();
        for (qsizetype i = from; i < trace.size(); ++i) {
            const QJsonObject &entry = trace[i];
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
    }
};

Upgrade flashWithLibrary(Bench &bench, const QByteArray &image)
{
    Upgrade upgrade;
    const qsizetype traceFrom = bench.sim.trace().size();
    RunWatcher watcher;
    RomflashLib lib;
    lib.init(&watcher);
    QElapsedTimer clock;
    clock.start();
    lib.start(bench.sim.portPath(), bench.firmwarePath);
    QCoreApplication::exec();
    upgrade.wallS = clock.nsecsElapsed() / 1e9;
    upgrade.flashed = watcher.appStarted && bench.flashHolds(image);
    bench.countLine(traceFrom, upgrade);
    return upgrade;
}

// Stop and wait at its barest: a command, its reply, the next command.
Upgrade flashWithBareClient(Bench &bench, const QByteArray &image)
{
    using namespace romflash;
    Upgrade upgrade;
    const qsizetype traceFrom = bench.sim.trace().size();
    QElapsedTimer clock;
    clock.start();
    RawTty tty;
    if (!tty.open(bench.sim.portPath()))
        return upgrade;
    QThread::msleep(kControlLinePulseMs);
    DecodedReply reply;
    const auto exchange = [&](const QByteArray &data, int waitMs) {
        do {
            tty.write(encodeLoaderFrame(reinterpret_cast<const unsigned char *>(data.constData()),
                                        static_cast<unsigned char>(data.size())));
            reply = decodeLoaderReply(tty.read(kLoaderReplyBytes, waitMs));
        } while (reply.status == ReplyNoReply || reply.status == ReplyNoIntactFrame
                 || reply.status == ReplyBadCommandCrc);
        return reply.status;
    };
    const QByteArray entryTag(kRomflashEntryTag, kRomflashEntryTagLength);
    bool ok = exchange(enterCommand(entryTag, kHeaderWord), kEnterRepeatMs) == ReplyEntered
        && exchange(checkCommand(image.left(kLoaderBlockBytes)), kReplyWaitMs) == ReplyChecked
        && exchange(eraseFlashCommand(quint32(image.size())), kReplyWaitMs) == ReplyErased;
    for (int offset = 0; ok && offset < image.size(); offset += kLoaderBlockBytes)
        ok = exchange(loadDataCommand(quint32(offset), image.mid(offset, kLoaderBlockBytes)), kReplyWaitMs)
            == ReplyBlockTaken;
    ok = ok && exchange(appHeadCommand(), kReplyWaitMs) == ReplyAppHeadWritten
        && exchange(goToAppCommand(), kReplyWaitMs) == ReplyAppStarted;
    tty.close();
    upgrade.wallS = clock.nsecsElapsed() / 1e9;
    // The simulator writes its flash when it has handled GoToApp, just before its reply.
    upgrade.flashed = ok && bench.flashHolds(image);
    bench.countLine(traceFrom, upgrade);
    return upgrade;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    QByteArray image(kImageBytes, '\0');
    QRandomGenerator random(64);
    for (char &b : image)
        b = char(random.bounded(256));

    Bench unpacedBench;
    Bench pacedBench;
    if (!unpacedBench.start(0, image) || !pacedBench.start(kBaud, image))
        return 1;
    const Upgrade unpaced = flashWithLibrary(unpacedBench, image);
    // The reference before and after the flasher, so that a drift of the machine's load during
    // the run weighs on both alike.
    const Upgrade bareBefore = flashWithBareClient(pacedBench, image);
    const Upgrade paced = flashWithLibrary(pacedBench, image);
    const Upgrade bareAfter = flashWithBareClient(pacedBench, image);
    if (!unpaced.flashed || !paced.flashed || !bareBefore.flashed || !bareAfter.flashed) {
        std::fprintf(stderr, "an upgrade did not flash the image\n");
        return 1;
    }
    const double boundS = paced.lineBytes * kBitsPerByte / kBaud;
    const double bareS = (bareBefore.wallS + bareAfter.wallS) / 2;
    if (json) {
        printRows({{QStringLiteral("64 KiB upgrade at 115200 baud / line-time bound"), kBoundGoalRatio,
                    paced.wallS / boundS, QStringLiteral("x")},
                   {QStringLiteral("64 KiB upgrade at 115200 baud / bare client"), kBareGoalRatio, paced.wallS / bareS,
                    QStringLiteral("x")}},
                  true);
        return 0;
    }
    std::printf("64 KiB image: %d commands and their replies, %lld bytes on the line\n", paced.commands,
                paced.lineBytes);
    std::printf("unpaced line: wall time %.3f s, %.0f us per command and reply\n", unpaced.wallS,
                unpaced.wallS / unpaced.commands * 1e6);
    std::printf("%d baud: wall time %.3f s, line-time bound %.3f s, ratio %.4f (goal at most %.2f)\n", kBaud,
                paced.wallS, boundS, paced.wallS / boundS, kBoundGoalRatio);
    std::printf("bare stop-and-wait client: %.3f s and %.3f s, the flasher takes %.4f times as long (goal at most "
                "%.2f)\n",
                bareBefore.wallS, bareAfter.wallS, paced.wallS / bareS, kBareGoalRatio);
    // The simulator's replies start on the line when their command was through, so its own
    // handling overlaps their line time instead of adding to the run.
    const double beyondS = paced.wallS - boundS;
    std::printf("  beyond the bound: %.3f s (%.0f us per command): opening, the 40 ms control-line pulse, "
                "host turnaround and delivery through the pseudo-terminal; the simulator's own handling, "
                "%.0f us per command, is hidden in each reply's line time\n",
                beyondS, beyondS / paced.commands * 1e6, paced.simulatorS / paced.commands * 1e6);
    return 0;
}
