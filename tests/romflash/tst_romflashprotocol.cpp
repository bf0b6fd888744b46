// The boot loader's wire protocol as bytes: the CRC, the command frames the host sends, finding a
// frame in received bytes and what one reply wait makes of the bytes it read.

#include "loadercommand.h"
#include "loaderframe.h"
#include "loaderline.h"
#include "loaderreply.h"
#include "loaderreplyscanner.h"
#include "romflashlib.h"

#include <QTest>

using namespace romflash;

namespace {

const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

// Bit by bit, unlike the library's table: the two must agree.
unsigned short referenceCrc(const QByteArray &data)
{
    unsigned short crc = 0;
    for (const char c : data) {
        crc ^= static_cast<unsigned short>(static_cast<unsigned char>(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<unsigned short>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

}  // namespace

class TestRomflashProtocol : public QObject
{
    Q_OBJECT

private slots:
    void crcOfKnownData_data();
    void crcOfKnownData();
    void crcAgreesWithBitwiseCrc();
    void crcOverAnIntactFrameIsZero();
    void commandFramesOnTheLine_data();
    void commandFramesOnTheLine();
    void findsFramesInReceivedBytes_data();
    void findsFramesInReceivedBytes();
    void foundFrameLeavesDataAndCrc();
    void replyWaitMakesStatusOfElevenBytes_data();
    void replyWaitMakesStatusOfElevenBytes();
    void scannerFindsRepliesInWhatComes_data();
    void scannerFindsRepliesInWhatComes();
    void repliesThatAnswerTheCommandSent_data();
    void repliesThatAnswerTheCommandSent();
    void withoutAPortNothingIsSentAndNoReplyComes();
    void windowsPortNameAlwaysInTheDeviceNamespace_data();
    void windowsPortNameAlwaysInTheDeviceNamespace();
};

void TestRomflashProtocol::crcOfKnownData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("check string") << QByteArray("123456789") << 0x31C3;
    QTest::newRow("no bytes") << QByteArray() << 0;
    QTest::newRow("one letter") << QByteArray("A") << 0x58E5;
    QTest::newRow("a zero byte") << QByteArray(1, '\0') << 0;
}

void TestRomflashProtocol::crcOfKnownData()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QCOMPARE(int(RomflashLib::calculateCrc16(bytesOf(data), unsigned(data.size()))), crc);
}

void TestRomflashProtocol::crcAgreesWithBitwiseCrc()
{
    QByteArray data;
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(RomflashLib::calculateCrc16(bytesOf(data), unsigned(data.size())), referenceCrc(data));
        data += char((i * 151 + 7) & 0xFF);
    }
}

void TestRomflashProtocol::crcOverAnIntactFrameIsZero()
{
    const QByteArray frame = hex("eb900505010b000000b44e");
    const QByteArray checked = frame.mid(4);
    QCOMPARE(int(RomflashLib::calculateCrc16(bytesOf(checked), unsigned(checked.size()))), 0);
}

void TestRomflashProtocol::commandFramesOnTheLine_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("Enter with the header word")
        << enterCommand(QByteArray(kRomflashEntryTag, kRomflashEntryTagLength), hex("4c4b3452")) << hex("eb900a0a014c4b3452424c4b3452ec93");
    QTest::newRow("Check of an empty block") << checkCommand({}) << hex("eb90050502000000004483");
    QTest::newRow("EraseFlash of 304 bytes") << eraseFlashCommand(304) << hex("eb9005050330010000f50b");
    QByteArray block;
    for (int i = 0; i < 16; ++i)
        block += char(i);
    QTest::newRow("LoadData at 256") << loadDataCommand(256, block)
                                     << hex("eb9015150400010000000102030405060708090a0b0c0d0e0fe899");
    QTest::newRow("AppHead") << appHeadCommand() << hex("eb9001010550a5");
    QTest::newRow("GoToApp") << goToAppCommand() << hex("eb9001010660c6");
    const QByteArray fullBlock(kLoaderBlockBytes, '\x5A');
    const QByteArray longest = loadDataCommand(0x01020304, fullBlock);
    const unsigned short crc = referenceCrc(longest);
    QTest::newRow("LoadData with a full block, the longest frame")
        << longest << hex("eb908585") + longest + char(crc >> 8) + char(crc & 0xFF);
}

void TestRomflashProtocol::commandFramesOnTheLine()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);
    QCOMPARE(encodeLoaderFrame(bytesOf(data), static_cast<unsigned char>(data.size())).toHex(), frame.toHex());
}

