#pragma once

// The gimbal's controller as the program sees it over the link: it answers every intact
// request frame with one reply frame, keeps the parameter block, carries out the gimbal
// commands and reports its state, attitude, sensors and RC inputs.

#include "telemetrymodel.h"

#include <QByteArray>
#include <QSet>

#include <functional>

namespace sim {

enum class GimbalState : quint8 { Stop = 0, Pause = 1, Run = 2, UnusualStop = 3 };

class GimbalController
{
public:
    GimbalController();

    // The reply to one intact 64-byte request, received `nowMs` after the simulator started.
    QByteArray replyTo(const QByteArray &request, qint64 nowMs);

    QByteArray parameterBlock() const { return m_block; }
    void setParameterBlock(const QByteArray &block);
    void setParameter(int index, quint8 value) { m_block[index] = static_cast<char>(value); }

    // Switched off and on: the motors are off, a command or calibration under way is forgotten;
    // the parameter block stays as it is.
    void powerCycle();

    quint8 state() const { return m_state; }
    void setState(quint8 state) { m_state = state; }
    quint8 productCode() const { return m_productCode; }
    void setProductCode(quint8 code) { m_productCode = code; }
    quint8 firmwareVersion() const { return m_firmwareVersion; }
    void setFirmwareVersion(quint8 versionTimes10) { m_firmwareVersion = versionTimes10; }
    void setCalibrationMs(int ms) { m_calibrationMs = ms; }
    void setFailingCommands(const QSet<int> &commands) { m_failingCommands = commands; }
    // Every Nth telemetry reply is the second page (reply 34); 0 never.
    void setSecondPageEvery(int n) { m_secondPageEvery = n; }

    // Saving to flash (command 3) hands the block here; false makes the command fail.
    std::function<bool(const QByteArray &)> saveToFlash;

private:
    quint8 acknowledge(quint8 command, qint64 nowMs);
    quint8 carryOut(quint8 command, qint64 nowMs);
    void storeFirstPart(const QByteArray &request);
    void fillFirstPart(QByteArray &reply) const;
    void fillTelemetry(QByteArray &reply, quint8 code, qint64 nowMs);

    QByteArray m_block;
    quint8 m_state = static_cast<quint8>(GimbalState::Stop);
    quint8 m_productCode = 27;
    quint8 m_firmwareVersion = 12;
    int m_calibrationMs = 1500;
    int m_secondPageEvery = 10;
    int m_telemetryReplies = 0;
    QSet<int> m_failingCommands;

    // A command is repeated in every request until the program sees its acknowledgement; it is
    // carried out once, when it first appears, and acknowledged for as long as it is repeated.
    quint8 m_heldCommand = 0;
    quint8 m_heldAcknowledgement = 0;
    qint64 m_lastRequestMs = -1;
    quint8 m_calibrating = 0;
    qint64 m_calibrationDoneMs = 0;

    TelemetryModel m_telemetry;
};

}  // namespace sim
