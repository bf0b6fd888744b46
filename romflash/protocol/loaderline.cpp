#include "loaderline.h"

#include "portnaming.h"

namespace romflash {

QString loaderPortName(int portNumber)
{
    return PortNaming::windowsLibraryDeviceName(portNumber);
}

}  // namespace romflash
