// Throughput of the reply receiver, timed by hand: a stream of intact frames with damaged ones
// and junk between them, and a stream of random bytes, each fed in the chunks a serial read
// brings (64 bytes) and in large ones. The best of several passes counts, since a loaded
// machine can only slow a pass down.

#include "benchrows.h"
#include "crc16.h"
#include "framereceiver.h"
#include "linkframe.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr int kStreamBytes = 8 << 20;
constexpr int kPasses = 7;
constexpr double kGoalMBps = 200;

LinkFrame makeReply(QRandomGenerator &rng)
{
    LinkFrame f{};
    f[0] = kReplyHeader0;
    f[1] = kReplyHeader1;
    for (int i = 2; i < kCrcCoveredBytes; ++i)
        f[i] = static_cast<quint8>(rng.bounded(256));
    const quint16 crc = crc16(f.data(), kCrcCoveredBytes);
    f[kCrcHighByte] = static_cast<quint8>(crc >> 8);
    f[kCrcLowByte] = static_cast<quint8>(crc);
    return f;
}

// About one frame in eight is damaged, and one in eight is preceded by a few junk bytes.
QByteArray noisyFrames()
{
    QRandomGenerator rng(4711);
    QByteArray stream;
    stream.reserve(kStreamBytes + 256);
    while (stream.size() < kStreamBytes) {
        if (rng.bounded(8) == 0) {
            for (int j = rng.bounded(1, 5); j > 0; --j)
                stream.append(static_cast<char>(rng.bounded(256)));
        }
        LinkFrame f = makeReply(rng);
        if (rng.bounded(8) == 0)
            f[rng.bounded(2, kFrameSize)] ^= 0x10;
        stream.append(reinterpret_cast<const char *>(f.data()), kFrameSize);
    }
    return stream;
}

QByteArray randomBytes()
{
    QRandomGenerator rng(815);
    QByteArray stream(kStreamBytes, '\0');
    for (char &c : stream)
        c = static_cast<char>(rng.bounded(256));
    return stream;
}

// MB (10^6 bytes) per second of the fastest pass.
double throughput(const QByteArray &stream, qsizetype chunk, qint64 *frames)
{
    double bestNs = 1e300;
    for (int pass = 0; pass < kPasses; ++pass) {
        FrameReceiver receiver;
        qint64 accepted = 0;
        const FrameReceiver::FrameHandler count = [&accepted](const LinkFrame &) { ++accepted; };
        QElapsedTimer clock;
        clock.start();
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            receiver.feed(QByteArrayView(stream).sliced(at, qMin(chunk, stream.size() - at)), count);
        bestNs = std::min(bestNs, double(clock.nsecsElapsed()));
        *frames = accepted;
    }
    return double(stream.size()) / bestNs * 1e3;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray frames = noisyFrames();
    const QByteArray random = randomBytes();
    std::vector<BenchRow> rows;
    qint64 accepted = 0;
    const auto add = [&](const char *what, const QByteArray &stream, qsizetype chunk) {
        rows.push_back({QStringLiteral("receiver, %1, %2-byte reads").arg(QLatin1String(what)).arg(chunk), kGoalMBps,
                        throughput(stream, chunk, &accepted), QStringLiteral("MB/s"), BenchRow::Rule::AtLeast});
    };
    add("frames with noise", frames, 64);
    add("frames with noise", frames, 4096);
    add("random bytes", random, 64);
    add("random bytes", random, 4096);
    printRows(rows, wantsJson(argc, argv));
    return 0;
}
