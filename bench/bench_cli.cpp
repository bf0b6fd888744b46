// lumk4r-cli flashing a service bench of simulated gimbals: one gimbal, then eight at once, each
// on a line paced at 115200 baud, and the time of the eight against the time of the one. The runs
// wait on their lines nearly all the time, so the eight should take barely longer than the one
// (goal: at most 1.1 times). The same once more on unpaced lines, where only the programs take
// time, for comparison.

#include "clibatch.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kImageBytes = 64 * 1024;
constexpr int kBenchGimbals = 8;
constexpr int kPacedBaud = 115200;
constexpr double kGoalRatio = 1.1;
constexpr int kRunTimeoutMs = 300000;

CliBatchRun flashAtOnce(int gimbals, int baud, const QString &firmware, const QByteArray &image)
{
    return runCliOnGimbals(gimbals, baud, {QStringLiteral("flash"), QStringLiteral("--json"), firmware}, image,
                           kRunTimeoutMs);
}

bool compare(const char *line, int baud, const QString &firmware, const QByteArray &image, bool withGoal)
{
    const CliBatchRun one = flashAtOnce(1, baud, firmware, image);
    const CliBatchRun many = flashAtOnce(kBenchGimbals, baud, firmware, image);
    const double ratio = one.wallS > 0 ? many.wallS / one.wallS : 0;
    std::printf("%-8s one gimbal %6.2f s%s, %d at once %6.2f s%s: %.3f x", line, one.wallS,
                one.done ? "" : " (NOT FLASHED)", kBenchGimbals, many.wallS, many.done ? "" : " (NOT FLASHED)",
                ratio);
    if (withGoal)
        std::printf("  (goal <= %.2f x: %s)", kGoalRatio, ratio <= kGoalRatio ? "met" : "MISSED");
    std::printf("\n");
    return one.done && many.done && (!withGoal || ratio <= kGoalRatio);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    const QByteArray image = writeRandomFirmware(firmware, kImageBytes);
    if (image.isEmpty())
        return 1;

    std::printf("lumk4r-cli flash, %d KiB image, %d simulated gimbals against one\n", kImageBytes / 1024, kBenchGimbals);
    const bool paced = compare("paced", kPacedBaud, firmware, image, true);
    const bool unpaced = compare("unpaced", 0, firmware, image, false);
    return paced && unpaced ? 0 : 1;
}
