#pragma once

// The gimbal's firmware version as the user reads it wherever it appears: the Info page,
// lumk4r-cli, the backups' file names and the log. The gimbal reports ten times the version in
// one byte; it is written with two decimals, so 13 is "1.30" and 255 is "25.50".

#include <QString>
#include <QStringView>

#include <optional>

namespace FirmwareVersion {

QString text(quint8 versionTimes10);
// The byte back from a text that text() writes; none for any other text.
std::optional<quint8> fromText(QStringView text);

} // namespace FirmwareVersion
