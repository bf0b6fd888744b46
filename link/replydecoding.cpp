/*
 * Turns the bytes of a reply frame into typed values. Each field has a fixed byte offset, and
 * multi-byte ones go through readInt16, where needed followed by a division in scaled. The header
 * is decoded into a ReplyHeader first, and storeCommonPart then copies its version and attitude to
 * the telemetry; the other store functions read the frame directly. None of them checks which
 * reply it was given, so the caller must pick the function by reply code.
 */
#include "replydecoding.h"

namespace {

// Reply 33.
constexpr int kRcTiltByte = 18;
constexpr int kRcModeByte = 20;
constexpr int kRcPanByte = 22;
constexpr int kAccelByte = 32;
constexpr int kGyroByte = 38;
constexpr int kExtra33Byte = 44;

// Reply 34: its fields lie at odd offsets.
constexpr int kExtra34ScaledByte = 19;
constexpr int kExtra34RawByte = 25;

constexpr double kAngleScale = 100.0;   // degrees times 100
constexpr double kAccelScale = 100.0;   // m/s² times 100
constexpr double kGyroScale = 10.0;     // degree/s times 10
constexpr double kExtra33Scale = 100.0;
constexpr double kExtra34Scale = 10.0;

// The division is done in double and narrowed to float last: a raw 1234 at scale 100 gives 12.34.
float scaled(const LinkFrame &frame, int offset, double scale)
{
    return static_cast<float>(readInt16(frame, offset) / scale);
}

// The gimbal sends each RC position as 16 bits; only its low byte is kept, as a signed value.
qint8 lowByteSigned(const LinkFrame &frame, int offset)
{
    return static_cast<qint8>(frame[offset]);
}

} // namespace

qint16 readInt16(const LinkFrame &frame, int offset)
{
    // The cast to 16 bits restores the sign: bytes 0x9C and 0xFF combine to 0xFF9C, which is -100,
    // or -1.0 degree at the angle scale.
    return static_cast<qint16>(frame[offset] | frame[offset + 1] << 8);
}

ReplyHeader decodeReplyHeader(const LinkFrame &reply)
{
    ReplyHeader h;
    h.acknowledgement = reply[kAcknowledgementByte];
    h.gimbalState = reply[kGimbalStateByte];
    h.productCode = reply[kProductCodeByte];
    h.firmwareVersion = reply[kFirmwareVersionByte];
    h.roll = scaled(reply, kRollByte, kAngleScale);
    h.pitch = scaled(reply, kPitchByte, kAngleScale);
    h.heading = scaled(reply, kHeadingByte, kAngleScale);
    h.replyCode = reply[kReplyCodeByte];
    return h;
}

void storeCommonPart(const ReplyHeader &header, GimbalTelemetry &telemetry)
{
    telemetry.firmwareVersion = header.firmwareVersion;
    telemetry.roll = header.roll;
    telemetry.pitch = header.pitch;
    telemetry.heading = header.heading;
}

void storeParams1(const LinkFrame &reply, GimbalParam &param)
{
    // buildRequestFrame uses the same layout table in the other direction, so a change to it moves
    // the bytes of reads and writes together.
    for (const ParamPosition &p : kParams1Layout)
        param[p.paramByte] = reply[p.frameByte];
}

void storeParams2(const LinkFrame &reply, GimbalParam &param)
{
    for (int i = 0; i < kParams2Length; ++i)
        param[kParams2ParamByte + i] = reply[kParams2FrameByte + i];
}

void storeTelemetryPage1(const LinkFrame &reply, GimbalTelemetry &telemetry)
{
    telemetry.rcTilt = lowByteSigned(reply, kRcTiltByte);
    telemetry.rcMode = lowByteSigned(reply, kRcModeByte);
    telemetry.rcPan = lowByteSigned(reply, kRcPanByte);
    // Three 16-bit values per group, two bytes apart: acceleration at 32, 34 and 36, angular rate
    // at 38, 40 and 42, the further values at 44, 46 and 48.
    for (int axis = 0; axis < 3; ++axis) {
        telemetry.accel[axis] = scaled(reply, kAccelByte + 2 * axis, kAccelScale);
        telemetry.gyro[axis] = scaled(reply, kGyroByte + 2 * axis, kGyroScale);
        telemetry.extra33[axis] = scaled(reply, kExtra33Byte + 2 * axis, kExtra33Scale);
    }
}

void storeTelemetryPage2(const LinkFrame &reply, GimbalTelemetry &telemetry)
{
    for (int i = 0; i < 3; ++i) {
        telemetry.extra34Scaled[i] = scaled(reply, kExtra34ScaledByte + 2 * i, kExtra34Scale);
        telemetry.extra34Raw[i] = readInt16(reply, kExtra34RawByte + 2 * i);
    }
}
