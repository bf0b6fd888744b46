// The receiver that finds the gimbal's replies in the incoming byte stream.

#include "crc16.h"
#include "framereceiver.h"
#include "linkframe.h"

#include <QTest>

#include <vector>

namespace {

// A reply with an intact CRC; its body bytes are seed, seed + 1, ... so frames differ.
LinkFrame makeReply(quint8 seed)
{
    LinkFrame f{};
    f[0] = 0x6F;
    f[1] = 0x80;
    // Byte i is seed + i, so with seed 1 byte 2 holds 3. Neighbours in the body differ by one, so
    // 6F is followed by 70 there and the body cannot hold a header by chance.
    for (int i = 2; i < 62; ++i)
        f[i] = static_cast<quint8>(seed + i);
    // The CRC covers the first 62 bytes, header included, and goes in high byte first.
    const quint16 crc = crc16(f.data(), 62);
    f[62] = static_cast<quint8>(crc >> 8);
    f[63] = static_cast<quint8>(crc);
    return f;
}

QByteArray bytesOf(const LinkFrame &f)
{
    // The length is passed because a frame may hold zero bytes, and the constructor copies the
    // bytes, so the result outlives the frame.
    return QByteArray(reinterpret_cast<const char *>(f.data()), kFrameSize);
}

// Feeds the chunks in order and returns the frames handed out, copied at the moment of the call.
std::vector<LinkFrame> receive(FrameReceiver &receiver, const QList<QByteArray> &chunks)
{
    std::vector<LinkFrame> frames;
    for (const QByteArray &chunk : chunks)
        receiver.feed(chunk, [&](const LinkFrame &f) { frames.push_back(f); });
    return frames;
}

// Starts with a fresh receiver, so nothing left from an earlier call can complete or spoil a
// frame. Tests that look at state kept between calls use the other overload.
std::vector<LinkFrame> receive(const QList<QByteArray> &chunks)
{
    FrameReceiver receiver;
    return receive(receiver, chunks);
}

} // namespace

// Feeds the receiver streams built from intact, damaged and cut replies and compares the frames it
// hands out, byte for byte and in order. The same rows serve two tests: one feeds each stream at
// once, the other feeds it by the count the receiver asks for. The remaining tests vary where the
// stream is cut.
class TestFrameReceiver : public QObject
{
    Q_OBJECT

private slots:
    void receiverAcceptsWhatItShouldAndNothingElse_data();
    void receiverAcceptsWhatItShouldAndNothingElse();
    void receiverNeedsNoFewerBytesThanItSays_data();
    void receiverNeedsNoFewerBytesThanItSays();
    void receiverJoinsFrameSplitAtEveryBoundary();
    void receiverJoinsFrameFedOneByteAtATime();
    void receiverHandsEachFrameOutBeforeReadingTheNext();
    void receiverDoesNotRescanACorruptedBodyForAHeader();
    void receiverKeepsItsStateBetweenFeeds();
};

void TestFrameReceiver::receiverAcceptsWhatItShouldAndNothingElse_data()
{
    const QByteArray a = bytesOf(makeReply(1));
    const QByteArray b = bytesOf(makeReply(50));
    const QByteArray c = bytesOf(makeReply(120));

    QByteArray corrupted = a;
    // One flipped bit in the body breaks the CRC but leaves the header and the length alone.
    corrupted[30] = static_cast<char>(corrupted[30] ^ 0x01);
    QByteArray swappedCrc = a;
    std::swap(swappedCrc[62], swappedCrc[63]);
    QByteArray truncated = a.left(40);

    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::newRow("one frame") << a << QList<QByteArray>{a};
    // The second 6F must count as a possible start, although it arrives where 80 was hoped for.
    QTest::newRow("repeated first header byte 6F 6F 80") << QByteArray("\x6F") + a << QList<QByteArray>{a};
    QTest::newRow("6F 81 is no header") << QByteArray("\x6F\x81") + a << QList<QByteArray>{a};
    QTest::newRow("6F 81 swallows nothing after it")
        << QByteArray("\x6F\x81\x6F\x80") + a.mid(2) << QList<QByteArray>{a};
    // The size is given because the literal begins with a zero byte, at which a plain C string
    // would end. Its last two bytes, 6F 34, start like a header and then fail.
    QTest::newRow("junk before the header") << QByteArray("\x00\x80\x12\x5D\x6F\x34", 6) + a
                                            << QList<QByteArray>{a};
    QTest::newRow("two frames in one read") << a + b << QList<QByteArray>{a, b};
    QTest::newRow("corrupted frame then a valid one") << corrupted + b << QList<QByteArray>{b};
    // The receiver takes 64 bytes from the first header: 30 of a and 34 of b. Their CRC fails, the
    // other 30 bytes of b hold no header, and c is the next frame found.
    QTest::newRow("frame whose header lay inside a corrupted body is lost")
        << a.left(30) + b + c << QList<QByteArray>{c};
    QTest::newRow("swapped CRC bytes") << swappedCrc << QList<QByteArray>{};
    QTest::newRow("swapped CRC bytes then a valid frame") << swappedCrc + b << QList<QByteArray>{b};
    // Here 6F is followed by 03, the third byte of a, so no reply header appears.
    QTest::newRow("request frame echoed back") << QByteArray("\x5D\x6F") + a.mid(2) << QList<QByteArray>{};
    QTest::newRow("incomplete frame") << truncated << QList<QByteArray>{};
    QTest::newRow("nothing") << QByteArray() << QList<QByteArray>{};
}

