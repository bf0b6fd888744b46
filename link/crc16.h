#pragma once

// The CRC of the gimbal link's frames: CRC-16/XMODEM.

#include "crc16xmodem.h"

#include <QtGlobal>

#include <array>

namespace LinkCrc {

// A frame's 62 bytes are taken as two halves at once, since each nibble waits for the one
// before and a single chain of them is what limits the receiver. With no initial value and no
// final XOR the CRC is linear: CRC(A B) is CRC(A) carried through |B| zero bytes, XOR CRC(B).
// Carrying a register through the zero bytes is done for each of its nibbles by a table.
inline constexpr int kHalfBytes = 31;

using ShiftTables = std::array<std::array<quint16, 16>, 4>;

constexpr quint16 feedByte(quint16 crc, quint8 b)
{
    const auto &table = Crc16Xmodem::kNibbleTable;
    crc = static_cast<quint16>((crc << 4) ^ table[(crc >> 12) ^ (b >> 4)]);
    crc = static_cast<quint16>((crc << 4) ^ table[(crc >> 12) ^ (b & 0x0F)]);
    return crc;
}

constexpr ShiftTables makeShiftTables()
{
    ShiftTables tables{};
    for (int position = 0; position < 4; ++position) {
        for (int nibble = 0; nibble < 16; ++nibble) {
            auto reg = static_cast<quint16>(nibble << (4 * position));
            for (int i = 0; i < kHalfBytes; ++i)
                reg = feedByte(reg, 0);
            tables[position][nibble] = reg;
        }
    }
    return tables;
}

inline constexpr ShiftTables kShiftTables = makeShiftTables();

} // namespace LinkCrc

// The CRC of `length` bytes; 0 for none.
inline quint16 crc16(const quint8 *data, quint8 length)
{
    using namespace LinkCrc;
    if (length != 2 * kHalfBytes)
        return Crc16Xmodem::compute(data, length);
    quint16 first = 0;
    quint16 second = 0;
    for (int i = 0; i < kHalfBytes; ++i) {
        first = feedByte(first, data[i]);
        second = feedByte(second, data[kHalfBytes + i]);
    }
    return static_cast<quint16>(kShiftTables[0][first & 0x0F] ^ kShiftTables[1][(first >> 4) & 0x0F]
                                ^ kShiftTables[2][(first >> 8) & 0x0F] ^ kShiftTables[3][first >> 12] ^ second);
}
