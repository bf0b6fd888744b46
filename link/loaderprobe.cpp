/*
 * Builds the two frames sent to the boot loader and picks its replies out of a byte stream. feed()
 * advances one state per byte and keeps its state between calls, so a reply may be split over
 * several reads; reset() drops a half-read one.
 */
#include "loaderprobe.h"

#include "crc16xmodem.h"

#include <QtEndian>

namespace {

constexpr char kStart0 = char(0xEB);
constexpr char kStart1 = char(0x90);
constexpr char kEnterCommand = 0x01;
constexpr int kHeaderWordBytes = 4;

// The CRC covers the data alone, not the start bytes or lengths. The length is one byte, so data
// must not exceed 255 bytes; the 6 reserved bytes are two start bytes, two lengths and two CRC
// bytes.
QByteArray frameOf(const QByteArray &data)
{
    const quint16 crc = Crc16Xmodem::compute(reinterpret_cast<const unsigned char *>(data.constData()),
                                             std::size_t(data.size()));
    QByteArray frame;
    frame.reserve(data.size() + 6);
    frame += kStart0;
    frame += kStart1;
    frame += char(data.size());
    frame += char(data.size());
    frame += data;
    frame += char(crc >> 8);
    frame += char(crc & 0xFF);
    return frame;
}

} // namespace

QByteArray LoaderProbe::questionFrame()
{
    // Gives EB 90 00 00 00 00, since the CRC-16/XMODEM of no data is 0.
    return frameOf(QByteArray());
}

QByteArray LoaderProbe::enterFrame(QByteArrayView entryTag)
{
    QByteArray data;
    data += kEnterCommand;
    data += entryTag.toByteArray();
    data += QByteArray(kHeaderWordBytes, '\0');
    return frameOf(data);
}

void LoaderProbe::reset()
{
    m_state = State::Hunting;
    m_body.clear();
}

std::optional<LoaderProbe::Reply> LoaderProbe::feed(QByteArrayView bytes)
{
    std::optional<Reply> found;
    for (const char byte : bytes) {
        switch (m_state) {
        case State::Hunting:
            if (byte == kStart0)
                m_state = State::SeenStart;
            break;
        case State::SeenStart:
            // A repeated 0xEB may itself be the true start, so EB EB 90 still opens a frame.
            m_state = byte == kStart1 ? State::Length : byte == kStart0 ? State::SeenStart : State::Hunting;
            break;
        case State::Length:
            m_length = quint8(byte);
            // Any length other than 5 cannot be a reply, so hunting resumes at once.
            m_state = m_length == kReplyDataBytes ? State::RepeatedLength : State::Hunting;
            break;
        case State::RepeatedLength:
            m_state = quint8(byte) == m_length ? State::Body : State::Hunting;
            m_body.clear();
            break;
        case State::Body:
            m_body += byte;
            // Waits for 7 bytes: five of data and two of CRC.
            if (m_body.size() < kReplyDataBytes + 2)
                break;
            m_state = State::Hunting;
            // Running this CRC over data followed by its own CRC, high byte first, leaves 0 for an
            // intact frame, so no separate comparison is needed.
            if (Crc16Xmodem::compute(reinterpret_cast<const unsigned char *>(m_body.constData()),
                                     std::size_t(m_body.size())) == 0)
                found = Reply{quint8(m_body[0]), qFromLittleEndian<quint32>(m_body.constData() + 1)};
            break;
        }
    }
    return found;
}
