#include "loaderreply.h"

#include "loaderframe.h"

#include <QtEndian>

namespace romflash {

DecodedReply decodeLoaderReply(const QByteArray &received)
{
    if (received.size() != kLoaderReplyBytes)
        return {ReplyNoReply, false, 0};
    const char replyStart[] = {char(kLoaderFrameStart0), char(kLoaderFrameStart1),
                               char(kLoaderReplyDataBytes), char(kLoaderReplyDataBytes)};
    unsigned char found[kLoaderFoundBytesMax] = {};
    if (!received.startsWith(QByteArrayView(replyStart, sizeof replyStart))
        || !findLoaderFrame(kLoaderReplyBytes, reinterpret_cast<const unsigned char *>(received.constData()), found))
        return {ReplyNoIntactFrame, false, 0};
    return {found[0], true, qFromLittleEndian<quint32>(found + 1)};
}

}  // namespace romflash
