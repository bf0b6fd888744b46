#pragma once

// The data bytes of the six commands the host sends to the boot loader. Offsets and lengths count
// bytes of the image data and travel least significant byte first.

#include <QByteArray>

namespace romflash {

enum class LoaderCommand : unsigned char {
    Enter = 1,
    Check = 2,
    EraseFlash = 3,
    LoadData = 4,
    AppHead = 5,
    GoToApp = 6,
};

// The image travels in blocks of at most this many bytes.
constexpr int kLoaderBlockBytes = 128;

// The entry tag that the loader answers to and the firmware file's four-byte header word, passed
// on as read.
QByteArray enterCommand(const QByteArray &entryTag, const QByteArray &headerWord);
// The image's first block, at offset 0, for the loader to tell whether the file fits the device.
QByteArray checkCommand(const QByteArray &firstBlock);
QByteArray eraseFlashCommand(quint32 imageBytes);
QByteArray loadDataCommand(quint32 offset, const QByteArray &block);
QByteArray appHeadCommand();
QByteArray goToAppCommand();

}  // namespace romflash
