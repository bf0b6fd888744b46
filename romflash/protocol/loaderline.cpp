#include "loaderline.h"

namespace romflash {

QString loaderPortName(int portNumber)
{
    return QStringLiteral("\\\\.\\COM%1").arg(portNumber);
}

}  // namespace romflash
