#pragma once

// CRC-16/XMODEM (polynomial 0x1021, initial value 0, no reflection, no final XOR), computed a
// nibble at a time with a 16-entry table. The gimbal link's frames and the boot loader's both
// carry it; as a header of its own, each deliverable compiles its own copy of the routine.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Crc16Xmodem {

constexpr std::uint16_t kPolynomial = 0x1021;

// Entry i is the register after the nibble i has been shifted through it.
constexpr std::array<std::uint16_t, 16> makeNibbleTable()
{
    std::array<std::uint16_t, 16> table{};
    for (int i = 0; i < 16; ++i) {
        auto reg = static_cast<std::uint16_t>(i << 12);
        for (int bit = 0; bit < 4; ++bit) {
            const bool carry = reg & 0x8000;
            reg = static_cast<std::uint16_t>(reg << 1);
            if (carry)
                reg ^= kPolynomial;
        }
        table[i] = reg;
    }
    return table;
}

inline constexpr std::array<std::uint16_t, 16> kNibbleTable = makeNibbleTable();
static_assert(kNibbleTable[0] == 0 && kNibbleTable[1] == 0x1021 && kNibbleTable[3] == 0x3063
              && kNibbleTable[15] == 0xF1EF);

// The CRC of `length` bytes at `data`; 0 for none. Over data followed by its CRC, high byte
// first, it is 0.
constexpr std::uint16_t compute(const unsigned char *data, std::size_t length)
{
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char b = data[i];
        crc = static_cast<std::uint16_t>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b >> 4)]);
        crc = static_cast<std::uint16_t>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b & 0x0F)]);
    }
    return crc;
}

} // namespace Crc16Xmodem
