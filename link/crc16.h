#pragma once

// The CRC of the gimbal link's frames: CRC-16/XMODEM.

#include "crc16xmodem.h"

#include <QtGlobal>

// The CRC of `length` bytes; 0 for none.
inline quint16 crc16(const quint8 *data, quint8 length)
{
    return Crc16Xmodem::compute(data, length);
}