void TestRomflashProtocol::findsFramesInReceivedBytes_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("found");
    const QByteArray reply = hex("eb900505010b000000b44e");
    QTest::newRow("an intact reply") << reply << true;
    QTest::newRow("a second 0xEB keeps the header") << hex("eb") + reply << true;
    QTest::newRow("junk before the header") << hex("0011eb22") + reply << true;
    QTest::newRow("more bytes after a good frame") << reply + hex("eb9005") << true;
    QTest::newRow("an empty frame, whose CRC is 0") << hex("eb9000000000") << true;
    QTest::newRow("length bytes differ") << hex("eb9005040100000000b44e") << false;
    QTest::newRow("length bytes differ, then an intact frame") << hex("eb900504") + reply << true;
    QTest::newRow("the breaking byte starts nothing") << hex("eb9005") + reply << false;
    QTest::newRow("damaged data") << hex("eb900505010c000000b44e") << false;
    QTest::newRow("swapped CRC bytes") << hex("eb900505010b0000004eb4") << false;
    QTest::newRow("cut short") << reply.left(10) << false;
    QTest::newRow("no header") << hex("90eb0505010b000000b44e") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TestRomflashProtocol::findsFramesInReceivedBytes()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, found);
    unsigned char dst[kLoaderFoundBytesMax] = {};
    QCOMPARE(RomflashLib::recvDataProc(int(received.size()), bytesOf(received), dst), found);
}

void TestRomflashProtocol::foundFrameLeavesDataAndCrc()
{
    const QByteArray received = hex("77eb9005050400010000be36");
    unsigned char dst[kLoaderFoundBytesMax] = {};
    QVERIFY(RomflashLib::recvDataProc(int(received.size()), bytesOf(received), dst));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(dst), 7).toHex(), received.mid(5).toHex());
}

void TestRomflashProtocol::replyWaitMakesStatusOfElevenBytes_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fromLoader");
    QTest::addColumn<quint32>("value");
    QTest::newRow("Enter accepted, version 11") << hex("eb900505010b000000b44e") << 1 << true << 11u;
    QTest::newRow("block taken up to 0x180") << hex("eb9005050480010000630e") << 4 << true << 0x180u;
    QTest::newRow("a stray leading byte") << hex("00eb900505010b000000b4") << int(ReplyNoIntactFrame) << false << 0u;
    QTest::newRow("0xEB 0xEB 0x90 pushes the CRC out") << hex("ebeb900505010b000000b4")
                                                     << int(ReplyNoIntactFrame) << false << 0u;
    QTest::newRow("damaged") << hex("eb900505010b000001b44e") << int(ReplyNoIntactFrame) << false << 0u;
    // An intact frame shorter than a reply, then the start of another: no status in either.
    QTest::newRow("an empty frame, then a cut one") << hex("eb9000000000eb90030306")
                                                    << int(ReplyNoIntactFrame) << false << 0u;
    QTest::newRow("a one-byte frame, then a cut one") << hex("eb900101044084eb900505")
                                                      << int(ReplyNoIntactFrame) << false << 0u;
    QTest::newRow("10 bytes of an intact frame") << hex("eb900404010203040d03") << int(ReplyNoReply) << false << 0u;
    QTest::newRow("10 bytes of a reply") << hex("eb900505010b000000b4") << int(ReplyNoReply) << false << 0u;
    QTest::newRow("nothing") << QByteArray() << int(ReplyNoReply) << false << 0u;
}

void TestRomflashProtocol::replyWaitMakesStatusOfElevenBytes()
{
    QFETCH(QByteArray, received);
    QFETCH(int, status);
    QFETCH(bool, fromLoader);
    QFETCH(quint32, value);
    const DecodedReply reply = decodeLoaderReply(received);
    QCOMPARE(int(reply.status), status);
    QCOMPARE(reply.fromLoader, fromLoader);
    if (fromLoader)
        QCOMPARE(quint32(reply.value), value);
}

void TestRomflashProtocol::scannerFindsRepliesInWhatComes_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("replies");  // status:value of each reply found, in order
    QTest::addColumn<bool>("damaged");
    const QByteArray entered = hex("eb900505010b000000b44e");
    const QByteArray taken = hex("eb9005050480010000630e");
    const QByteArray broken = hex("eb900505010b000001b44e");
    QTest::newRow("one reply") << QList<QByteArray>{entered} << QStringList{"1:11"} << false;
    QTest::newRow("eight noise bytes before it") << QList<QByteArray>{hex("0011223344556677") + entered}
                                                 << QStringList{"1:11"} << false;
    QTest::newRow("a stray byte before it, in a read of its own") << QList<QByteArray>{hex("00"), entered}
                                                                  << QStringList{"1:11"} << false;
    QTest::newRow("split across three reads") << QList<QByteArray>{entered.left(1), entered.mid(1, 6), entered.mid(7)}
                                              << QStringList{"1:11"} << false;
    QTest::newRow("two replies in one read") << QList<QByteArray>{entered + taken} << QStringList{"1:11", "4:384"}
                                             << false;
    QTest::newRow("0xEB 0xEB 0x90 is a header") << QList<QByteArray>{hex("eb") + entered} << QStringList{"1:11"}
                                                << false;
    QTest::newRow("a damaged reply, then an intact one") << QList<QByteArray>{broken + taken} << QStringList{"4:384"}
                                                         << true;
    QTest::newRow("a reply inside a frame of another length")
        << QList<QByteArray>{hex("eb900404") + entered} << QStringList{"1:11"} << false;
    QTest::newRow("a damaged header hides nothing after it") << QList<QByteArray>{hex("eb9005") + entered}
                                                             << QStringList{"1:11"} << false;
    QTest::newRow("only a damaged reply") << QList<QByteArray>{broken} << QStringList{} << true;
    QTest::newRow("a reply cut short") << QList<QByteArray>{entered.left(10)} << QStringList{} << false;
    QTest::newRow("a frame of the command length") << QList<QByteArray>{hex("eb9001010550a5")} << QStringList{}
                                                   << false;
}

