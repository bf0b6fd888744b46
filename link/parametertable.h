#pragma once

// The gimbal's parameter block described once: for every byte that a parameter file carries, its
// key, its place in the block, its range, the value of a fresh gimbal and the control that edits
// it. The store, the basic settings page, the parameter files and the help panes all read it, so
// a new parameter is one row here.

#include <array>

struct ParameterRow {
    const char *fileKey;       // key in parameter files, e.g. "LUMK4R_motor_torque_pan"
    int byteIndex;             // index in the 47-byte gimbalParam block
    bool isSigned;             // stored as two's complement (angles, directions)
    int minimum;               // smallest value its control allows; without a control, the byte's
    int maximum;               // largest value; a parameter file may hold any value of its byte
    int defaultValue;          // value of a fresh gimbal, as its controller leaves the factory
    const char *control;       // object name of its control on the basic settings page, or nullptr
    const char *meaning;       // one English sentence: what it does on the gimbal
    const char *helpDocument;  // help document about it under doc/<language>/, or nullptr
};

constexpr int kParameterCount = 35;

// An RC channel's direction, as its signed byte holds it.
constexpr int kReversedDirection = -1;
constexpr int kNormalDirection = 1;
// A channel byte: 0 is "UnMapping", 1 to 18 the receiver's channels.
constexpr int kHighestChannel = 18;

// All 35 keyed parameters, in the order parameter files write them: the motor torques come
// before the directions and channels, although their bytes follow them in the block.
const std::array<ParameterRow, kParameterCount> &parameterTable();

// The row whose control has this object name, or nullptr.
const ParameterRow *parameterForControl(const char *objectName);
