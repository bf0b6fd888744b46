/*
 * Assembles a request in a zeroed frame: header and command first, then the code with any
 * parameter bytes, and the CRC last, since it is computed from the bytes already in place.
 */
#include "requestframe.h"

#include "crc16.h"

bool requestCarriesBlock(quint8 requestCode)
{
    return requestCode == WriteParams1 || requestCode == WriteParams2;
}

LinkFrame buildRequestFrame(quint8 gimbalCommand, quint8 requestCode, const GimbalParam &param)
{
    // Zeroing matters: bytes that no branch fills still go out, and an unknown request code relies
    // on it to be sent as 0.
    LinkFrame frame{};
    frame[0] = kRequestHeader0;
    frame[1] = kRequestHeader1;
    frame[kCommandByte] = gimbalCommand;

    switch (requestCode) {
    case WriteParams1:
        frame[kRequestCodeByte] = requestCode;
        for (const ParamPosition &p : kParams1Layout)
            frame[p.frameByte] = param[p.paramByte];
        break;
    case WriteParams2:
        frame[kRequestCodeByte] = requestCode;
        for (int i = 0; i < kParams2Length; ++i)
            frame[kParams2FrameByte + i] = param[kParams2ParamByte + i];
        break;
    case ReadParams1:
    case ReadParams2:
    case ReadTelemetry:
        frame[kRequestCodeByte] = requestCode;
        break;
    default:
        break;
    }

    const quint16 crc = crc16(frame.data(), kCrcCoveredBytes);
    // A CRC of 0x12AB puts 0x12 in the high byte's place and 0xAB in the low one's.
    frame[kCrcHighByte] = static_cast<quint8>(crc >> 8);
    frame[kCrcLowByte] = static_cast<quint8>(crc & 0xFF);
    return frame;
}
