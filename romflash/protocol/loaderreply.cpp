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

ReplyFit replyFit(unsigned char sent, quint32 blockOffset, const DecodedReply &reply, quint32 sentBefore, bool inStep)
{
    // Success statuses 1 to 6 are those of commands 1 to 6.
    const unsigned char status = reply.status;
    if (inStep || status < ReplyEntered || status > ReplyAppStarted)
        return ReplyFit::Answers;
    if (status == sent)
        return status == ReplyBlockTaken && reply.value <= blockOffset ? ReplyFit::Late : ReplyFit::Answers;
    return (sentBefore & (1u << status)) != 0 ? ReplyFit::Late : ReplyFit::Answers;
}

}  // namespace romflash