void TestRomflashProtocol::scannerFindsRepliesInWhatComes()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, replies);
    QFETCH(bool, damaged);
    LoaderReplyScanner scanner;
    QStringList found;
    for (const QByteArray &read : reads) {
        scanner.append(read);
        while (const std::optional<DecodedReply> reply = scanner.next()) {
            QVERIFY(reply->fromLoader);
            found << QStringLiteral("%1:%2").arg(reply->status).arg(reply->value);
        }
    }
    QCOMPARE(found, replies);
    QCOMPARE(scanner.takeDamaged(), damaged);
    QCOMPARE(scanner.takeDamaged(), false);
}

void TestRomflashProtocol::repliesThatAnswerTheCommandSent_data()
{
    QTest::addColumn<int>("sent");
    QTest::addColumn<quint32>("blockOffset");
    QTest::addColumn<int>("status");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QList<int>>("sentBefore");
    QTest::addColumn<bool>("inStep");
    QTest::addColumn<bool>("answers");
    const QList<int> enterAndCheck{1, 2};
    const QList<int> upToBlocks{1, 2, 3, 4};
    QTest::newRow("Check's success answers Check") << 2 << 0u << 2 << 0u << enterAndCheck << false << true;
    QTest::newRow("Enter's success while Check waits, late") << 2 << 0u << 1 << 11u << enterAndCheck << false
                                                             << false;
    QTest::newRow("in step, Enter's success while Check waits answers it") << 2 << 0u << 1 << 11u << enterAndCheck
                                                                           << true << true;
    QTest::newRow("the success of a command not sent yet answers") << 2 << 0u << 3 << 0u << enterAndCheck << false
                                                                   << true;
    QTest::newRow("an error answers whatever was sent") << 4 << 128u << 21 << 0u << upToBlocks << false << true;
    QTest::newRow("the last block's acknowledgement while the next waits, late")
        << 4 << 128u << 4 << 128u << upToBlocks << false << false;
    QTest::newRow("in step, an acknowledgement short of the block answers")
        << 4 << 128u << 4 << 128u << upToBlocks << true << true;
    QTest::newRow("an acknowledgement past the block answers") << 4 << 128u << 4 << 256u << upToBlocks << false
                                                               << true;
    QTest::newRow("Erase's success while a block waits, late") << 4 << 0u << 3 << 0u << upToBlocks << false << false;
}

void TestRomflashProtocol::repliesThatAnswerTheCommandSent()
{
    QFETCH(int, sent);
    QFETCH(quint32, blockOffset);
    QFETCH(int, status);
    QFETCH(quint32, value);
    QFETCH(QList<int>, sentBefore);
    QFETCH(bool, inStep);
    QFETCH(bool, answers);
    quint32 sentMask = 0;
    for (int command : sentBefore)
        sentMask |= 1u << command;
    const DecodedReply reply{static_cast<unsigned char>(status), true, value};
    const ReplyFit fit = replyFit(static_cast<unsigned char>(sent), blockOffset, reply, sentMask, inStep);
    QCOMPARE(fit == ReplyFit::Answers, answers);
}

void TestRomflashProtocol::withoutAPortNothingIsSentAndNoReplyComes()
{
    RomflashLib lib;
    const QByteArray data = appHeadCommand();
    QVERIFY(lib.threadFlashLoaderSendData(bytesOf(data), static_cast<unsigned char>(data.size())));
    unsigned int value = 4711;
    QCOMPARE(int(lib.threadFlashLoaderGetStatus(5000, &value)), int(ReplyNoReply));
    QCOMPARE(value, 4711u);
}

void TestRomflashProtocol::windowsPortNameAlwaysInTheDeviceNamespace_data()
{
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("name");
    QTest::newRow("COM1") << 1 << QStringLiteral("\\\\.\\COM1");
    QTest::newRow("COM9") << 9 << QStringLiteral("\\\\.\\COM9");
    QTest::newRow("COM12") << 12 << QStringLiteral("\\\\.\\COM12");
    QTest::newRow("COM300") << 300 << QStringLiteral("\\\\.\\COM300");
}

void TestRomflashProtocol::windowsPortNameAlwaysInTheDeviceNamespace()
{
    QFETCH(int, portNumber);
    QFETCH(QString, name);
    QCOMPARE(loaderPortName(portNumber), name);
}

QTEST_GUILESS_MAIN(TestRomflashProtocol)
#include "tst_romflashprotocol.moc"
