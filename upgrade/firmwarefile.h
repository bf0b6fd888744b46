#pragma once

// What the upgrade page checks of a firmware image file before it touches the gimbal: that the
// file is there, can be read and has the form the boot loader takes (a four-byte header word,
// then an image of whole 16-byte units that 32-bit offsets reach). A file refused here leaves
// the link connected and the gimbal's firmware as it is.

#include <QString>

namespace FirmwareFile {

// The header word that names the device, before the image.
constexpr qint64 kHeaderWordBytes = 4;
// The loader writes the image in units of this many bytes.
constexpr qint64 kImageUnitBytes = 16;
constexpr qint64 kLargestImageBytes = 0xFFFFFFF0;

struct Problem {
    enum Kind {
        None,
        Missing,      // no file of that name, or a folder
        Unreadable,   // reason: the system's
        NoImage,      // bytes: nothing after the header word
        BrokenImage,  // bytes: the image is not whole 16-byte units, or too large
    };
    Kind kind = None;
    QString reason;
    qint64 bytes = 0;

    bool isNone() const { return kind == None; }
};

Problem check(const QString &path);

} // namespace FirmwareFile
