/*
 * Picks fixed-length request frames out of the byte stream; feed() keeps its place in m_state and
 * m_frame between calls and returns a frame on its last byte, whether or not the CRC matches.
 */
#include "requesthunter.h"

#include "simcrc.h"

namespace sim {

std::optional<ReceivedRequest> RequestHunter::feed(char byte)
{
    switch (m_state) {
    case State::Hunting:
        if (byte == kRequestStart0)
            m_state = State::SeenStart;
        return std::nullopt;
    case State::SeenStart:
        // A repeated first start byte keeps this state, since it may begin the real frame.
        if (byte == kRequestStart1) {
            m_frame = QByteArray{} + kRequestStart0 + kRequestStart1;
            m_state = State::Body;
        } else if (byte != kRequestStart0) {
            m_state = State::Hunting;
        }
        return std::nullopt;
    case State::Body:
        m_frame.append(byte);
        if (m_frame.size() < kGimbalFrameBytes)
            return std::nullopt;
        m_state = State::Hunting;
        // The CRC covers the first 62 bytes, start bytes included, and follows them high byte
        // first: 12 34 reads as 0x1234.
        const auto crc = crc16Xmodem(QByteArrayView(m_frame).first(62));
        const auto carried = static_cast<std::uint16_t>(
            (static_cast<unsigned char>(m_frame[62]) << 8) | static_cast<unsigned char>(m_frame[63]));
        return ReceivedRequest{m_frame, crc == carried};
    }
    return std::nullopt;
}

void RequestHunter::reset()
{
    m_state = State::Hunting;
    m_frame.clear();
}

}  // namespace sim
