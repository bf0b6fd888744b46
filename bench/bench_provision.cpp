// lumk4r-cli provisioning a service bench of simulated gimbals: one gimbal, then eight at once,
// each on a line paced at 115200 baud, every one taken from its backup through the flash, the
// new firmware's answer, the restore and the save to the last comparison. The gimbals wait on
// their lines nearly all the time and each has a worker process of its own, so the eight should
// take barely longer than the one measured in the same run (goal: at most 1.05 times).
// --json prints the rows for bench_table.

#include "benchrows.h"
#include "gimbalsim.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kImageBytes = 64 * 1024;
constexpr int kBenchGimbals = 8;
constexpr int kPacedBaud = 115200;
constexpr double kGoalRatio = 1.05;
// One gimbal: the flash at the line's limit (about 6.9 s) and a second or so for the rest.
constexpr double kGoalOneGimbalS = 10;
constexpr int kRunTimeoutMs = 300000;

struct Provision {
    bool done = false;  // exit code 0, and every simulator's flash holds the image
    double wallS = 0;
};

Provision provisionAtOnce(int gimbals, const QTemporaryDir &dir, const QString &firmware, const QString &parameters,
                          const QByteArray &image)
{
    Provision provision;
    std::vector<std::unique_ptr<GimbalSim>> sims;
    QStringList arguments{"provision", "--json", "--firmware", firmware, "--parameters", parameters,
                          "--backup-dir", dir.filePath(QStringLiteral("backups-%1").arg(gimbals))};
    for (int i = 0; i < gimbals; ++i) {
        sims.push_back(std::make_unique<GimbalSim>());
        GimbalSim &sim = *sims.back();
        if (!sim.start({"--baud", QString::number(kPacedBaud), "--flash-out", sim.filePath("flashed.bin")})) {
            std::fprintf(stderr, "gimbal-sim: %s\n", qPrintable(sim.errorString()));
            return provision;
        }
        arguments << QStringLiteral("--port") << sim.portPath();
    }
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(LUMK4R_CLI), arguments);
    const bool ended = cli.waitForFinished(kRunTimeoutMs);
    provision.wallS = clock.nsecsElapsed() / 1e9;
    provision.done = ended && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
    for (const auto &sim : sims) {
        QFile flashed(sim->filePath("flashed.bin"));
        provision.done = provision.done && flashed.open(QIODevice::ReadOnly) && flashed.readAll() == image;
    }
    return provision;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    QTemporaryDir dir;
    QByteArray image(kImageBytes, Qt::Uninitialized);
    for (char &b : image)
        b = char(QRandomGenerator::global()->bounded(256));
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    QFile file(firmware);
    // The simulated loader's device word, "LK4R", then the image.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromHex("4c4b3452") + image) != image.size() + 4)
        return 1;
    file.close();

    // The parameter file: the simulated gimbal's own block, backed up from one.
    const QString parameters = dir.filePath(QStringLiteral("batch.conf"));
    {
        GimbalSim source;
        if (!source.start()) {
            std::fprintf(stderr, "gimbal-sim: %s\n", qPrintable(source.errorString()));
            return 1;
        }
        QProcess backup;
        backup.start(QStringLiteral(LUMK4R_CLI), {"backup", "--port", source.portPath(), parameters});
        if (!backup.waitForFinished(kRunTimeoutMs) || backup.exitCode() != 0)
            return 1;
    }

    const Provision one = provisionAtOnce(1, dir, firmware, parameters, image);
    const Provision many = provisionAtOnce(kBenchGimbals, dir, firmware, parameters, image);
    const double ratio = one.wallS > 0 && one.done && many.done ? many.wallS / one.wallS : 99;
    const std::vector<BenchRow> rows = {
        {QStringLiteral("provision: one gimbal, 64 KiB at 115200 baud"), kGoalOneGimbalS,
         one.done ? one.wallS : 99, QStringLiteral("s")},
        {QStringLiteral("provision: %1 gimbals at once, 64 KiB at 115200 baud").arg(kBenchGimbals), kGoalOneGimbalS * kGoalRatio,
         many.done ? many.wallS : 99, QStringLiteral("s")},
        {QStringLiteral("provision: %1 gimbals at once against one").arg(kBenchGimbals), kGoalRatio, ratio,
         QStringLiteral("x")},
    };
    printRows(rows, json);
    return one.done && many.done && ratio <= kGoalRatio ? 0 : 1;
}
