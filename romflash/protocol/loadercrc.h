#pragma once

// The CRC of the boot loader's frames: CRC-16/XMODEM.

#include "crc16xmodem.h"

namespace romflash {

// The CRC of `len` bytes at `data`; 0 for none. Over a frame's data and its two CRC bytes
// (high byte first) it is 0 when the frame is intact.
inline unsigned short loaderCrc16(const unsigned char *data, unsigned int len)
{
    return Crc16Xmodem::compute(data, len);
}

}  // namespace romflash
