#pragma once

// Everything the program knows about the connected gimbal: its parameter block and its live values.
// Plain data; the link fills it from replies and announces changes with its signals.

#include <QtGlobal>

#include <cstddef>
#include <mutex>
#include <type_traits>

// The gimbal's 47-byte parameter block, addressed by byte index 0 to 46 or by field.
// Signed fields hold two's-complement bytes: a reversed direction is 255. The keys, ranges,
// factory values and controls of bytes 0 to 34 are the rows of parameterTable().
struct GimbalParam {
    static constexpr int kSize = 47;

    quint8 receiver_type;      // 0 conventional PWM, 1 SBUS
    quint8 default_gbmode;     // 0 FPV, 1 pan follow
    quint8 roll_ar_mode;
    quint8 pitch_ar_mode;      // 0 rate control, 1 angle control
    quint8 roll_max_rate;
    quint8 pitch_max_rate;
    quint8 heading_max_rate;
    qint8 roll_angle_max;
    qint8 roll_angle_min;
    qint8 pitch_angle_max;
    qint8 pitch_angle_min;
    qint8 heading_angle_max;
    qint8 heading_angle_min;
    qint8 roll_angle_zero;
    qint8 pitch_angle_zero;
    qint8 heading_angle_zero;
    qint8 dir[8];              // RC channel directions: 1 normal, -1 reversed; tilt, mode, pan, then spares
    quint8 index[8];           // RC channel per function: 0 unmapped, 1 to 18; tilt, mode, pan, then spares
    quint8 motor_torque_roll;
    quint8 motor_torque_tilt;
    quint8 motor_torque_pan;
    quint8 passthrough[12];    // read from the gimbal and written back unchanged

    quint8 &operator[](int i) { return bytes()[i]; }
    quint8 operator[](int i) const { return bytes()[i]; }
    quint8 *bytes() { return reinterpret_cast<quint8 *>(this); }
    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(this); }
};

static_assert(std::is_standard_layout_v<GimbalParam> && std::is_trivially_copyable_v<GimbalParam>);
static_assert(sizeof(GimbalParam) == GimbalParam::kSize);
static_assert(offsetof(GimbalParam, dir) == 16);
static_assert(offsetof(GimbalParam, index) == 24);
static_assert(offsetof(GimbalParam, motor_torque_roll) == 32);
static_assert(offsetof(GimbalParam, passthrough) == 35);

enum GimbalState : quint8 {
    GimbalStopped = 0,
    GimbalPaused = 1,
    GimbalRunning = 2,
    GimbalUnusualStop = 3,
    GimbalStateNone = 255,  // reset by the link; no reply since
};

// The live values that arrive with the gimbal's replies, already scaled.
struct GimbalTelemetry {
    qint8 rcTilt;
    qint8 rcPan;
    qint8 rcMode;
    quint8 gimbalState;
    float roll;            // degrees
    float pitch;           // degrees
    float heading;         // degrees
    float accel[3];        // m/s², X, Y, Z
    float gyro[3];         // degree/s, X, Y, Z
    float extra33[3];
    float extra34Scaled[3];
    qint16 extra34Raw[3];
    quint8 firmwareVersion;  // version times 10
};

extern GimbalParam gimbalParam;
// Held by every writer of gimbalParam and by the link thread while it copies the block into a
// request, so that a request never carries half of an edit.
extern std::mutex gimbalParamMutex;
extern GimbalTelemetry gimbalTelemetry;
