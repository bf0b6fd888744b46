// The question that finds a gimbal waiting in its boot loader, and the reading of its answers.

#include "crc16xmodem.h"
#include "loaderprobe.h"

#include <QTest>

namespace {

// A loader reply with an intact CRC, as the loader puts it on the line.
QByteArray loaderReply(quint8 status, quint32 value)
{
    // The data is one status byte and then the value, least significant byte first: 11 becomes 0B
    // 00 00 00.
    QByteArray data(5, '\0');
    data[0] = char(status);
    for (int i = 0; i < 4; ++i)
        data[1 + i] = char((value >> (8 * i)) & 0xFF);
    // Only the five data bytes are covered, not the start and length bytes. The CRC goes out high
    // byte first, the reverse of the value's order, and the whole reply is 11 bytes long.
    const quint16 crc = Crc16Xmodem::compute(reinterpret_cast<const unsigned char *>(data.constData()), 5);
    return QByteArray::fromHex("eb900505") + data + char(crc >> 8) + char(crc & 0xFF);
}

} // namespace

// Checks the two frames sent to the loader byte for byte, then feeds the probe replies that are
// whole, split, damaged or buried in link bytes. The probe keeps a partial reply from one feed to
// the next, which is why reset has its own test.
class tst_LoaderProbe : public QObject
{
    Q_OBJECT

private slots:
    void questionIsAnEmptyLoaderFrame()
    {
        // Two start bytes, two zero lengths and a CRC that is zero because it covers no data.
        QCOMPARE(LoaderProbe::questionFrame(), QByteArray::fromHex("eb9000000000"));
        QVERIFY2(!LoaderProbe::questionFrame().contains(char(0x5D)),
                 "the question holds the first byte of a link request");
    }

    void enterCarriesTheTagAndAnEmptyHeaderWord()
    {
        const QByteArray frame = LoaderProbe::enterFrame("LK4RB");
        // Two start bytes, the length 10 written twice, ten bytes of data and two of CRC.
        QCOMPARE(frame.size(), 16);
        QCOMPARE(frame.left(14), QByteArray::fromHex("eb900a0a01") + "LK4RB" + QByteArray(4, '\0'));
        const QByteArray data = frame.mid(4);
        // A CRC taken over data and its own CRC, high byte first, comes out as zero, so the 12
        // bytes prove themselves without a written-out value.
        QCOMPARE(Crc16Xmodem::compute(reinterpret_cast<const unsigned char *>(data.constData()), 12),
                 quint16(0));
    }

    void readsReplies_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("status");
        QTest::addColumn<quint32>("value");

        const QByteArray enter = loaderReply(1, 11);
        QByteArray badCrc = enter;
        // Byte 10 is the last of the reply, the low CRC byte.
        badCrc[10] = char(badCrc[10] ^ 0x01);
        QByteArray lengthsDiffer = enter;
        // Bytes 2 and 3 both give the data length and must agree.
        lengthsDiffer[3] = 0x04;

        QTest::newRow("whole reply") << QList<QByteArray>{enter} << true << 1 << quint32(11);
        QTest::newRow("a byte at a time") << [&] {
            QList<QByteArray> bytes;
            for (const char b : enter)
                bytes << QByteArray(1, b);
            return bytes;
        }() << true << 1 << quint32(11);
        QTest::newRow("after link bytes") << QList<QByteArray>{QByteArray(64, char(0x6F)), enter} << true << 1 << quint32(11);
        // The second EB must be taken as a new start, not thrown away with the first.
        QTest::newRow("doubled start byte") << QList<QByteArray>{QByteArray(1, char(0xEB)) + enter} << true << 1 << quint32(11);
        QTest::newRow("packet length error") << QList<QByteArray>{loaderReply(20, 0)} << true << 20 << quint32(0);
        QTest::newRow("value least significant first") << QList<QByteArray>{loaderReply(1, 0x01020304)} << true << 1
                                                       << quint32(0x01020304);
        QTest::newRow("bad crc") << QList<QByteArray>{badCrc} << false << 0 << quint32(0);
        QTest::newRow("length bytes differ") << QList<QByteArray>{lengthsDiffer} << false << 0 << quint32(0);
        // Only the last CRC byte is missing.
        QTest::newRow("cut short") << QList<QByteArray>{enter.left(10)} << false << 0 << quint32(0);
        QTest::newRow("link noise only") << QList<QByteArray>{QByteArray(200, char(0x5D))} << false << 0 << quint32(0);
    }

    void readsReplies()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(bool, found);
        LoaderProbe probe;
        std::optional<LoaderProbe::Reply> reply;
        for (const QByteArray &chunk : chunks) {
            // A feed that returns nothing leaves an earlier reply in place.
            if (auto r = probe.feed(chunk))
                reply = r;
        }
        QCOMPARE(reply.has_value(), found);
        // Without a reply there is nothing to dereference, so the zeros in those rows are not
        // compared.
        if (found) {
            QTEST(int(reply->status), "status");
            QTEST(reply->value, "value");
        }
    }

    void resetForgetsAReplyBegun()
    {
        LoaderProbe probe;
        const QByteArray reply = loaderReply(1, 11);
        // Six bytes hold the start, the lengths, the status and the first byte of the value; the
        // other five follow after the reset.
        QVERIFY(!probe.feed(reply.left(6)));
        probe.reset();
        QVERIFY2(!probe.feed(reply.mid(6)), "the end of a reply begun before the reset was taken");
        QVERIFY(probe.feed(reply));
    }
};

QTEST_APPLESS_MAIN(tst_LoaderProbe)
#include "tst_loaderprobe.moc"
