/*
 * Judges a file by its presence, readability and size alone, stopping at the first problem; the
 * contents are not read.
 */
#include "firmwarefile.h"

#include <QFile>
#include <QFileInfo>

namespace FirmwareFile {

Problem check(const QString &path)
{
    Problem problem;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        problem.kind = Problem::Missing;
        return problem;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem.kind = Problem::Unreadable;
        problem.reason = file.errorString();
        return problem;
    }
    problem.bytes = file.size();
    const qint64 image = problem.bytes - kHeaderWordBytes;
    // Sizes in bytes: 4 leaves no image, 36 leaves 32 and passes, 30 leaves 26, which is not whole
    // units.
    if (image <= 0)
        problem.kind = Problem::NoImage;
    else if (image % kImageUnitBytes != 0 || image > kLargestImageBytes)
        problem.kind = Problem::BrokenImage;
    return problem;
}

} // namespace FirmwareFile