void TestFrameReceiver::receiverAcceptsWhatItShouldAndNothingElse()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<QByteArray>, expected);
    const std::vector<LinkFrame> frames = receive({stream});
    // A failed QCOMPARE leaves the function, so the loop below cannot index past the end of
    // expected.
    QCOMPARE(int(frames.size()), int(expected.size()));
    for (size_t i = 0; i < frames.size(); ++i)
        QCOMPARE(bytesOf(frames[i]), expected[int(i)]);
}

void TestFrameReceiver::receiverNeedsNoFewerBytesThanItSays_data()
{
    receiverAcceptsWhatItShouldAndNothingElse_data();
}

void TestFrameReceiver::receiverNeedsNoFewerBytesThanItSays()
{
    // Fed only as many bytes as it says it needs, each time, the receiver hands out the same
    // frames as when fed the stream at once, and none of them before the last of those bytes.
    QFETCH(QByteArray, stream);
    QFETCH(QList<QByteArray>, expected);
    FrameReceiver receiver;
    QList<QByteArray> frames;
    qsizetype at = 0;
    while (at < stream.size()) {
        const int needed = receiver.bytesToNextFrame();
        // A count below 1 would give an empty chunk and this loop would never end.
        QVERIFY2(needed >= 1 && needed <= kFrameSize, qPrintable(QString("needs %1 bytes").arg(needed)));
        // Near the end of the stream mid returns what is left, which may be less than was asked
        // for.
        const QByteArray chunk = stream.mid(at, needed);
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            // Bytes go in singly so that i tells which one completed the frame. If 64 bytes were
            // needed, the frame may come only at i = 63. QVERIFY2 leaves just the lambda when it
            // fails, so the frame is appended before the check.
            receiver.feed(chunk.mid(i, 1), [&](const LinkFrame &f) {
                frames.append(bytesOf(f));
                QVERIFY2(i == needed - 1, qPrintable(QString("a frame came %1 bytes before the %2 the receiver "
                                                             "said it needed").arg(needed - 1 - i).arg(needed)));
            });
        }
        at += chunk.size();
    }
    QCOMPARE(frames, expected);
}

void TestFrameReceiver::receiverJoinsFrameSplitAtEveryBoundary()
{
    const QByteArray a = bytesOf(makeReply(7));
    // Both ends of the range are included, where one of the two chunks is empty, so an empty feed
    // must neither yield a frame nor disturb one.
    for (int cut = 0; cut <= kFrameSize; ++cut) {
        const std::vector<LinkFrame> frames = receive({a.left(cut), a.mid(cut)});
        QVERIFY2(frames.size() == 1, qPrintable(QString("split at %1").arg(cut)));
        QCOMPARE(bytesOf(frames[0]), a);
    }
}

void TestFrameReceiver::receiverJoinsFrameFedOneByteAtATime()
{
    // The stray 6F between the frames makes the receiver meet 6F 6F 80 across three separate
    // feeds.
    const QByteArray stream = bytesOf(makeReply(3)) + QByteArray("\x6F") + bytesOf(makeReply(4));
    QList<QByteArray> chunks;
    for (char c : stream)
        chunks.append(QByteArray(1, c));
    const std::vector<LinkFrame> frames = receive(chunks);
    QCOMPARE(int(frames.size()), 2);
    QCOMPARE(bytesOf(frames[0]), bytesOf(makeReply(3)));
    QCOMPARE(bytesOf(frames[1]), bytesOf(makeReply(4)));
}

void TestFrameReceiver::receiverHandsEachFrameOutBeforeReadingTheNext()
{
    // The handler sees each frame whole: had the receiver read on first, the second frame's
    // bytes would already overwrite the first.
    const QByteArray a = bytesOf(makeReply(10));
    const QByteArray b = bytesOf(makeReply(90));
    FrameReceiver receiver;
    QList<QByteArray> seen;
    receiver.feed(a + b, [&](const LinkFrame &f) { seen.append(bytesOf(f)); });
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    QCOMPARE(seen, (QList<QByteArray>{a, b}));
}

void TestFrameReceiver::receiverDoesNotRescanACorruptedBodyForAHeader()
{
    // A corrupted frame whose body holds 6F 80 ends 64 bytes after its own header; hunting
    // resumes there, so a valid frame that follows at once is found.
    QByteArray corrupted = bytesOf(makeReply(20));
    // These bytes were 60 and 61, so the CRC no longer matches. A receiver that restarted at byte
    // 40 would take 24 bytes from here and 40 of the valid frame, and so lose the valid one.
    corrupted[40] = '\x6F';
    corrupted[41] = '\x80';
    const QByteArray valid = bytesOf(makeReply(60));
    const std::vector<LinkFrame> frames = receive({corrupted + valid});
    QCOMPARE(int(frames.size()), 1);
    QCOMPARE(bytesOf(frames[0]), valid);
}

void TestFrameReceiver::receiverKeepsItsStateBetweenFeeds()
{
    const QByteArray a = bytesOf(makeReply(5));
    FrameReceiver receiver;
    QCOMPARE(int(receive(receiver, {a.left(33)}).size()), 0);
    // The 31 bytes still owed complete the first frame, and the second must be found straight
    // after it in the next chunk.
    const std::vector<LinkFrame> frames = receive(receiver, {a.mid(33), a});
    QCOMPARE(int(frames.size()), 2);
}

QTEST_APPLESS_MAIN(TestFrameReceiver)
#include "tst_framereceiver.moc"
