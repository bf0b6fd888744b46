#pragma once

// One telemetry reply as the plots and the recording keep it: when it arrived and the values
// it brought, in the store's units.

#include "gimbalstore.h"

#include <QtGlobal>

struct TelemetrySample {
    qint64 timeMs = 0;  // on the window's monotonic clock
    float roll = 0;     // degrees
    float tilt = 0;     // degrees
    float pan = 0;      // degrees
    float gyro[3] = {};   // degree/s, X, Y, Z
    float accel[3] = {};  // m/s², X, Y, Z
    qint8 rcTilt = 0;   // RC channel positions
    qint8 rcMode = 0;
    qint8 rcPan = 0;

    static TelemetrySample fromStore(const GimbalTelemetry &telemetry, qint64 timeMs);
};
