/*
 * Converts the version byte to its text and back, so that a text written by text() yields the same
 * byte again.
 */
#include "firmwareversion.h"

#include <QRegularExpression>

namespace FirmwareVersion {

namespace {

constexpr int kDecimals = 2;
constexpr int kTenthsPerUnit = 10;

} // namespace

QString text(quint8 versionTimes10)
{
    // The division is done in double; 13 / 10 in integers would lose the tenth.
    return QString::number(versionTimes10 / double(kTenthsPerUnit), 'f', kDecimals);
}

std::optional<quint8> fromText(QStringView text)
{
    // The second decimal is always 0: the gimbal counts in tenths.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})\\.(\\d)0$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int value = match.capturedView(1).toInt() * kTenthsPerUnit + match.capturedView(2).toInt();
    // Two digits before the point allow up to 99.90, or 990: "25.50" gives 255, while "25.60"
    // gives 256 and is refused.
    if (value > 0xFF)
        return std::nullopt;
    return quint8(value);
}

} // namespace FirmwareVersion
