#include "telemetrysample.h"

TelemetrySample TelemetrySample::fromStore(const GimbalTelemetry &telemetry, qint64 timeMs)
{
    TelemetrySample sample;
    sample.timeMs = timeMs;
    sample.roll = telemetry.roll;
    sample.tilt = telemetry.pitch;
    sample.pan = telemetry.heading;
    for (int axis = 0; axis < 3; ++axis) {
        sample.gyro[axis] = telemetry.gyro[axis];
        sample.accel[axis] = telemetry.accel[axis];
    }
    sample.rcTilt = telemetry.rcTilt;
    sample.rcMode = telemetry.rcMode;
    sample.rcPan = telemetry.rcPan;
    return sample;
}
