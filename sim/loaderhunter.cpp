/*
 * Assembles loader frames one byte at a time. feed() steps m_state through the start bytes, the
 * length and the data, and returns nothing until the last CRC byte is in. It then goes back to
 * hunting and hands out the frame, with crcOk false when the check fails.
 */
#include "loaderhunter.h"

#include "simcrc.h"

namespace sim {

std::optional<ReceivedLoaderFrame> LoaderHunter::feed(char byte)
{
    switch (m_state) {
    case State::Hunting:
        if (byte == kLoaderStart0)
            m_state = State::SeenStart;
        return std::nullopt;
    case State::SeenStart:
        // A repeated EB may be the real start, so EB EB 90 is still found.
        if (byte == kLoaderStart1)
            m_state = State::Length;
        else if (byte != kLoaderStart0)
            m_state = State::Hunting;
        return std::nullopt;
    case State::Length:
        m_length = static_cast<unsigned char>(byte);
        m_state = State::LengthAgain;
        return std::nullopt;
    case State::LengthAgain:
        if (static_cast<unsigned char>(byte) != m_length) {
            m_state = State::Hunting;
            return std::nullopt;
        }
        m_raw = QByteArray{} + kLoaderStart0 + kLoaderStart1 + byte + byte;
        m_state = State::Data;
        return std::nullopt;
    case State::Data:
        m_raw.append(byte);
        // Four header bytes, the data and two CRC bytes: a length of 3 completes at 9 bytes, and 0
        // at 6 with empty data.
        if (m_raw.size() < 4 + m_length + 2)
            return std::nullopt;
        m_state = State::Hunting;
        ReceivedLoaderFrame frame;
        frame.raw = m_raw;
        frame.data = m_raw.mid(4, m_length);
        // Over the data and its CRC, high byte first, an intact frame leaves a CRC of 0.
        frame.crcOk = crc16Xmodem(QByteArrayView(m_raw).sliced(4)) == 0;
        return frame;
    }
    return std::nullopt;
}

void LoaderHunter::reset()
{
    m_state = State::Hunting;
    m_raw.clear();
}

}  // namespace sim
