#pragma once

// How the host's serial port is set for the boot loader, and the name of the port it opens for
// a port number.

#include <QString>

namespace romflash {

constexpr int kLoaderBaudRate = 115200;

// The Windows name of COM port `portNumber`, always in the device namespace ("\\.\COM3"), which
// opens every port, also those numbered 10 and above.
QString loaderPortName(int portNumber);

}  // namespace romflash
