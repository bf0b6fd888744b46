#include "loaderreply.h"

#include "loaderframe.h"

#include <QtEndian>

namespace romflash {

DecodedReply decodeLoaderReply(const QByteArray &received)
{
    if (received.size() != kLoaderReplyBytes)
        return {ReplyNoReply, false, 0};
    unsigned char found[kLoaderFoundBytesMax] = {};
    if (!findLoaderFrame(kLoaderReplyBytes, reinterpret_cast<const unsigned char *>(received.constData()), found))
        return {ReplyNoIntactFrame, false, 0};
    return {found[0], true, qFromLittleEndian<quint32>(found + 1)};
}

}  // namespace romflash
