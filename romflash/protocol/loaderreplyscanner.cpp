#include "loaderreplyscanner.h"

#include "loadercrc.h"
#include "loaderframe.h"

#include <QtEndian>

namespace romflash {

namespace {
// A reply carries a status and a 32-bit value.
constexpr int kReplyDataBytes = kLoaderReplyBytes - 6;
}  // namespace

void LoaderReplyScanner::clear()
{
    m_pending.clear();
    m_damaged = false;
}

std::optional<DecodedReply> LoaderReplyScanner::next()
{
    for (;;) {
        const qsizetype start = m_pending.indexOf(char(kLoaderFrameStart0));
        if (start < 0) {
            m_pending.clear();
            return std::nullopt;
        }
        m_pending.remove(0, start);
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_pending.constData());
        const qsizetype size = m_pending.size();
        if (size < 2)
            return std::nullopt;
        // Anything that is not a whole reply frame is looked at again from its second byte, so
        // that a broken frame never hides a reply that starts inside it.
        if (bytes[1] != kLoaderFrameStart1) {
            m_pending.remove(0, 1);
            continue;
        }
        if (size < 4)
            return std::nullopt;
        if (bytes[2] != kReplyDataBytes || bytes[3] != kReplyDataBytes) {
            m_pending.remove(0, 1);
            continue;
        }
        if (size < kLoaderReplyBytes)
            return std::nullopt;
        if (loaderCrc16(bytes + 4, kReplyDataBytes + 2) != 0) {
            m_damaged = true;
            m_pending.remove(0, 1);
            continue;
        }
        const DecodedReply reply{bytes[4], true, qFromLittleEndian<quint32>(bytes + 5)};
        m_pending.remove(0, kLoaderReplyBytes);
        return reply;
    }
}

bool LoaderReplyScanner::takeDamaged()
{
    const bool damaged = m_damaged;
    m_damaged = false;
    return damaged;
}

}  // namespace romflash
