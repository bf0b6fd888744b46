#pragma once

// lumk4r-cli run once on a batch of simulated gimbals, each on a line of its own at the given baud
// rate: how long the run took, and whether it ended well with every simulator's flash holding the
// image. The benchmarks of a service bench compare a batch with one gimbal this way.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CliBatchRun {
    bool done = false;  // exit code 0, and every simulator's flash holds the image
    double wallS = 0;
};

// Runs lumk4r-cli with `arguments` and one --port per gimbal, for at most `timeoutMs`.
CliBatchRun runCliOnGimbals(int gimbals, int baud, QStringList arguments, const QByteArray &image, int timeoutMs);

// A firmware file of `imageBytes` random bytes for the simulated loader, written at `path`: its
// device word, "LK4R", then the image. Returns the image; empty when the file could not be written.
QByteArray writeRandomFirmware(const QString &path, int imageBytes);
