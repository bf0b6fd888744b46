// lumk4r-cli provisioning a service bench of simulated gimbals: one gimbal, then eight at once,
// each on a line paced at 115200 baud, every one taken from its backup through the flash, the
// new firmware's answer, the restore and the save to the last comparison. The gimbals wait on
// their lines nearly all the time and each has a worker process of its own, so the eight should
// take barely longer than the one measured in the same run (goal: at most 1.05 times).
// --json prints the rows for bench_table.

#include "benchrows.h"
#include "clibatch.h"
#include "gimbalsim.h"

#include <QCoreApplication>
#include <QProcess>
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

CliBatchRun provisionAtOnce(int gimbals, const QTemporaryDir &dir, const QString &firmware, const QString &parameters,
                            const QByteArray &image)
{
    const QStringList arguments{"provision", "--json", "--firmware", firmware, "--parameters", parameters,
                                "--backup-dir", dir.filePath(QStringLiteral("backups-%1").arg(gimbals))};
    return runCliOnGimbals(gimbals, kPacedBaud, arguments, image, kRunTimeoutMs);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool json = wantsJson(argc, argv);
    QTemporaryDir dir;
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    const QByteArray image = writeRandomFirmware(firmware, kImageBytes);
    if (image.isEmpty())
        return 1;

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

    const CliBatchRun one = provisionAtOnce(1, dir, firmware, parameters, image);
    const CliBatchRun many = provisionAtOnce(kBenchGimbals, dir, firmware, parameters, image);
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
