/*
 * Starts the simulators, times one run of the command line program against all of them, then
 * compares each simulator's flash file with the image. The image is what the firmware writer below
 * returned when it wrote the file.
 */
#include "clibatch.h"

#include "gimbalsim.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>
#include <vector>

CliBatchRun runCliOnGimbals(int gimbals, int baud, QStringList arguments, const QByteArray &image, int timeoutMs)
{
    CliBatchRun run;
    // Held by pointer, so a simulator stays where it is as the vector grows; all of them live
    // until the flash files have been read.
    std::vector<std::unique_ptr<GimbalSim>> sims;
    for (int i = 0; i < gimbals; ++i) {
        sims.push_back(std::make_unique<GimbalSim>());
        GimbalSim &sim = *sims.back();
        if (!sim.start({"--baud", QString::number(baud), "--flash-out", sim.filePath("flashed.bin")})) {
            std::fprintf(stderr, "gimbal-sim: %s\n", qPrintable(sim.errorString()));
            return run;
        }
        arguments << QStringLiteral("--port") << sim.portPath();
    }
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(LUMK4R_CLI), arguments);
    // False on a timeout too, and then wallS holds roughly the time limit.
    const bool ended = cli.waitForFinished(timeoutMs);
    run.wallS = clock.nsecsElapsed() / 1e9;
    run.done = ended && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
    for (const auto &sim : sims) {
        QFile flashed(sim->filePath("flashed.bin"));
        run.done = run.done && flashed.open(QIODevice::ReadOnly) && flashed.readAll() == image;
    }
    return run;
}

QByteArray writeRandomFirmware(const QString &path, int imageBytes)
{
    QByteArray image(imageBytes, Qt::Uninitialized);
    for (char &b : image)
        b = char(QRandomGenerator::global()->bounded(256));
    QFile file(path);
    const QByteArray deviceWord = GimbalSim::defaultDeviceWord();
    // The device word goes into the file but not into the returned image.
    if (!file.open(QIODevice::WriteOnly) || file.write(deviceWord + image) != image.size() + deviceWord.size())
        return {};
    return image;
}
