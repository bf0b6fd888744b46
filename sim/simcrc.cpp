/*
 * Shifts each byte through a 16-bit register, with no lookup table and no state kept between
 * calls.
 */
#include "simcrc.h"

namespace sim {

std::uint16_t crc16Xmodem(QByteArrayView bytes)
{
    constexpr std::uint16_t kPolynomial = 0x1021;
    std::uint16_t crc = 0;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
        // A lone byte 0x01 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth
        // gives 0x1021.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ kPolynomial)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

}  // namespace sim
