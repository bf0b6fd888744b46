#pragma once

// The boot loader's receiver for command frames: EB 90, the data length twice, the data and a
// CRC of the data, high byte first. Unlike the host's reply scan, its state runs on from one
// read of the line to the next, as a UART receiver's does.

#include <QByteArray>

#include <optional>

namespace sim {

constexpr char kLoaderStart0 = static_cast<char>(0xEB);
constexpr char kLoaderStart1 = static_cast<char>(0x90);

struct ReceivedLoaderFrame {
    QByteArray raw;   // the frame as it came off the line
    QByteArray data;  // the N data bytes
    bool crcOk = false;
};

class LoaderHunter
{
public:
    std::optional<ReceivedLoaderFrame> feed(char byte);
    void reset();

private:
    enum class State { Hunting, SeenStart, Length, LengthAgain, Data };
    State m_state = State::Hunting;
    int m_length = 0;
    QByteArray m_raw;
};

}  // namespace sim
