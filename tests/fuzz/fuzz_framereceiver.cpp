// The link's receiver on any byte stream: every frame it hands on starts with the reply header
// and carries its CRC, and how the stream is cut into reads changes nothing. The frames it
// accepts then go through the reply decoding, as the link does with them.

#include "crc16.h"
#include "framereceiver.h"
#include "fuzzcheck.h"
#include "gimbalstore.h"
#include "replydecoding.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr size_t kLongestRead = 67;  // a little over one frame, so reads end anywhere in one

void checkIntact(const LinkFrame &frame)
{
    FUZZ_CHECK(frame.size() == size_t(kFrameSize));
    FUZZ_CHECK(frame[0] == kReplyHeader0 && frame[1] == kReplyHeader1);
    const quint16 carried = quint16(frame[kCrcHighByte] << 8 | frame[kCrcLowByte]);
    FUZZ_CHECK(crc16(frame.data(), kCrcCoveredBytes) == carried);
}

void decode(const LinkFrame &frame)
{
    GimbalParam param{};
    GimbalTelemetry telemetry{};
    const ReplyHeader header = decodeReplyHeader(frame);
    storeCommonPart(header, telemetry);
    switch (header.replyCode) {
    case ReplyParams1:
        storeParams1(frame, param);
        break;
    case ReplyParams2:
        storeParams2(frame, param);
        break;
    case ReplyTelemetry1:
        storeTelemetryPage1(frame, telemetry);
        break;
    case ReplyTelemetry2:
        storeTelemetryPage2(frame, telemetry);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView stream(reinterpret_cast<const char *>(data), qsizetype(size));

    std::vector<LinkFrame> whole;
    FrameReceiver all;
    all.feed(stream, [&whole](const LinkFrame &frame) {
        checkIntact(frame);
        whole.push_back(frame);
    });

    // The same bytes in reads of 1 to kLongestRead bytes, each length taken from the stream.
    std::vector<LinkFrame> pieces;
    FrameReceiver cut;
    for (size_t at = 0; at < size;) {
        const size_t length = std::min(size - at, 1 + size_t(data[at]) % kLongestRead);
        cut.feed(stream.sliced(qsizetype(at), qsizetype(length)), [&pieces](const LinkFrame &frame) {
            checkIntact(frame);
            pieces.push_back(frame);
        });
        at += length;
    }
    FUZZ_CHECK(pieces == whole);

    for (const LinkFrame &frame : whole)
        decode(frame);
    return 0;
}
