// Writes the binary seeds of the frame fuzzers into <folder>/fuzz_framereceiver/ and
// <folder>/fuzz_loaderreply/: replies as the gimbal and its boot loader send them, made with the
// program's own CRC and frame code, alone, in pairs, split by junk and damaged.

#include "crc16.h"
#include "gimbalstore.h"
#include "linkframe.h"
#include "loaderframe.h"
#include "loaderreply.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

// Gives true only when the file opened and took every byte. The callers join their calls with &&,
// so one false keeps the seeds after it from being written. WriteOnly empties an existing file
// first, so a second run leaves nothing of the old seed.
bool writeSeed(const QString &folder, const char *name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(QLatin1String(name)));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

QByteArray gimbalReply(quint8 replyCode, quint8 acknowledgement = 0)
{
    LinkFrame frame{};
    frame[0] = kReplyHeader0;
    frame[1] = kReplyHeader1;
    frame[kAcknowledgementByte] = acknowledgement;
    frame[kGimbalStateByte] = GimbalRunning;
    frame[kProductCodeByte] = 27;
    frame[kFirmwareVersionByte] = 15;
    // The sum is cut to eight bits, so 370 is stored as 114. The reply code is added in, so frames
    // of different codes differ in their filled bytes too.
    for (int i = kRollByte; i < kCrcCoveredBytes; ++i)
        frame[i] = quint8(i * 37 + replyCode);
    // Set after the fill, which would write over it if its range holds this byte, and before the
    // CRC is taken.
    frame[kReplyCodeByte] = replyCode;
    const quint16 crc = crc16(frame.data(), kCrcCoveredBytes);
    // The high and low byte have places of their own: a CRC of 0x1234 is stored as 0x12 and 0x34,
    // as checkIntact puts it together again.
    frame[kCrcHighByte] = quint8(crc >> 8);
    frame[kCrcLowByte] = quint8(crc);
    return QByteArray(reinterpret_cast<const char *>(frame.data()), kFrameSize);
}

QByteArray loaderReply(unsigned char status, quint32 value)
{
    // The status comes first and the value follows with its low byte first: 0x180 becomes 80 01 00
    // 00.
    unsigned char data[5] = {status};
    qToLittleEndian<quint32>(value, data + 1);
    return romflash::encodeLoaderFrame(data, sizeof data);
}

QByteArray damagedLoaderReply()
{
    QByteArray reply = loaderReply(romflash::ReplyBlockTaken, 0x100);
    // Four bytes of start and length and the status come before the value, so byte 6 is the
    // value's second byte. It turns from 0x01 to 0x00 while the CRC stays that of 0x100.
    reply[6] = char(reply[6] ^ 0x01);
    return reply;
}

bool writeGimbalSeeds(const QString &folder)
{
    QByteArray damaged = gimbalReply(ReplyTelemetry1);
    damaged[20] = char(damaged[20] ^ 0x10);
    // In the junk seed, mid(1) drops the reply's own first byte, so the last 0x6F of the junk
    // stands in its place.
    return writeSeed(folder, "telemetry1", gimbalReply(ReplyTelemetry1))
        && writeSeed(folder, "telemetry2", gimbalReply(ReplyTelemetry2))
        && writeSeed(folder, "params1", gimbalReply(ReplyParams1))
        && writeSeed(folder, "params2", gimbalReply(ReplyParams2))
        && writeSeed(folder, "written-with-ack",
                     gimbalReply(ReplyParamsWritten1, CommandSaveToFlash) + gimbalReply(ReplyParamsWritten2))
        && writeSeed(folder, "junk-and-repeated-header",
                     QByteArray("\x12\x6F\x6F", 3) + gimbalReply(ReplyTelemetry1).mid(1) + "\x6F\x00")
        && writeSeed(folder, "damaged-then-intact", damaged + gimbalReply(ReplyTelemetry2));
}

bool writeLoaderSeeds(const QString &folder)
{
    // An array needs at least one element; the length of 0 passed with it keeps that element out
    // of the frame.
    const unsigned char none[1] = {};
    // The noise is given its length of 4 because it begins with a zero byte, where a plain C
    // string would end.
    return writeSeed(folder, "entered", loaderReply(romflash::ReplyEntered, 11))
        && writeSeed(folder, "block-taken", loaderReply(romflash::ReplyBlockTaken, 0x180))
        && writeSeed(folder, "app-started", loaderReply(romflash::ReplyAppStarted, 0))
        && writeSeed(folder, "bad-command-crc", loaderReply(romflash::ReplyBadCommandCrc, 0))
        && writeSeed(folder, "empty-frame", romflash::encodeLoaderFrame(none, 0))
        && writeSeed(folder, "repeated-start", QByteArray("\xEB", 1) + loaderReply(romflash::ReplyErased, 0))
        && writeSeed(folder, "two-replies",
                     loaderReply(romflash::ReplyChecked, 0) + loaderReply(romflash::ReplyErased, 0))
        && writeSeed(folder, "noise-damaged-then-reply",
                     QByteArray("\x00\xEB\x90\x05", 4) + damagedLoaderReply()
                         + loaderReply(romflash::ReplyBlockTaken, 0x80));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString gimbal = root.filePath(QStringLiteral("fuzz_framereceiver"));
    const QString loader = root.filePath(QStringLiteral("fuzz_loaderreply"));
    // mkpath also succeeds for folders that are already there, so the seeds can be written again
    // into the same place.
    if (!QDir().mkpath(gimbal) || !QDir().mkpath(loader)) {
        std::fprintf(stderr, "fuzz_seeds: cannot make the folders under %s\n", argv[1]);
        return 1;
    }
    return writeGimbalSeeds(gimbal) && writeLoaderSeeds(loader) ? 0 : 1;
}
