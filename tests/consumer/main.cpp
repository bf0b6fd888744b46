// Uses the installed Romflash through its public header only: makes a library object, checks
// the boot loader's CRC on the standard check string and releases the object.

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
