#pragma once

// The boot loader's one reply format: an 11-byte frame carrying a status and a 32-bit value,
// least significant byte first, and what the host makes of 11 bytes read from the line.

#include <QByteArray>

namespace romflash {

// Reply statuses; 23 and 26 are made by the host when no usable reply came.
enum LoaderReply : unsigned char {
    ReplyEntered = 1,  // the value is the loader's version
    ReplyChecked = 2,
    ReplyErased = 3,
    ReplyBlockTaken = 4,  // the value is how far the loader has taken the image
    ReplyAppHeadWritten = 5,
    ReplyAppStarted = 6,
    ReplyEraseFailed = 17,
    ReplyWrongDevice = 18,
    ReplyImageTooLarge = 19,
    ReplyPacketLengthError = 20,
    ReplyProgrammingFailed = 21,
    ReplyBadCommandCrc = 22,
    ReplyNoIntactFrame = 23,
    ReplyAppHeadFailed = 24,
    ReplyPacketAddressError = 25,
    ReplyNoReply = 26,
    ReplyAppStartFailed = 27,
    ReplyStateError = 28,
};

constexpr int kLoaderReplyDataBytes = 5;  // the status and the value
constexpr int kLoaderReplyBytes = kLoaderReplyDataBytes + 6;

struct DecodedReply {
    unsigned char status = ReplyNoReply;
    bool fromLoader = false;  // status and value came from the loader
    unsigned int value = 0;
};

// Whether a reply read after sending `sent` is its answer or an answer to an earlier command
// that came late. The replies carry no sequence number, but each success status names its
// command and LoadData's names how far the image has been taken. While `inStep` (every earlier
// wait of the run got its one reply) nothing can be late, so every reply answers; once a wait has
// gone unanswered, the success of a command sent earlier in the run (`sentBefore`, bit 1 << n
// for command n) and a block acknowledgement not past `blockOffset` are late. Error statuses
// name no command and always answer.
enum class ReplyFit { Answers, Late };
ReplyFit replyFit(unsigned char sent, quint32 blockOffset, const DecodedReply &reply, quint32 sentBefore, bool inStep);

// What the bytes of one reply wait say: 26 unless exactly 11 bytes came, 23 unless they are one
// intact frame of a reply's five data bytes, otherwise the loader's status and value. A shorter
// intact frame among them carries no status: the frame finder leaves in its output whatever
// bytes came after such a frame, which a status would then be read from.
DecodedReply decodeLoaderReply(const QByteArray &received);

}  // namespace romflash
