/*
 * Builds one 64-byte reply for each request, in which a gimbal command and a request code travel
 * side by side. replyTo() first lets acknowledge() deal with the command, then reads or writes the
 * part of the parameter block that the code names, and last adds state, telemetry and CRC. There
 * is no timer: time enters only as nowMs, so a calibration is found finished when the next request
 * comes in.
 */
#include "gimbalcontroller.h"

#include "factoryparameters.h"
#include "requesthunter.h"
#include "simcrc.h"

#include <cmath>

namespace sim {

namespace {
// A command seen again after a pause this long is a new command, not a repeat.
constexpr qint64 kCommandRepeatGapMs = 500;
// A failed command is acknowledged with its number plus this, so a failed Save (3) answers 131.
// Request commands from 128 up are therefore treated as no command.
constexpr quint8 kFailedOffset = 128;

enum Command : quint8 { Run = 1, Stop = 2, Save = 3, CalibrateAngles = 4, CalibrateSensors = 5, Pause = 6 };

// Request 1 and reply 17 carry the first part of the block at these frame positions.
struct Placement {
    int frameByte;
    int blockByte;
};
// Storing and filling share this table, so a block byte is read back from the frame position it
// was written to. Block bytes 19-23 and 27-31 are in neither part and keep their values whatever
// the program sends.
constexpr Placement kFirstPart[] = {
    {13, 0},  {14, 1},  {15, 2},  {16, 3},  {18, 4},  {19, 5},  {20, 6},  {21, 7},
    {22, 8},  {23, 9},  {24, 10}, {25, 11}, {26, 12}, {27, 13}, {28, 14}, {29, 15},
    {30, 32}, {31, 33}, {32, 34}, {33, 16}, {34, 17}, {35, 18}, {41, 24}, {42, 25},
    {43, 26},
};
constexpr int kSecondPartFrameByte = 13;
constexpr int kSecondPartBlockByte = 35;
constexpr int kSecondPartBytes = 12;

void putInt16(QByteArray &frame, int at, double value)
{
    // Clamping before the conversion keeps large values at the limit instead of wrapping. An angle
    // of -12.34 degrees arrives as -1234, which is 0xFB2E and goes out as 2E FB.
    const long clamped = std::lround(std::fmax(-32768.0, std::fmin(32767.0, value)));
    const auto v = static_cast<quint16>(static_cast<qint16>(clamped));
    frame[at] = static_cast<char>(v & 0xFF);
    frame[at + 1] = static_cast<char>(v >> 8);
}
}  // namespace

GimbalController::GimbalController() : m_block(factoryParameterBlock()) {}

void GimbalController::setParameterBlock(const QByteArray &block)
{
    // A block of another size is ignored, because the tables here index it up to its last byte.
    if (block.size() == kParameterBlockBytes)
        m_block = block;
}

QByteArray GimbalController::replyTo(const QByteArray &request, qint64 nowMs)
{
    QByteArray reply(kGimbalFrameBytes, '\0');
    reply[0] = 0x6F;
    reply[1] = static_cast<char>(0x80);
    // This runs before the request's parameters are stored, so a Save in the same request saves
    // the block as it was before them. It also runs before the state is filled in, so the reply
    // already shows the state a Run or Stop has set.
    reply[2] = static_cast<char>(acknowledge(static_cast<quint8>(request[2]), nowMs));

    const auto requestCode = static_cast<quint8>(request[12]);
    quint8 replyCode = 0;
    switch (requestCode) {
    case 1:
        storeFirstPart(request);
        replyCode = 1;
        break;
    case 2:
        m_block.replace(kSecondPartBlockByte, kSecondPartBytes,
                        request.mid(kSecondPartFrameByte, kSecondPartBytes));
        replyCode = 2;
        break;
    case 17:
        replyCode = 17;
        fillFirstPart(reply);
        break;
    case 18:
        replyCode = 18;
        reply.replace(kSecondPartFrameByte, kSecondPartBytes,
                      m_block.mid(kSecondPartBlockByte, kSecondPartBytes));
        break;
    case 33:
        ++m_telemetryReplies;
        // With the setting at 10, telemetry replies 10, 20, 30 and so on carry the second page.
        replyCode = (m_secondPageEvery > 0 && m_telemetryReplies % m_secondPageEvery == 0) ? 34 : 33;
        break;
    default:
        break;
    }
    reply[3] = static_cast<char>(m_state);
    reply[4] = static_cast<char>(m_productCode);
    reply[5] = static_cast<char>(m_firmwareVersion);
    reply[12] = static_cast<char>(replyCode);
    fillTelemetry(reply, replyCode, nowMs);

    // The CRC covers the first 62 bytes, so it has to come after every other field is in place.
    const auto crc = crc16Xmodem(QByteArrayView(reply).first(62));
    reply[62] = static_cast<char>(crc >> 8);
    reply[63] = static_cast<char>(crc & 0xFF);
    return reply;
}

void GimbalController::powerCycle()
{
    m_state = static_cast<quint8>(GimbalState::Stop);
    m_heldCommand = 0;
    m_heldAcknowledgement = 0;
    // With no earlier request known, the next command counts as new even if it equals the last
    // one.
    m_lastRequestMs = -1;
    m_calibrating = 0;
}

quint8 GimbalController::acknowledge(quint8 command, qint64 nowMs)
{
    const bool afterPause = m_lastRequestMs < 0 || nowMs - m_lastRequestMs > kCommandRepeatGapMs;
    m_lastRequestMs = nowMs;

    // A calibration started at 1000 ms and lasting 1500 ms is acknowledged with 0 until a request
    // arrives at 2500 ms or later. The result is reported only if the program still holds that
    // command; otherwise the calibration just ends.
    if (m_calibrating != 0 && nowMs >= m_calibrationDoneMs) {
        if (m_heldCommand == m_calibrating)
            m_heldAcknowledgement = m_failingCommands.contains(m_calibrating)
                                        ? static_cast<quint8>(m_calibrating + kFailedOffset)
                                        : m_calibrating;
        m_calibrating = 0;
    }

    if (command == 0 || command >= kFailedOffset) {
        // Releasing the held command lets the same number be carried out again at once, without
        // the pause.
        m_heldCommand = 0;
        return 0;
    }
    if (command != m_heldCommand || afterPause) {
        m_heldCommand = command;
        m_heldAcknowledgement = carryOut(command, nowMs);
    }
    return m_heldAcknowledgement;
}

quint8 GimbalController::carryOut(quint8 command, qint64 nowMs)
{
    // Any new command, even one that fails, abandons a calibration under way.
    m_calibrating = 0;
    const auto failed = static_cast<quint8>(command + kFailedOffset);
    // A calibration set to fail still runs its full time; acknowledge() reports the failure at the
    // end.
    if (m_failingCommands.contains(command) && command != CalibrateAngles && command != CalibrateSensors)
        return failed;
    switch (command) {
    case Run:
        m_state = static_cast<quint8>(GimbalState::Run);
        return command;
    case Stop:
        m_state = static_cast<quint8>(GimbalState::Stop);
        return command;
    case Pause:
        m_state = static_cast<quint8>(GimbalState::Pause);
        return command;
    case Save:
        // Without a saveToFlash function a Save succeeds.
        return (saveToFlash && !saveToFlash(m_block)) ? failed : command;
    case CalibrateAngles:
    case CalibrateSensors:
        m_calibrating = command;
        m_calibrationDoneMs = nowMs + m_calibrationMs;
        return 0;  // acknowledged when the calibration is done
    default:
        return failed;
    }
}

void GimbalController::storeFirstPart(const QByteArray &request)
{
    for (const auto &p : kFirstPart)
        m_block[p.blockByte] = request[p.frameByte];
}

void GimbalController::fillFirstPart(QByteArray &reply) const
{
    for (const auto &p : kFirstPart)
        reply[p.frameByte] = m_block[p.blockByte];
}

void GimbalController::fillTelemetry(QByteArray &reply, quint8 code, qint64 nowMs)
{
    const bool motorsOn = m_state == static_cast<quint8>(GimbalState::Run);
    // The bytes are signed degrees: 0xF6 has to read as -10, not 246.
    const auto angle = [this](int index) { return double(static_cast<qint8>(m_block[index])); };
    const AttitudeTarget target{angle(13), angle(14), angle(15)};
    const TelemetrySample s = m_telemetry.sample(nowMs / 1000.0, motorsOn, target);

    putInt16(reply, 6, s.roll * 100);
    putInt16(reply, 8, s.pitch * 100);
    putInt16(reply, 10, s.heading * 100);
    // Only telemetry replies get these fields, since parameter replies use some of the same
    // positions for block bytes.
    if (code == 33) {
        putInt16(reply, 18, s.rcTilt);
        putInt16(reply, 20, s.rcMode);
        putInt16(reply, 22, s.rcPan);
        for (int axis = 0; axis < 3; ++axis) {
            putInt16(reply, 32 + 2 * axis, s.accel[axis] * 100);
            putInt16(reply, 38 + 2 * axis, s.gyro[axis] * 10);
        }
        putInt16(reply, 44, s.supplyVolts * 100);
        putInt16(reply, 46, s.motorTemperatureC * 100);
        putInt16(reply, 48, s.boardTemperatureC * 100);
    } else if (code == 34) {
        for (int axis = 0; axis < 3; ++axis)
            putInt16(reply, 19 + 2 * axis, s.motorCurrentA[axis] * 10);
        putInt16(reply, 25, s.loopRateHz);
        putInt16(reply, 27, s.imuErrors);
        putInt16(reply, 29, s.rcFrameRate);
    }
}

}  // namespace sim
