#pragma once

// What the gimbal's sensors and receiver report while it sits on a desk: an attitude that
// settles smoothly on its initial angles when it runs and sags when its motors are off, gyro
// rates near zero with noise, gravity seen by the accelerometer, and RC sticks that sweep.

#include <QRandomGenerator>

namespace sim {

struct TelemetrySample {
    double roll = 0, pitch = 0, heading = 0;  // degrees
    double gyro[3] = {};                      // degree/s
    double accel[3] = {};                     // m/s²
    int rcTilt = 0, rcMode = 0, rcPan = 0;    // -100 to 100
    double supplyVolts = 0, motorTemperatureC = 0, boardTemperatureC = 0;
    double motorCurrentA[3] = {};
    int loopRateHz = 0, imuErrors = 0, rcFrameRate = 0;
};

struct AttitudeTarget {
    double roll = 0, pitch = 0, heading = 0;
};

class TelemetryModel
{
public:
    explicit TelemetryModel(quint32 seed = 1);

    // Moves the model on to `seconds` since the gimbal started and returns what it reports.
    TelemetrySample sample(double seconds, bool motorsOn, const AttitudeTarget &target);

private:
    double noise(double amplitude);

    QRandomGenerator m_random;
    double m_lastSeconds = 0;
    double m_attitude[3] = {2.0, -15.0, 0.0};
};

}  // namespace sim
