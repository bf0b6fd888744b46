#pragma once

// The file readers take paths, so each input becomes a file, always under the same names in
// one temporary folder that goes when the fuzzer ends. The settings class keeps what it parsed
// of a path for the next object on it and rereads the file only when its size or time stamp
// has changed, which two inputs of one size written in the same millisecond would defeat; so
// after each input the files are removed and the settings class made to let go of them.

#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzFiles {

// The path of `name` in the fuzzer's folder; the folders on the way are made.
QString pathOf(const QString &name);

// Writes the input to path; ends the run when it cannot.
void writeFile(const QString &path, const uint8_t *data, size_t size);

// Removes the file, if there is one, and what the settings class kept of it.
void removeSettingsFile(const QString &path);

} // namespace FuzzFiles
