// The boot loader's reply parser on any bytes. Finding frames never writes past the room it is
// given; a frame the host encodes is found again with its data; and a reply wait makes a
// loader status only of eleven bytes that are one intact reply frame, with that frame's status
// and value.

#include "fuzzcheck.h"
#include "loaderframe.h"
#include "loaderreply.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

using namespace romflash;

namespace {

void findFramesIn(const uint8_t *data, size_t size)
{
    // Exactly the room the frame finder asks for, on the heap, so that a byte past it is seen.
    const auto found = std::make_unique<unsigned char[]>(kLoaderFoundBytesMax);
    (void)findLoaderFrame(int(size), data, found.get());
}

void encodedFrameIsFoundAgain(const uint8_t *data, size_t size)
{
    const unsigned char length = static_cast<unsigned char>(std::min<size_t>(size, 255));
    const QByteArray frame = encodeLoaderFrame(data, length);
    FUZZ_CHECK(frame.size() == length + 6);
    const auto found = std::make_unique<unsigned char[]>(kLoaderFoundBytesMax);
    FUZZ_CHECK(findLoaderFrame(int(frame.size()), reinterpret_cast<const unsigned char *>(frame.constData()),
                               found.get()));
    FUZZ_CHECK(std::memcmp(found.get(), data, length) == 0);
}

void replyWait(const uint8_t *data, size_t size)
{
    const QByteArray received(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedReply reply = decodeLoaderReply(received);
    if (size != size_t(kLoaderReplyBytes)) {
        FUZZ_CHECK(reply.status == ReplyNoReply && !reply.fromLoader);
        return;
    }
    if (!reply.fromLoader) {
        FUZZ_CHECK(reply.status == ReplyNoIntactFrame);
        return;
    }
    unsigned char carried[kLoaderReplyDataBytes];
    carried[0] = reply.status;
    qToLittleEndian<quint32>(reply.value, carried + 1);
    FUZZ_CHECK(received == encodeLoaderFrame(carried, kLoaderReplyDataBytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    findFramesIn(data, size);
    encodedFrameIsFoundAgain(data, size);
    replyWait(data, size);
    // The reply wait always reads eleven bytes; most inputs are longer or shorter.
    if (size > size_t(kLoaderReplyBytes))
        replyWait(data, size_t(kLoaderReplyBytes));
    return 0;
}
