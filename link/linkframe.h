#pragma once

// The 64-byte frame of the gimbal link and the positions of its fields, in both directions.

#include <QtGlobal>

#include <array>

constexpr int kFrameSize = 64;
constexpr int kCrcCoveredBytes = 62;  // the CRC covers bytes 0 to 61
constexpr int kCrcHighByte = 62;      // the CRC is the only big-endian field
constexpr int kCrcLowByte = 63;

using LinkFrame = std::array<quint8, kFrameSize>;

// Request frame, program to gimbal.
constexpr quint8 kRequestHeader0 = 0x5D;
constexpr quint8 kRequestHeader1 = 0x6F;
constexpr int kCommandByte = 2;
constexpr int kRequestCodeByte = 12;

// Reply frame, gimbal to program.
constexpr quint8 kReplyHeader0 = 0x6F;
constexpr quint8 kReplyHeader1 = 0x80;
constexpr int kAcknowledgementByte = 2;
constexpr int kGimbalStateByte = 3;
constexpr int kProductCodeByte = 4;
constexpr int kFirmwareVersionByte = 5;
constexpr int kRollByte = 6;
constexpr int kPitchByte = 8;
constexpr int kHeadingByte = 10;
constexpr int kReplyCodeByte = 12;

// Byte 2 of a request: what the gimbal is told to do until it acknowledges it.
enum GimbalCommand : quint8 {
    CommandNone = 0,
    CommandRun = 1,
    CommandStop = 2,
    CommandSaveToFlash = 3,
    CommandCalibrateAngles = 4,
    CommandCalibrateSensors = 5,
};

// An acknowledgement of command c is c when carried out and c + this when it failed.
constexpr quint8 kCommandFailedOffset = 128;

enum RequestCode : quint8 {
    WriteParams1 = 1,
    WriteParams2 = 2,
    ReadParams1 = 17,
    ReadParams2 = 18,
    ReadTelemetry = 33,
};

enum ReplyCode : quint8 {
    ReplyParamsWritten1 = 1,
    ReplyParamsWritten2 = 2,
    ReplyParams1 = 17,
    ReplyParams2 = 18,
    ReplyTelemetry1 = 33,
    ReplyTelemetry2 = 34,
};

// Where the parameter bytes travel in request 1 and reply 17 (the same positions both ways).
// Parameter bytes 19 to 23 and 27 to 31 never travel; bytes 35 to 46 go in request 2 / reply 18.
struct ParamPosition {
    quint8 frameByte;
    quint8 paramByte;
};

constexpr std::array<ParamPosition, 25> kParams1Layout = {{
    {13, 0}, {14, 1}, {15, 2}, {16, 3},     // receiver type, default mode, roll and tilt control mode
    {18, 4}, {19, 5}, {20, 6},              // maximum rates
    {21, 7}, {22, 8}, {23, 9}, {24, 10},    // roll and tilt angle limits
    {25, 11}, {26, 12},                     // pan angle limits
    {27, 13}, {28, 14}, {29, 15},           // initial angles
    {30, 32}, {31, 33}, {32, 34},           // motor torques
    {33, 16}, {34, 17}, {35, 18},           // RC channel directions
    {41, 24}, {42, 25}, {43, 26},           // RC channel mapping
}};

// Request 2 and reply 18 carry parameter bytes 35 to 46 in frame bytes 13 to 24.
constexpr int kParams2FrameByte = 13;
constexpr int kParams2ParamByte = 35;
constexpr int kParams2Length = 12;
