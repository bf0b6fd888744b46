#pragma once

// The CRC the gimbal's firmware puts on its frames: CRC-16/XMODEM (polynomial 0x1021, start 0,
// no reflection, no final XOR), worked out bit by bit as a small controller does it.

#include <QByteArrayView>

#include <cstdint>

namespace sim {

std::uint16_t crc16Xmodem(QByteArrayView bytes);

}  // namespace sim
