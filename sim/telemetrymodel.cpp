/*
 * Simulates telemetry over time, carrying the attitude, the latest time and the random generator
 * from call to call. Each sample() moves the attitude part of the way to a goal, takes the gyro
 * rates from that movement and gravity from the resulting angles, and adds noise. The stick values
 * depend on the time alone.
 */
#include "telemetrymodel.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {
constexpr double kGravity = 9.81;
constexpr double kSettleTimeConstantS = 0.4;
constexpr double kPi = 3.14159265358979323846;

// A camera hanging on unpowered motors: slightly rolled and nose down.
constexpr AttitudeTarget kSagged = {2.0, -15.0, 0.0};

int sweep(double seconds, double periodS)
{
    return static_cast<int>(std::lround(100.0 * std::sin(2.0 * kPi * seconds / periodS)));
}

int steps(double seconds, double stepS)
{
    // Each position lasts stepS seconds: with 3 s, second 7 gives index 2, so 100. The time must
    // not be negative, or the index would be too.
    static constexpr int kPositions[] = {-100, 0, 100, 0};
    return kPositions[static_cast<long>(seconds / stepS) % 4];
}

int triangle(double seconds, double periodS)
{
    // Up in the first half, down in the second: with 8 s, second 4 gives 100 and second 6 gives 0.
    const double phase = std::fmod(seconds / periodS, 1.0);
    return static_cast<int>(std::lround(phase < 0.5 ? -100.0 + 400.0 * phase : 300.0 - 400.0 * phase));
}
}  // namespace

TelemetryModel::TelemetryModel(quint32 seed) : m_random(seed) {}

double TelemetryModel::noise(double amplitude)
{
    return (m_random.generateDouble() * 2.0 - 1.0) * amplitude;
}

TelemetrySample TelemetryModel::sample(double seconds, bool motorsOn, const AttitudeTarget &target)
{
    // A time before the latest one counts as no time passed, so the attitude holds still.
    const double dt = std::max(0.0, seconds - m_lastSeconds);
    m_lastSeconds = std::max(m_lastSeconds, seconds);

    AttitudeTarget goal = motorsOn ? target : kSagged;
    if (motorsOn) {
        // Held by the motors: a slow pan drift and a little sway.
        goal.roll += 0.3 * std::sin(2.0 * kPi * seconds / 5.0);
        goal.pitch += 0.5 * std::sin(2.0 * kPi * seconds / 7.0);
        goal.heading += 10.0 * std::sin(2.0 * kPi * seconds / 30.0);
    } else {
        goal.heading = m_attitude[2];
    }
    const double goals[3] = {goal.roll, goal.pitch, goal.heading};
    // Exponential approach: 0.4 s closes about 63 % of the gap, and with a fixed goal two short
    // steps close as much as one long one.
    const double follow = 1.0 - std::exp(-dt / kSettleTimeConstantS);

    TelemetrySample s;
    for (int axis = 0; axis < 3; ++axis) {
        const double step = (goals[axis] - m_attitude[axis]) * follow;
        m_attitude[axis] += step;
        // A repeated time makes both step and dt zero, and their quotient would be NaN.
        s.gyro[axis] = (dt > 0 ? step / dt : 0.0) + noise(0.3);
    }
    s.roll = m_attitude[0] + noise(0.02);
    s.pitch = m_attitude[1] + noise(0.02);
    s.heading = m_attitude[2] + noise(0.02);

    const double r = s.roll * kPi / 180.0;
    const double p = s.pitch * kPi / 180.0;
    s.accel[0] = -kGravity * std::sin(p) + noise(0.05);
    s.accel[1] = kGravity * std::sin(r) * std::cos(p) + noise(0.05);
    s.accel[2] = kGravity * std::cos(r) * std::cos(p) + noise(0.05);

    s.rcTilt = sweep(seconds, 6.0);
    s.rcMode = steps(seconds, 3.0);
    s.rcPan = triangle(seconds, 8.0);

    s.supplyVolts = 12.4 + noise(0.03);
    s.motorTemperatureC = (motorsOn ? 38.0 : 26.0) + noise(0.2);
    s.boardTemperatureC = 31.0 + noise(0.2);
    for (double &a : s.motorCurrentA)
        a = (motorsOn ? 0.35 : 0.0) + std::abs(noise(0.05));
    s.loopRateHz = 2000;
    s.imuErrors = 0;
    s.rcFrameRate = 70;
    return s;
}

}  // namespace sim
