// Uses the installed Romflash through its public header only: makes a library object, checks
// the boot loader's CRC on the standard check string and releases the object. The header is named
// both ways a program may name it, under the library's folder and bare, and both must be found.

#include <romflash/romflashlib.h>
#include <romflashlib.h>

#include <cstdio>

int main()
{
    RomflashLib *lib = RomflashLib::createClass();
    const unsigned char check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const unsigned short crc = RomflashLib::calculateCrc16(check, sizeof check);
    RomflashLib::destroyClass(lib);
    std::printf("Romflash CRC of \"123456789\": 0x%04X, event type %d\n", crc, int(UpgradeEvent::kEventType));
    return lib && crc == 0x31C3 ? 0 : 1;
}
