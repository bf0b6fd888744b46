#include "crc16.h"

#include <array>

namespace {

constexpr quint16 kPolynomial = 0x1021;

constexpr std::array<quint16, 16> makeNibbleTable()
{
    std::array<quint16, 16> table{};
    for (int i = 0; i < 16; ++i) {
        quint16 reg = static_cast<quint16>(i << 12);
        for (int bit = 0; bit < 4; ++bit) {
            const bool carry = reg & 0x8000;
            reg = static_cast<quint16>(reg << 1);
            if (carry)
                reg ^= kPolynomial;
        }
        table[i] = reg;
    }
    return table;
}

constexpr std::array<quint16, 16> kNibbleTable = makeNibbleTable();
static_assert(kNibbleTable[0] == 0 && kNibbleTable[1] == 0x1021);

// One byte into the register, high nibble first.
constexpr quint16 feedByte(quint16 crc, quint8 b)
{
    crc = static_cast<quint16>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b >> 4)]);
    crc = static_cast<quint16>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b & 0x0F)]);
    return crc;
}

// A frame's 62 bytes are taken as two halves at once, since each nibble waits for the one
// before and a single chain of them is what limits the receiver. With no initial value and no
// final XOR the CRC is linear: CRC(A B) is CRC(A) carried through |B| zero bytes, XOR CRC(B).
// Carrying a register through the zero bytes is done for each of its nibbles by a table.
constexpr int kHalfBytes = 31;

using ShiftTables = std::array<std::array<quint16, 16>, 4>;

constexpr ShiftTables makeShiftTables()
{
    ShiftTables tables{};
    for (int position = 0; position < 4; ++position) {
        for (int nibble = 0; nibble < 16; ++nibble) {
            quint16 reg = static_cast<quint16>(nibble << (4 * position));
            for (int i = 0; i < kHalfBytes; ++i)
                reg = feedByte(reg, 0);
            tables[position][nibble] = reg;
        }
    }
    return tables;
}

constexpr ShiftTables kShiftTables = makeShiftTables();

} // namespace

quint16 crc16(const quint8 *data, quint8 length)
{
    if (length == 2 * kHalfBytes) {
        quint16 first = 0;
        quint16 second = 0;
        for (int i = 0; i < kHalfBytes; ++i) {
            first = feedByte(first, data[i]);
            second = feedByte(second, data[kHalfBytes + i]);
        }
        return static_cast<quint16>(kShiftTables[0][first & 0x0F] ^ kShiftTables[1][(first >> 4) & 0x0F]
                                    ^ kShiftTables[2][(first >> 8) & 0x0F] ^ kShiftTables[3][first >> 12] ^ second);
    }
    quint16 crc = 0;
    for (quint8 i = 0; i < length; ++i)
        crc = feedByte(crc, data[i]);
    return crc;
}
