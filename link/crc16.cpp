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

} // namespace

quint16 crc16(const quint8 *data, quint8 length)
{
    quint16 crc = 0;
    for (quint8 i = 0; i < length; ++i) {
        const quint8 b = data[i];
        crc = static_cast<quint16>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b >> 4)]);
        crc = static_cast<quint16>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b & 0x0F)]);
    }
    return crc;
}
