#pragma once

// CRC-16/XMODEM of the boot loader's frames, computed a nibble at a time.

namespace romflash {

// The CRC of `len` bytes at `data`; 0 for none. Over a frame's data and its two CRC bytes
// (high byte first) it is 0 when the frame is intact.
unsigned short loaderCrc16(const unsigned char *data, unsigned int len);

}  // namespace romflash
