#include "loadercrc.h"

#include <array>

namespace romflash {

namespace {

constexpr unsigned short kPolynomial = 0x1021;

// Entry i is the carry-less product of the nibble i and the polynomial.
constexpr std::array<unsigned short, 16> makeNibbleTable()
{
    std::array<unsigned short, 16> table{};
    for (unsigned int i = 0; i < 16; ++i) {
        unsigned short product = 0;
        for (unsigned int bit = 0; bit < 4; ++bit) {
            if (i & (1u << bit))
                product ^= static_cast<unsigned short>(kPolynomial << bit);
        }
        table[i] = product;
    }
    return table;
}

constexpr std::array<unsigned short, 16> kNibbleTable = makeNibbleTable();
static_assert(kNibbleTable[1] == 0x1021 && kNibbleTable[3] == 0x3063 && kNibbleTable[15] == 0xF1EF);

}  // namespace

unsigned short loaderCrc16(const unsigned char *data, unsigned int len)
{
    unsigned short crc = 0;
    for (unsigned int i = 0; i < len; ++i) {
        const unsigned char b = data[i];
        crc = static_cast<unsigned short>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b >> 4)]);
        crc = static_cast<unsigned short>((crc << 4) ^ kNibbleTable[(crc >> 12) ^ (b & 0x0F)]);
    }
    return crc;
}

}  // namespace romflash
