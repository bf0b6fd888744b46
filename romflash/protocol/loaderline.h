#pragma once

// The name of the port the library opens for a port number. The line's set-up is the gimbal
// line's (gimballine.h).

#include <QString>

namespace romflash {

// The Windows name of COM port `portNumber`, always in the device namespace ("\\.\COM3"), which
// opens every port, also those numbered 10 and above.
QString loaderPortName(int portNumber);

}  // namespace romflash
