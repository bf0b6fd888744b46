// What the simulated gimbal's tests share (see gimbalsimfixture.h).

#include "gimbalsimfixture.h"

#include "crc16.h"
#include "framereceiver.h"
#include "requestframe.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace {

QByteArray bytesOf(const LinkFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data()), kFrameSize);
}

// Offsets, lengths and values travel low byte first, unlike the loader frame's CRC, which goes out
// high byte first.
QByteArray word32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

}  // namespace

bool connectTo(GimbalSim &sim, RawTty &tty, const QStringList &arguments)
{
    if (!sim.start(arguments)) {
        qWarning("%s", qPrintable(sim.errorString()));
        return false;
    }
    if (!tty.open(sim.portPath())) {
        qWarning("%s", qPrintable(tty.errorString()));
        return false;
    }
    return true;
}

QByteArray request(quint8 command, quint8 code, const GimbalParam &param)
{
    return bytesOf(buildRequestFrame(command, code, param));
}

std::optional<LinkFrame> findReply(const QByteArray &bytes)
{
    FrameReceiver receiver;
    std::optional<LinkFrame> found;
    // Frames after the first are ignored, so a longer capture still gives the earliest reply.
    receiver.feed(bytes, [&found](const LinkFrame &frame) {
        if (!found)
            found = frame;
    });
    return found;
}

std::optional<LinkFrame> exchange(RawTty &tty, const QByteArray &frame, int timeoutMs)
{
    if (!tty.write(frame))
        return std::nullopt;
    // Asks for one frame's length only. On a line with noise ahead of the reply this would cut the
    // frame short, so such a test has to read more itself.
    return findReply(tty.read(kFrameSize, timeoutMs));
}

QByteArray loaderFrame(const QByteArray &data)
{
    // The CRC covers the data alone, not the two start bytes or the length, which is sent twice.
    // Both the length byte and the CRC call take eight bits, so `data` must not exceed 255 bytes.
    const quint16 crc = crc16(reinterpret_cast<const quint8 *>(data.constData()), quint8(data.size()));
    QByteArray frame("\xEB\x90", 2);
    frame += char(data.size());
    frame += char(data.size());
    frame += data;
    frame += char(crc >> 8);
    frame += char(crc & 0xFF);
    return frame;
}

QByteArray enterData(const QByteArray &headerWord, const QByteArray &tag)
{
    return char(1) + tag + headerWord;
}
// Check has the layout of LoadData, with the offset fixed at 0.
QByteArray checkData(const QByteArray &block) { return char(2) + word32(0) + block; }
QByteArray eraseData(quint32 length) { return char(3) + word32(length); }
QByteArray loadData(quint32 offset, const QByteArray &block) { return char(4) + word32(offset) + block; }
QByteArray appHeadData() { return QByteArray(1, char(5)); }
QByteArray goToAppData() { return QByteArray(1, char(6)); }

LoaderAnswer readLoaderReply(RawTty &tty, int timeoutMs)
{
    const QByteArray bytes = tty.read(kLoaderReplyBytes, timeoutMs);
    // The 11 bytes are two start bytes, the length 5 twice, one status byte, a 32-bit value and
    // the CRC. A short read, as after a timeout, gives status -1.
    if (bytes.size() != kLoaderReplyBytes || !bytes.startsWith("\xEB\x90\x05\x05"))
        return {};
    const QByteArray checked = bytes.mid(4);
    // `checked` is the five data bytes followed by their CRC, high byte first. Running the CRC
    // over both gives 0 for an undamaged reply, so the sent CRC need not be taken apart.
    if (crc16(reinterpret_cast<const quint8 *>(checked.constData()), quint8(checked.size())) != 0)
        return {};
    return {quint8(bytes[4]), qFromLittleEndian<quint32>(bytes.constData() + 5)};
}

LoaderAnswer loaderExchange(RawTty &tty, const QByteArray &data, int timeoutMs)
{
    if (!tty.write(loaderFrame(data)))
        return {};
    return readLoaderReply(tty, timeoutMs);
}

QByteArray randomBytes(int count, quint32 seed)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(count, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

QByteArray factoryBlock()
{
    // The groups add up to 47 bytes (4 + 3 + 9 + 8 + 8 + 3 + 12). Tests index the block by
    // parameter byte, so a byte added or left out shifts what follows.
    return QByteArray::fromHex("01010101"                  // receiver, mode, control modes
                               "1e3c3c"                    // maximum rates
                               "1ee22da67888000000"         // limits and initial angles
                               "0101010101010101"          // channel directions
                               "0205040000000000"          // channel mapping
                               "50645a"                    // torques
                               "140c0696280812180340010a"); // passed through
}
