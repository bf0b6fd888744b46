#pragma once

// The controller's receiver for the program's 64-byte request frames: it hunts for the header
// 5D 6F, takes the next 62 bytes as the body and checks the CRC the frame ends with.

#include <QByteArray>

#include <optional>

namespace sim {

constexpr int kGimbalFrameBytes = 64;
constexpr char kRequestStart0 = 0x5D;
constexpr char kRequestStart1 = 0x6F;

struct ReceivedRequest {
    QByteArray bytes;  // all 64, header included
    bool crcOk = false;
};

class RequestHunter
{
public:
    // Takes one byte off the line; gives back a frame when this byte completed one.
    std::optional<ReceivedRequest> feed(char byte);
    void reset();

private:
    enum class State { Hunting, SeenStart, Body };
    State m_state = State::Hunting;
    QByteArray m_frame;
};

}  // namespace sim
