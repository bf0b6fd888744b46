// The boot loader's reply parsers on any bytes. The scanner of the line finds exactly the intact
// reply frames a plain walk along the bytes finds, however the bytes are cut into reads; finding
// frames never writes past the room it is given; a frame the host encodes is found again with
// its data; and a reply wait makes a loader status only of eleven bytes that are one intact
// reply frame, with that frame's status and value.

#include "fuzzcheck.h"
#include "loadercrc.h"
#include "loaderframe.h"
#include "loaderreply.h"
#include "loaderreplyscanner.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace romflash;

namespace {

constexpr size_t kLongestRead = 23;  // two replies and a byte, so reads end anywhere in one

struct Reply {
    unsigned char status;
    quint32 value;
    bool operator==(const Reply &other) const { return status == other.status && value == other.value; }
};

// The replies as the line carries them, told apart without the scanner: every place where
// eleven bytes form an intact reply frame, the next search starting after it.
std::vector<Reply> repliesWalkingAlong(const uint8_t *data, size_t size)
{
    std::vector<Reply> replies;
    for (size_t at = 0; at + kLoaderReplyBytes <= size;) {
        const uint8_t *frame = data + at;
        if (frame[0] == kLoaderFrameStart0 && frame[1] == kLoaderFrameStart1
            && frame[2] == kLoaderReplyDataBytes && frame[3] == kLoaderReplyDataBytes
            && loaderCrc16(frame + 4, kLoaderReplyDataBytes + 2) == 0) {
            replies.push_back({frame[4], qFromLittleEndian<quint32>(frame + 5)});
            at += kLoaderReplyBytes;
        } else {
            ++at;
        }
    }
    return replies;
}

void takeReplies(LoaderReplyScanner &scanner, std::vector<Reply> &replies)
{
    while (const std::optional<DecodedReply> reply = scanner.next()) {
        FUZZ_CHECK(reply->fromLoader);
        replies.push_back({reply->status, reply->value});
    }
}

void scanTheLine(const uint8_t *data, size_t size)
{
    const std::vector<Reply> expected = repliesWalkingAlong(data, size);

    LoaderReplyScanner whole;
    std::vector<Reply> found;
    whole.append(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    takeReplies(whole, found);
    FUZZ_CHECK(found == expected);

    // The same bytes in reads of 1 to kLongestRead bytes, each length taken from the bytes.
    LoaderReplyScanner cut;
    std::vector<Reply> foundInReads;
    for (size_t at = 0; at < size;) {
        const size_t length = std::min(size - at, 1 + size_t(data[at]) % kLongestRead);
        cut.append(QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(length)));
        takeReplies(cut, foundInReads);
        at += length;
    }
    FUZZ_CHECK(foundInReads == expected);
}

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
    scanTheLine(data, size);
    findFramesIn(data, size);
    encodedFrameIsFoundAgain(data, size);
    replyWait(data, size);
    // The reply wait always reads eleven bytes; most inputs are longer or shorter.
    if (size > size_t(kLoaderReplyBytes))
        replyWait(data, size_t(kLoaderReplyBytes));
    return 0;
}
