#include "factoryparameters.h"

#include <array>

namespace sim {

QByteArray factoryParameterBlock()
{
    // Byte by byte; negative angles are two's complement.
    constexpr std::array<int, kParameterBlockBytes> kBlock = {
        1,              // 0  receiver type: SBUS
        1,              // 1  default mode: pan follow
        1,              // 2  roll control mode
        1,              // 3  tilt control mode: angle control
        30, 60, 60,     // 4-6  maximum rates roll, tilt, pan, degree/s
        30, -30,        // 7-8  roll limits, degrees
        45, -90,        // 9-10 tilt limits
        120, -120,      // 11-12 pan limits
        0, 0, 0,        // 13-15 initial angles roll, tilt, pan
        1, 1, 1,        // 16-18 tilt, mode, pan channels: normal direction
        1, 1, 1, 1, 1,  // 19-23 further channels: normal direction
        2, 5, 4,        // 24-26 tilt on channel 2, mode switch on channel 5, pan on channel 4
        0, 0, 0, 0, 0,  // 27-31 further channels: not mapped
        80, 100, 90,    // 32-34 motor torques roll, tilt, pan
        // 35-46 the controller's internal settings, read and written back unchanged by the program
        20, 12, 6, 150, 40, 8, 18, 24, 3, 64, 1, 10,
    };
    QByteArray block(kParameterBlockBytes, '\0');
    for (int i = 0; i < kParameterBlockBytes; ++i)
        block[i] = static_cast<char>(kBlock[i] & 0xFF);
    return block;
}

}  // namespace sim
