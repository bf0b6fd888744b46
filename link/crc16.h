#pragma once

// CRC-16/XMODEM of the gimbal link, computed a nibble at a time.

#include <QtGlobal>

// The CRC of `length` bytes; 0 for none.
quint16 crc16(const quint8 *data, quint8 length);
