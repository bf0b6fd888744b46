#pragma once

// The simulator's settings: each can be given on the command line as --NAME VALUE and changed
// while it runs with "set NAME VALUE" on the control channel.

#include <QString>

namespace sim {

struct SettingInfo {
    const char *name;
    const char *valueName;  // empty for a switch that takes no value on the command line
    const char *description;
};

inline constexpr SettingInfo kSettings[] = {
    {"baud", "N", "pace both directions at N baud, 10 bits per byte; 0 = unpaced (default 115200)"},
    {"product-code", "N", "product code in every reply (default 27)"},
    {"firmware-version", "N", "firmware version times 10 in every reply (default 12)"},
    {"flashed-version", "N", "firmware version reported after a flash (default: one more)"},
    {"calib-ms", "MS", "how long a calibration takes before it is acknowledged (default 1500)"},
    {"fail-command", "LIST", "gimbal commands that fail, comma separated (acknowledged as value + 128)"},
    {"page2-every", "N", "every Nth telemetry reply is the second page, 34 (default 10; 0 never)"},
    {"loader-version", "N", "version the boot loader answers Enter with (default 11)"},
    {"device-word", "HEX", "the device's header word, four bytes in file order (default 4c4b3452)"},
    {"app-area-bytes", "N", "size of the application area the loader may erase (default 245760)"},
    {"silent", "", "answer nothing"},
    {"drop-every", "N", "drop every Nth reply (0 off)"},
    {"corrupt-every", "N", "damage every Nth reply so that its CRC fails (0 off)"},
    {"noise", "N", "send N noise bytes before every reply (0 off)"},
    {"reply-delay-ms", "MS", "hold every reply back this long"},
    {"loader-fail", "RULES", "answer loader commands with a given status: CMD:STATUS[:COUNT[:VALUE]],..."},
    {"loader-silent-after", "N", "the loader stops answering after N more replies (0 off)"},
    {"loader-badcrc-every", "N", "answer every Nth loader command with 22, bad command CRC (0 off)"},
    {"unplug-after", "N", "after N more loader replies, unplug the port when the next command comes (0 off)"},
    {"replug-after-ms", "MS", "plug the port back in this long after an unplug-after (0: stay unplugged)"},
    {"die-after", "N", "after N more loader replies, end abruptly when the next command comes (0 off)"},
};

}  // namespace sim
