#include "framereceiver.h"

#include "crc16.h"

#include <algorithm>
#include <cstring>

void FrameReceiver::feed(QByteArrayView bytes, const FrameHandler &onFrame)
{
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    while (at < end) {
        switch (m_syncState) {
        case SyncState::Hunting: {
            const void *header = std::memchr(at, kReplyHeader0, static_cast<size_t>(end - at));
            if (!header)
                return;
            at = static_cast<const char *>(header) + 1;
            m_syncState = SyncState::SeenHeader;
            break;
        }
        case SyncState::SeenHeader: {
            const quint8 b = static_cast<quint8>(*at++);
            // A repeated 0x6F keeps the header: 6F 6F 80 still starts a frame.
            if (b == kReplyHeader1)
                m_syncState = SyncState::CollectingBody;
            else if (b != kReplyHeader0)
                m_syncState = SyncState::Hunting;
            break;
        }
        case SyncState::CollectingBody: {
            // The body is taken whole, as far as this chunk holds it.
            const auto taken = static_cast<quint16>(std::min<qsizetype>(kFrameSize - m_fillIndex, end - at));
            std::memcpy(m_frame.data() + m_fillIndex, at, taken);
            m_fillIndex += taken;
            at += taken;
            if (m_fillIndex == kFrameSize && completeFrame() && onFrame)
                onFrame(m_frame);
            break;
        }
        }
    }
}

int FrameReceiver::bytesToNextFrame() const
{
    switch (m_syncState) {
    case SyncState::Hunting:
        return kFrameSize;
    case SyncState::SeenHeader:
        return kFrameSize - 1;
    case SyncState::CollectingBody:
        return kFrameSize - m_fillIndex;
    }
    return 1;
}

// Ends the frame just collected and says whether it is intact. Hunting resumes with the next
// byte either way: the body just taken is never rescanned for a header.
bool FrameReceiver::completeFrame()
{
    m_syncState = SyncState::Hunting;
    m_fillIndex = kFirstBodyByte;
    m_frame[0] = kReplyHeader0;
    m_frame[1] = kReplyHeader1;
    const quint16 crc = crc16(m_frame.data(), kCrcCoveredBytes);
    return crc == static_cast<quint16>(m_frame[kCrcHighByte] << 8 | m_frame[kCrcLowByte]);
}
