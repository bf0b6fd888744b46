#pragma once

// The boot loader's frame, the same in both directions: 0xEB 0x90, the data length N twice,
// N data bytes and the CRC of the data, high byte first.

#include <QByteArray>

namespace romflash {

constexpr unsigned char kLoaderFrameStart0 = 0xEB;
constexpr unsigned char kLoaderFrameStart1 = 0x90;
// Room that findLoaderFrame() needs at `dst`: the most data a frame carries and its CRC.
constexpr int kLoaderFoundBytesMax = 255 + 2;

// The frame that carries the `len` data bytes at `data`.
QByteArray encodeLoaderFrame(const unsigned char *data, unsigned char len);

// Scans `len` received bytes for frames, starting afresh with every call. Each complete frame's
// data and CRC bytes are written to `dst`, which must hold kLoaderFoundBytesMax bytes. A byte
// that breaks a frame's pattern is not looked at again as the start of another one. True when
// at least one frame was intact.
bool findLoaderFrame(int len, const unsigned char *src, unsigned char *dst);

}  // namespace romflash
