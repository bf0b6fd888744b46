// Throughput of the reply receiver on a long stream of intact frames mixed with line noise:
// corrupted frames, stray header bytes and junk between frames.

#include "crc16.h"
#include "framereceiver.h"
#include "linkframe.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QRandomGenerator>

namespace {

constexpr int kStreamFrames = 16384;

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
QByteArray noisyStream(int *intactFrames)
{
    QRandomGenerator rng(4711);
    QByteArray stream;
    stream.reserve(kStreamFrames * (kFrameSize + 4));
    *intactFrames = 0;
    for (int n = 0; n < kStreamFrames; ++n) {
        if (rng.bounded(8) == 0) {
            for (int j = rng.bounded(1, 5); j > 0; --j)
                stream.append(static_cast<char>(rng.bounded(256)));
        }
        LinkFrame f = makeReply(rng);
        if (rng.bounded(8) == 0)
            f[rng.bounded(2, kFrameSize)] ^= 0x10;
        else
            ++*intactFrames;
        stream.append(reinterpret_cast<const char *>(f.data()), kFrameSize);
    }
    return stream;
}

void receiveNoisyStream(benchmark::State &state)
{
    int intact = 0;
    const QByteArray stream = noisyStream(&intact);
    const qsizetype chunk = state.range(0);
    qint64 accepted = 0;
    FrameReceiver receiver;
    const FrameReceiver::FrameHandler count = [&](const LinkFrame &) { ++accepted; };
    for (auto _ : state) {
        for (qsizetype at = 0; at < stream.size(); at += chunk)
            receiver.feed(QByteArrayView(stream).sliced(at, qMin(chunk, stream.size() - at)), count);
        benchmark::DoNotOptimize(accepted);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.size());
    state.counters["frames_accepted_per_pass"] =
        static_cast<double>(accepted) / static_cast<double>(state.iterations());
    state.counters["intact_frames_per_pass"] = intact;
}

} // namespace

// Chunk sizes: a byte at a time, a typical serial read, and the whole stream at once.
BENCHMARK(receiveNoisyStream)->Arg(1)->Arg(64)->Arg(4096)->Arg(1 << 24);

BENCHMARK_MAIN();
