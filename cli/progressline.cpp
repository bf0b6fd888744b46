/*
 * Derives the byte count, rate and time left of a flash from one FlashProgress and sets them into
 * a line. bar() and plain() share these figures, and a rate of 0 leaves rate and time out of both.
 */
#include "progressline.h"

#include <cmath>

namespace ProgressLine {

qint64 bytesDone(const FlashProgress &p)
{
    // Multiplied first, as percent / 100 alone would be 0 below 100: 50% of 1001 gives 500.
    return p.imageBytes * p.percent / 100;
}

double rate(const FlashProgress &p)
{
    // Also keeps the division below from a time of zero.
    if (!p.writing || p.elapsedS <= 0)
        return 0;
    return double(bytesDone(p)) / p.elapsedS;
}

double secondsLeft(const FlashProgress &p)
{
    const double r = rate(p);
    if (r <= 0)
        return -1;
    return double(p.imageBytes - bytesDone(p)) / r;
}

QString formatRate(double bytesPerSecond)
{
    if (bytesPerSecond >= 1024 * 1024)
        return QStringLiteral("%1 MiB/s").arg(bytesPerSecond / (1024 * 1024), 0, 'f', 1);
    return QStringLiteral("%1 KiB/s").arg(bytesPerSecond / 1024, 0, 'f', 1);
}

QString formatDuration(double seconds)
{
    // Rounded up, so 0.2 s left shows 0:01 and 64.2 s shows 1:05.
    const qint64 whole = qint64(std::ceil(seconds));
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString bar(const FlashProgress &p, int portWidth)
{
    // Rounded down: 38 * 24 / 100 fills 9 cells.
    const int filled = p.percent * kBarCells / 100;
    QString line = p.port.leftJustified(portWidth) + QStringLiteral("  [")
                   + QString(filled, QLatin1Char('#')) + QString(kBarCells - filled, QLatin1Char('-'))
                   + QStringLiteral("] %1%").arg(p.percent, 3);
    if (p.imageBytes > 0)
        line += QStringLiteral("  %1/%2 B").arg(bytesDone(p)).arg(p.imageBytes);
    if (rate(p) > 0) {
        line += QStringLiteral("  ") + formatRate(rate(p));
        line += QStringLiteral("  ") + formatDuration(secondsLeft(p)) + QStringLiteral(" left");
    }
    if (!p.writing && !p.stage.isEmpty())
        line += QStringLiteral("  ") + p.stage;
    return line;
}

QString plain(const FlashProgress &p)
{
    QString line = QStringLiteral("%1: %2%").arg(p.port).arg(p.percent);
    if (p.imageBytes > 0)
        line += QStringLiteral(" %1/%2 bytes").arg(bytesDone(p)).arg(p.imageBytes);
    if (rate(p) > 0) {
        line += QStringLiteral(", ") + formatRate(rate(p));
        line += QStringLiteral(", %1 s left").arg(qRound64(secondsLeft(p)));
    }
    return line;
}

} // namespace ProgressLine
