// The simulated gimbal seen from the line: raw bytes written to its pseudo-terminal and the bytes
// that come back, checked with the program's own frame code so that both sides must agree.

#include "crc16.h"
#include "framereceiver.h"
#include "gimbalsim.h"
#include "rawtty.h"
#include "replydecoding.h"
#include "requestframe.h"
#include "romflashentrytag.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <optional>

namespace {

// Upper limit for a reply that should come; a read that gets its bytes ends sooner.
constexpr int kReplyTimeoutMs = 2000;
// How long the line must stay quiet to count as unanswered. A passing test waits this out in full,
// so each use adds to the run time.
constexpr int kNoReplyWaitMs = 300;
// The motors level a sagging camera within a second or two.
constexpr int kLevelTimeoutMs = 5000;
// Two start bytes, the length twice, five data bytes and two CRC bytes.
constexpr int kLoaderReplyBytes = 11;

QByteArray bytesOf(const LinkFrame &frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame.data()), kFrameSize);
}

QByteArray request(quint8 command, quint8 code, const GimbalParam &param = GimbalParam{})
{
    return bytesOf(buildRequestFrame(command, code, param));
}

// The first intact reply frame in `bytes`, found as the program finds it.
std::optional<LinkFrame> findReply(const QByteArray &bytes)
{
    FrameReceiver receiver;
    std::optional<LinkFrame> found;
    // Keeps the first intact frame and ignores later ones. The receiver looks for the frame start
    // itself, so stray bytes ahead of it do no harm.
    receiver.feed(bytes, [&found](const LinkFrame &frame) {
        if (!found)
            found = frame;
    });
    return found;
}

std::optional<LinkFrame> exchange(RawTty &tty, const QByteArray &frame, int timeoutMs = kReplyTimeoutMs)
{
    if (!tty.write(frame))
        return std::nullopt;
    // Reads one frame's length, which is right only while nothing precedes the reply;
    // noiseBetweenReplies() reads five bytes more for that reason.
    return findReply(tty.read(kFrameSize, timeoutMs));
}

QByteArray loaderFrame(const QByteArray &data)
{
    // Only the data is under the CRC. Its size is cut to eight bits here and in the length bytes,
    // so the data must stay within 255 bytes; a full LoadData has 133 (1 + 4 + 128).
    const quint16 crc = crc16(reinterpret_cast<const quint8 *>(data.constData()), quint8(data.size()));
    QByteArray frame("\xEB\x90", 2);
    frame += char(data.size());
    frame += char(data.size());
    frame += data;
    // High byte first, so that a CRC run over the data and these two bytes comes out as 0, which
    // is how readLoaderReply() checks the other direction.
    frame += char(crc >> 8);
    frame += char(crc & 0xFF);
    return frame;
}

QByteArray word32(quint32 value)
{
    // Low byte first: 256 becomes 00 01 00 00.
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

const QByteArray kDeviceWord = QByteArray::fromHex("4c4b3452");

QByteArray enterData(const QByteArray &headerWord = kDeviceWord,
                     const QByteArray &tag = QByteArray(kRomflashEntryTag, kRomflashEntryTagLength))
{
    // Command 1, then the tag, then the device word. The tag decides whether the frame is heard at
    // all; the word is judged only when Check follows.
    return char(1) + tag + headerWord;
}
// Laid out like LoadData with offset 0, but the command only has the block looked at and writes
// nothing that a later step relies on.
QByteArray checkData(const QByteArray &block) { return char(2) + word32(0) + block; }
QByteArray eraseData(quint32 length) { return char(3) + word32(length); }
QByteArray loadData(quint32 offset, const QByteArray &block) { return char(4) + word32(offset) + block; }
QByteArray appHeadData() { return QByteArray(1, char(5)); }
QByteArray goToAppData() { return QByteArray(1, char(6)); }

// A default-made answer means silence or a damaged reply. On success the status repeats the
// command's number, 1 to 6; the refusals in these tests are 17 and above.
struct LoaderAnswer {
    int status = -1;  // -1: no intact reply came
    quint32 value = 0;
};

LoaderAnswer readLoaderReply(RawTty &tty, int timeoutMs = kReplyTimeoutMs)
{
    const QByteArray bytes = tty.read(kLoaderReplyBytes, timeoutMs);
    // Both tests are needed: the length for a read that timed out halfway, the prefix for bytes
    // that are not a loader reply with five data bytes.
    if (bytes.size() != kLoaderReplyBytes || !bytes.startsWith("\xEB\x90\x05\x05"))
        return {};
    const QByteArray checked = bytes.mid(4);
    // Seven bytes go in, the five of data and their CRC, and an undamaged reply gives 0.
    if (crc16(reinterpret_cast<const quint8 *>(checked.constData()), quint8(checked.size())) != 0)
        return {};
    // Byte 4 is the status and bytes 5 to 8 are the value. The cast to quint8 keeps a status from
    // turning negative, which would look like no reply.
    return {quint8(bytes[4]), qFromLittleEndian<quint32>(bytes.constData() + 5)};
}

LoaderAnswer loaderExchange(RawTty &tty, const QByteArray &data, int timeoutMs = kReplyTimeoutMs)
{
    if (!tty.write(loaderFrame(data)))
        return {};
    return readLoaderReply(tty, timeoutMs);
}

QByteArray randomBytes(int count, quint32 seed)
{
    // Seeded, so the same call gives the same bytes on each run.
    QRandomGenerator random(seed);
    QByteArray bytes(count, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// The factory block the simulator documents, byte by byte.
QByteArray factoryBlock()
{
    // 47 bytes in parameter order. The tests use a parameter's byte number as the index here, so
    // the groups must keep their lengths.
    return QByteArray::fromHex("01010101"                  // receiver, mode, control modes
                               "1e3c3c"                    // maximum rates
                               "1ee22da67888000000"         // limits and initial angles
                               "0101010101010101"          // channel directions
                               "0205040000000000"          // channel mapping
                               "50645a"                    // torques
                               "140c0696280812180340010a"); // passed through
}

}  // namespace

class TestGimbalSim : public QObject
{
    Q_OBJECT

private:
    // Starts the simulator and opens its port; a test ends at the first failure.
    bool connectTo(GimbalSim &sim, RawTty &tty, const QStringList &arguments = {})
    {
        // Called a second time with the same simulator it starts it anew, which
        // saveKeepsTheBlockAcrossRestarts() relies on. The reason for a failure is printed here
        // because the caller's QVERIFY shows only that the result was false.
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

private slots:
    void goldenRequestsAreAnswered_data();
    void goldenRequestsAreAnswered();
    void writtenParametersAreReadBack();
    void badRequestCrcGetsNoReply();
    void telemetryLooksLikeAGimbalOnADesk();
    void commands_data();
    void commands();
    void calibrationIsAcknowledgedWhenDone_data();
    void calibrationIsAcknowledgedWhenDone();
    void saveKeepsTheBlockAcrossRestarts();
    void productCodeAndFirmwareVersionAreSettable();
    void wholeLoaderSessionFlashesTheImage();
    void loaderRefusals_data();
    void loaderRefusals();
    void enterWithAnotherTagIsIgnored();
    void loaderFaults_data();
    void loaderFaults();
    void silentGimbal();
    void dropEvery();
    void corruptEvery();
    void noiseBetweenReplies();
    void replyDelay();
    void unplugAndReplug();
    void lineFaultsAfterLoaderReplies_data();
    void lineFaultsAfterLoaderReplies();
    void pacingAtTheGivenBaud();
    void traceRecordsBothDirections();
    void controlChannelRefusesNonsense_data();
    void controlChannelRefusesNonsense();
    void badOptionStopsTheSimulator();
};

// The requests are spelled out byte by byte, CRC included, instead of coming from
// buildRequestFrame(). A mistake shared by the program's frame builder and the simulator would
// otherwise go unseen.
void TestGimbalSim::goldenRequestsAreAnswered_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("ack");
    // 2 + 10 + 1 + 49 = 62 bytes, and the two CRC bytes make the 64 of a frame. Byte 12 is 0x11,
    // which is answered with ReplyParams1.
    const QByteArray body = QByteArray("\x5D\x6F", 2) + QByteArray(10, '\0') + char(0x11) + QByteArray(49, '\0');
    QTest::newRow("no command") << body + QByteArray::fromHex("6e8e") << 0;
    QByteArray stop = body;
    // Byte 2 holds the command. Changing it changes the CRC, hence the other two closing bytes in
    // this row.
    stop[2] = 2;
    QTest::newRow("stop") << stop + QByteArray::fromHex("0831") << 2;
}

void TestGimbalSim::goldenRequestsAreAnswered()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, ack);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));

    const auto reply = exchange(tty, frame);
    QVERIFY2(reply, "no intact reply");
    const ReplyHeader header = decodeReplyHeader(*reply);
    QCOMPARE(header.replyCode, quint8(ReplyParams1));
    QCOMPARE(int(header.acknowledgement), ack);
    QCOMPARE(int(header.gimbalState), 0);
    QCOMPARE(int(header.productCode), 27);
    QCOMPARE(int(header.firmwareVersion), 12);
    GimbalParam param{};
    storeParams1(*reply, param);
    // Only the parameters that travel in the first page are compared. The cast to quint8 matters
    // where char is signed: the factory value 0xe2 would read as -30 instead of 226.
    for (const ParamPosition &p : kParams1Layout)
        QCOMPARE(int(param[p.paramByte]), int(quint8(factoryBlock()[p.paramByte])));
}

// Writes both parameter pages, reads them back over the line and also looks at the simulator's
// whole block. Random contents make a swapped or shifted byte show up, which equal values would
// hide.
void TestGimbalSim::writtenParametersAreReadBack()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    GimbalParam written{};
    const QByteArray random = randomBytes(GimbalParam::kSize, 7);
    for (int i = 0; i < GimbalParam::kSize; ++i)
        written[i] = quint8(random[i]);

    auto reply = exchange(tty, request(0, WriteParams1, written));
    QVERIFY(reply);
    QCOMPARE(decodeReplyHeader(*reply).replyCode, quint8(ReplyParamsWritten1));
    reply = exchange(tty, request(0, WriteParams2, written));
    QVERIFY(reply);
    QCOMPARE(decodeReplyHeader(*reply).replyCode, quint8(ReplyParamsWritten2));

    // Starts out zeroed and separate from `written`, so the values compared below can only have
    // come from the replies.
    GimbalParam read{};
    reply = exchange(tty, request(0, ReadParams1));
    QVERIFY(reply);
    storeParams1(*reply, read);
    reply = exchange(tty, request(0, ReadParams2));
    QVERIFY(reply);
    QCOMPARE(decodeReplyHeader(*reply).replyCode, quint8(ReplyParams2));
    storeParams2(*reply, read);

    // What travels comes back; bytes that never travel keep the gimbal's own values.
    QByteArray expected = factoryBlock();
    // The expected block is built up in layers: factory values first, then the positions page 1
    // carries, then the tail page 2 carries from kParams2ParamByte on.
    for (const ParamPosition &p : kParams1Layout)
        expected[p.paramByte] = char(written[p.paramByte]);
    for (int i = kParams2ParamByte; i < GimbalParam::kSize; ++i)
        expected[i] = char(written[i]);
    // The dump shows the bytes that neither page carries, so this catches a write that spills into
    // them.
    QCOMPARE(sim.dump().value("params").toString(), QString::fromLatin1(expected.toHex()));
    for (const ParamPosition &p : kParams1Layout)
        QCOMPARE(read[p.paramByte], written[p.paramByte]);
    for (int i = kParams2ParamByte; i < GimbalParam::kSize; ++i)
        QCOMPARE(read[i], written[i]);
}

void TestGimbalSim::badRequestCrcGetsNoReply()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    QByteArray frame = request(CommandRun, ReadTelemetry);
    // Flips one bit in the last of the 64 bytes, which belongs to the CRC. The command itself
    // stays a valid Run.
    frame[63] = char(frame[63] ^ 1);
    QVERIFY(tty.write(frame));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    // Still stopped: the damaged Run was not merely left unanswered, it was not carried out
    // either.
    QCOMPARE(sim.dump().value("state").toInt(), 0);
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
}

// Polls a stopped gimbal 40 times for believable values, then switches it on and waits for it to
// level. Telemetry requests are answered with one of two pages, so the loop sorts the replies by
// their code.
void TestGimbalSim::telemetryLooksLikeAGimbalOnADesk()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));

    QSet<int> tiltPositions;
    int page2 = 0;
    // NaN marks that there is no earlier sample yet, so the first reply is not compared with
    // anything.
    float lastRoll = NAN;
    for (int i = 0; i < 40; ++i) {
        const auto reply = exchange(tty, request(0, ReadTelemetry));
        QVERIFY(reply);
        const ReplyHeader header = decodeReplyHeader(*reply);
        QCOMPARE(int(header.gimbalState), int(GimbalStopped));
        if (!std::isnan(lastRoll))
            QVERIFY2(std::abs(header.roll - lastRoll) < 2.0f, "attitude jumps");
        lastRoll = header.roll;
        if (header.replyCode == ReplyTelemetry2) {
            // Attitude and state come with both pages and have been checked already; the
            // acceleration, rates and RC inputs below are taken from page 1 only.
            ++page2;
            continue;
        }
        QCOMPARE(header.replyCode, quint8(ReplyTelemetry1));
        GimbalTelemetry t{};
        storeTelemetryPage1(*reply, t);
        // The length of the acceleration vector does not depend on how the camera hangs, so a
        // sagging camera passes as well. At rest it should be close to 9.8.
        const double g = std::sqrt(t.accel[0] * t.accel[0] + t.accel[1] * t.accel[1] + t.accel[2] * t.accel[2]);
        QVERIFY2(g > 9.3 && g < 10.3, qPrintable(QString::number(g)));
        for (const float rate : t.gyro)
            QVERIFY2(std::abs(rate) < 5.0f, qPrintable(QString::number(rate)));
        for (const int rc : {int(t.rcTilt), int(t.rcMode), int(t.rcPan)})
            QVERIFY2(rc >= -100 && rc <= 100, qPrintable(QString::number(rc)));
        tiltPositions.insert(t.rcTilt);
        QTest::qWait(15);
    }
    QVERIFY2(page2 >= 2, qPrintable(QString::number(page2)));
    // At least four different positions must turn up, so a constant input fails.
    QVERIFY2(tiltPositions.size() > 3, "the RC tilt input does not sweep");

    // Switched on, the motors bring the sagging camera level within a second or two.
    auto reply = exchange(tty, request(CommandRun, ReadTelemetry));
    QVERIFY(reply);
    // The reply to Run comes before the motors have had time to lift the camera, so it still shows
    // the sag. Without a sag to start from, the levelling below would prove nothing.
    QVERIFY2(decodeReplyHeader(*reply).pitch < -10.0f, "the camera should sag while stopped");
    float pitch = decodeReplyHeader(*reply).pitch;
    QElapsedTimer clock;
    clock.start();
    // Ends when the tilt is within 2 degrees or the time is up. The check after the loop tells the
    // two apart and reports the last tilt.
    do {
        QTest::qWait(20);
        reply = exchange(tty, request(0, ReadTelemetry));
        QVERIFY(reply);
        QCOMPARE(int(decodeReplyHeader(*reply).gimbalState), int(GimbalRunning));
        pitch = decodeReplyHeader(*reply).pitch;
    } while (std::abs(pitch) >= 2.0f && clock.elapsed() < kLevelTimeoutMs);
    QVERIFY2(std::abs(pitch) < 2.0f, qPrintable(QString("the running motors did not level the camera: tilt %1")
                                                     .arg(pitch)));
}

// Success is acknowledged with the command's own number, failure with 128 added: 1 gives 129, 3
// gives 131 and the unknown 9 gives 137. A failed command leaves the state as it was.
void TestGimbalSim::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("ack");
    QTest::addColumn<int>("stateAfter");
    QTest::newRow("run") << QStringList{} << 0 << 1 << 1 << 2;
    QTest::newRow("stop") << QStringList{} << 2 << 2 << 2 << 0;
    QTest::newRow("pause") << QStringList{} << 2 << 6 << 6 << 1;
    QTest::newRow("save without a state file") << QStringList{} << 2 << 3 << 3 << 2;
    QTest::newRow("failing run") << QStringList{"--fail-command", "1,3"} << 0 << 1 << 129 << 0;
    QTest::newRow("failing save") << QStringList{"--fail-command", "1,3"} << 0 << 3 << 131 << 0;
    QTest::newRow("unknown command") << QStringList{} << 0 << 9 << 137 << 0;
}

void TestGimbalSim::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, stateBefore);
    QFETCH(int, command);
    QFETCH(int, ack);
    QFETCH(int, stateAfter);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    // Sets the starting state over the control channel, so a row does not depend on another
    // command working first.
    QVERIFY(sim.control(QStringLiteral("state %1").arg(stateBefore)).startsWith("ok"));

    // The program repeats a command until it sees the acknowledgement; each repeat is answered alike.
    for (int i = 0; i < 3; ++i) {
        const auto reply = exchange(tty, request(quint8(command), ReadTelemetry));
        QVERIFY(reply);
        const ReplyHeader header = decodeReplyHeader(*reply);
        QCOMPARE(int(header.acknowledgement), ack);
        QCOMPARE(int(header.gimbalState), stateAfter);
    }
    // An acknowledgement belongs to the request that carried the command; a request with command 0
    // gets 0 again.
    const auto reply = exchange(tty, request(0, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).acknowledgement), 0);
}

void TestGimbalSim::calibrationIsAcknowledgedWhenDone_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("ack");
    QTest::newRow("angles") << 4 << QStringList{} << 4;
    QTest::newRow("sensors") << 5 << QStringList{} << 5;
    QTest::newRow("failing sensors") << 5 << QStringList{"--fail-command", "5"} << 133;
}

// A calibration takes time, so the same command is repeated until its reply carries an
// acknowledgement. The first must be 0 and the final one must not come before the calibration time
// has passed.
void TestGimbalSim::calibrationIsAcknowledgedWhenDone()
{
    QFETCH(int, command);
    QFETCH(QStringList, arguments);
    QFETCH(int, ack);
    constexpr int kCalibrationMs = 300;
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments + QStringList{"--calib-ms", QString::number(kCalibrationMs)}));

    QElapsedTimer clock;
    clock.start();
    int firstAck = -1;
    int lastAck = 0;
    // Any acknowledgement other than 0 ends the loop, a failure such as 133 (5 + 128) too. The
    // time limit keeps a gimbal that never acknowledges from hanging the test.
    while (lastAck == 0 && clock.elapsed() < 5000) {
        const auto reply = exchange(tty, request(quint8(command), ReadTelemetry));
        QVERIFY(reply);
        lastAck = decodeReplyHeader(*reply).acknowledgement;
        // Negative only before the first reply, so this keeps that reply's value while lastAck
        // moves on.
        if (firstAck < 0)
            firstAck = lastAck;
        QTest::qWait(20);
    }
    QCOMPARE(firstAck, 0);
    QCOMPARE(lastAck, ack);
    // The clock was started before the first command went out, so the elapsed time covers the
    // whole calibration; the bound of 280 ms leaves 20 ms of tolerance.
    QVERIFY2(clock.elapsed() >= kCalibrationMs - 20, qPrintable(QString::number(clock.elapsed())));
}

void TestGimbalSim::saveKeepsTheBlockAcrossRestarts()
{
    GimbalSim sim;
    RawTty tty;
    const QString stateFile = sim.filePath(QStringLiteral("state.bin"));
    QVERIFY(connectTo(sim, tty, {"--state", stateFile}));
    GimbalParam param{};
    // Starting from the factory values matters for the file comparison below: bytes that page 1
    // does not carry are then the same in `param` and in the gimbal.
    for (int i = 0; i < GimbalParam::kSize; ++i)
        param[i] = quint8(factoryBlock()[i]);
    param.motor_torque_tilt = 77;
    // A negative value shows that the sign survives the trip through a single byte, where -125 is
    // 0x83.
    param.pitch_angle_min = -125;
    QVERIFY(exchange(tty, request(0, WriteParams1, param)));
    // Writing parameters changes only the running block; the file must not appear before the save
    // command.
    QVERIFY(!QFile::exists(stateFile));
    const auto reply = exchange(tty, request(CommandSaveToFlash, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).acknowledgement), int(CommandSaveToFlash));

    QFile saved(stateFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The state file is the bare parameter block, without header or checksum.
    QCOMPARE(saved.readAll(), QByteArray(reinterpret_cast<const char *>(param.bytes()), GimbalParam::kSize));
    saved.close();

    // The port is closed before the simulator is started again with the same state file, so what
    // is read next can only have come from that file.
    tty.close();
    QVERIFY(connectTo(sim, tty, {"--state", stateFile}));
    const auto again = exchange(tty, request(0, ReadParams1));
    QVERIFY(again);
    GimbalParam read{};
    storeParams1(*again, read);
    QCOMPARE(int(read.motor_torque_tilt), 77);
    QCOMPARE(int(read.pitch_angle_min), -125);
}

void TestGimbalSim::productCodeAndFirmwareVersionAreSettable()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--product-code", "31", "--firmware-version", "25"}));
    auto reply = exchange(tty, request(0, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).productCode), 31);
    QCOMPARE(int(decodeReplyHeader(*reply).firmwareVersion), 25);

    // Takes effect without a restart: the next reply already carries 40.
    QCOMPARE(sim.control("set product-code 40"), QStringLiteral("ok"));
    reply = exchange(tty, request(0, ReadParams2));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).productCode), 40);
}

// Walks through the loader's commands in their required order: Enter, Check, EraseFlash with the
// image length, LoadData block by block, AppHead, GoToApp. The image, the file written at the end
// and the trace are then compared.
void TestGimbalSim::wholeLoaderSessionFlashesTheImage()
{
    GimbalSim sim;
    RawTty tty;
    const QString flashOut = sim.filePath(QStringLiteral("flashed.bin"));
    QVERIFY(connectTo(sim, tty, {"--flash-out", flashOut}));
    // 304 is 128 + 128 + 48, so the last block is a short one.
    const QByteArray image = randomBytes(304, 11);

    LoaderAnswer a = loaderExchange(tty, enterData());
    QCOMPARE(a.status, 1);
    // The value in the answer to Enter is the loader's version.
    QCOMPARE(a.value, 11u);
    QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("loader"));
    QCOMPARE(loaderExchange(tty, checkData(image.left(128))).status, 2);
    QCOMPARE(loaderExchange(tty, eraseData(quint32(image.size()))).status, 3);
    for (int offset = 0; offset < image.size(); offset += 128) {
        const QByteArray block = image.mid(offset, 128);
        a = loaderExchange(tty, loadData(quint32(offset), block));
        QCOMPARE(a.status, 4);
        // A block is acknowledged with the offset after it, here 128, 256 and 304, not with the
        // offset it was sent with.
        QCOMPARE(a.value, quint32(offset + block.size()));
    }
    QCOMPARE(loaderExchange(tty, appHeadData()).status, 5);
    // The file comes only with GoToApp. Its absence here shows that loading and writing the head
    // alone do not produce it.
    QVERIFY(!QFile::exists(flashOut));
    QCOMPARE(loaderExchange(tty, goToAppData()).status, 6);

    QFile flashed(flashOut);
    QVERIFY(flashed.open(QIODevice::ReadOnly));
    QCOMPARE(flashed.readAll(), image);

    // Back in the application, which reports its new version.
    const auto reply = exchange(tty, request(0, ReadTelemetry));
    QVERIFY(reply);
    // One more than the 12 that goldenRequestsAreAnswered() sees on a fresh simulator.
    QCOMPARE(int(decodeReplyHeader(*reply).firmwareVersion), 13);

    // Only LoadData frames going from host to loader; replies also carry proto "loader" but
    // another direction.
    const QList<QJsonObject> blocks = sim.trace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("proto") == "loader" && e.value("command").toInt() == 4;
    });
    QCOMPARE(blocks.size(), 3);
    const int lengths[] = {128, 128, 48};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(blocks[i].value("offset").toInt(), 128 * i);
        QCOMPARE(blocks[i].value("length").toInt(), lengths[i]);
        QCOMPARE(blocks[i].value("crc_ok").toBool(), true);
    }
}

// In each row the last step is the one refused, with `status`; the steps before it only bring the
// loader into the right state.
void TestGimbalSim::loaderRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<bool>("damageLast");
    QTest::addColumn<int>("status");
    const QByteArray block(128, '\x5A');
    // Enter is accepted even with a device word that does not match. The mismatch shows at Check,
    // in whichever of the two places the word was changed.
    QTest::newRow("file for another device") << QStringList{}
        << QList<QByteArray>{enterData(QByteArray::fromHex("00000001")), checkData(block)} << false << 18;
    QTest::newRow("device word set") << QStringList{"--device-word", "01020304"}
        << QList<QByteArray>{enterData(), checkData(block)} << false << 18;
    // 1040 bytes against an area of 1024. The length announced with EraseFlash is enough for the
    // refusal; no block has to be sent.
    QTest::newRow("image too large") << QStringList{"--app-area-bytes", "1024"}
        << QList<QByteArray>{enterData(), eraseData(1040)} << false << 19;
    QTest::newRow("bad command crc") << QStringList{}
        << QList<QByteArray>{enterData(), checkData(block)} << true << 22;
    QTest::newRow("load before erase") << QStringList{}
        << QList<QByteArray>{enterData(), loadData(0, block)} << false << 28;
    // The image was announced as 256 bytes, so its last full block starts at 128 and offset 256 is
    // already outside.
    QTest::newRow("load past the image") << QStringList{}
        << QList<QByteArray>{enterData(), eraseData(256), loadData(256, block)} << false << 25;
    // One byte over the limit of 128, at a valid offset and within the announced 512 bytes, so
    // only the block length can be at fault.
    QTest::newRow("block too long") << QStringList{}
        << QList<QByteArray>{enterData(), eraseData(512), loadData(0, block + "x")} << false << 20;
    QTest::newRow("head before erase") << QStringList{}
        << QList<QByteArray>{enterData(), appHeadData()} << false << 28;
    // Erased but without AppHead: the start is refused with the same state error, 28, as a step
    // before the erase.
    QTest::newRow("start before head") << QStringList{}
        << QList<QByteArray>{enterData(), eraseData(256), goToAppData()} << false << 28;
}

void TestGimbalSim::loaderRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, steps);
    QFETCH(bool, damageLast);
    QFETCH(int, status);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    // Stops one short of the end. Above 0 only says that an intact reply came, since silence gives
    // -1; the status itself is compared for the last step.
    for (int i = 0; i + 1 < steps.size(); ++i)
        QVERIFY(loaderExchange(tty, steps[i]).status > 0);
    QByteArray last = loaderFrame(steps.last());
    // Changes a CRC byte and leaves the data alone, so the command would be acceptable but for its
    // checksum.
    if (damageLast)
        last[last.size() - 1] = char(last[last.size() - 1] ^ 0x10);
    QVERIFY(tty.write(last));
    QCOMPARE(readLoaderReply(tty).status, status);
}

void TestGimbalSim::enterWithAnotherTagIsIgnored()
{
    GimbalSim sim;
    RawTty tty;
    // Not even a fault rule answers what the loader does not hear.
    QVERIFY(connectTo(sim, tty, {"--loader-badcrc-every", "1", "--loader-fail", "1:20"}));
    // The frame is intact and carries the right device word; the tag is the only thing wrong with
    // it.
    QVERIFY(tty.write(loaderFrame(enterData(kDeviceWord, "XXXXX"))));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("gimbal"));
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
}

// `steps` and `statuses` run in parallel, one expected answer for each frame sent. A rule may end
// in a count, as in "4:21:1", and then a value, as in "1:1:1:9".
void TestGimbalSim::loaderFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QList<int>>("statuses");  // -1: no reply
    QTest::addColumn<quint32>("enterValue");
    const QByteArray block(128, '\x33');
    const QList<QByteArray> session{enterData(), checkData(block), eraseData(256), loadData(0, block),
                                    loadData(128, block)};
    QTest::newRow("other loader version") << QStringList{"--loader-version", "10"} << session.mid(0, 1)
                                          << QList<int>{1} << 10u;
    // The failed erase leaves the flash unprepared, so the LoadData after it gets the state error
    // 28. A forced answer thus takes the place of the work, not just of the reply.
    QTest::newRow("erase fails") << QStringList{"--loader-fail", "3:17"} << session.mid(0, 4)
                                 << QList<int>{1, 2, 17, 28} << 11u;
    // The rule is used up by the first LoadData. Block 128 is then taken although block 0 is still
    // missing, and block 0 succeeds when it is sent again at the end.
    QTest::newRow("one block fails once") << QStringList{"--loader-fail", "4:21:1"} << (session + session.mid(3, 1))
                                          << QList<int>{1, 2, 3, 21, 4, 4} << 11u;
    QTest::newRow("made-up answer with value") << QStringList{"--loader-fail", "1:1:1:9"} << session.mid(0, 1)
                                               << QList<int>{1} << 9u;
    // The frames are intact; the loader claims otherwise for the second and fourth. EraseFlash in
    // between still succeeds, so it does not depend on Check having passed.
    QTest::newRow("bad crc every second") << QStringList{"--loader-badcrc-every", "2"} << session
                                          << QList<int>{1, 22, 3, 22, 4} << 11u;
    // An answer of 0 means no reply at all. Sending the same block again must succeed, because a
    // host cannot tell a lost reply from a lost command.
    QTest::newRow("reply lost, block taken") << QStringList{"--loader-fail", "4:0:1"}
                                             << (session.mid(0, 4) + session.mid(3, 1))
                                             << QList<int>{1, 2, 3, -1, 4} << 11u;
    QTest::newRow("silent after two") << QStringList{"--loader-silent-after", "2"} << session.mid(0, 3)
                                      << QList<int>{1, 2, -1} << 11u;
}

void TestGimbalSim::loaderFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QList<int>, statuses);
    QFETCH(quint32, enterValue);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    for (int i = 0; i < steps.size(); ++i) {
        // Where silence is expected the short wait is used, and the -1 of an empty answer then
        // matches the -1 in the list.
        const LoaderAnswer a = loaderExchange(tty, steps[i], statuses[i] < 0 ? kNoReplyWaitMs : kReplyTimeoutMs);
        QCOMPARE(a.status, statuses[i]);
        // Only Enter's value is compared; the rows differ there by loader version or by a made-up
        // value.
        if (i == 0)
            QCOMPARE(a.value, enterValue);
    }
}

void TestGimbalSim::silentGimbal()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--silent"}));
    QVERIFY(tty.write(request(0, ReadTelemetry)));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    // Silence covers the loader's Enter as well as the gimbal's requests.
    QVERIFY(tty.write(loaderFrame(enterData())));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    QCOMPARE(sim.control("set silent 0"), QStringLiteral("ok"));
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
    // Switching back on checks that the setting works both ways while the simulator runs.
    QCOMPARE(sim.control("set silent 1"), QStringLiteral("ok"));
    QVERIFY(!exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
}

void TestGimbalSim::dropEvery()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--drop-every", "3"}));
    QList<bool> answered;
    // Each request waits for its reply or for the timeout before the next goes out, so the
    // position in the list is the number of the reply.
    for (int i = 0; i < 6; ++i)
        answered << bool(exchange(tty, request(0, ReadTelemetry), kNoReplyWaitMs));
    QCOMPARE(answered, (QList<bool>{true, true, false, true, true, false}));
    // Replies 3 and 6 were held back, and the trace notes each of them as a drop.
    QCOMPARE(sim.trace([](const QJsonObject &e) { return e.value("dir") == "drop"; }).size(), 2);
}

void TestGimbalSim::corruptEvery()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--corrupt-every", "2"}));
    QList<bool> intact;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(tty.write(request(0, ReadTelemetry)));
        const QByteArray bytes = tty.read(kFrameSize, kReplyTimeoutMs);
        // A damaged reply keeps its full length. Reading the raw bytes first tells it from a
        // dropped one, which findReply() alone could not do.
        QCOMPARE(bytes.size(), kFrameSize);
        intact << bool(findReply(bytes));
    }
    QCOMPARE(intact, (QList<bool>{true, false, true, false}));
    // Loader replies are damaged alike.
    QCOMPARE(sim.control("set corrupt-every 1"), QStringLiteral("ok"));
    QVERIFY(tty.write(loaderFrame(enterData())));
    QCOMPARE(tty.read(kLoaderReplyBytes, kReplyTimeoutMs).size(), kLoaderReplyBytes);
    // The reply to Enter was damaged but the command was carried out, so the simulator is in the
    // loader all the same.
    QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("loader"));
    // The bytes do arrive, but readLoaderReply() turns them down, which gives the same -1 as
    // silence.
    QCOMPARE(loaderExchange(tty, eraseData(16)).status, -1);
}

void TestGimbalSim::noiseBetweenReplies()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--noise", "5"}));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(tty.write(request(0, ReadTelemetry)));
        const QByteArray bytes = tty.read(kFrameSize + 5, kReplyTimeoutMs);
        QCOMPARE(bytes.size(), kFrameSize + 5);
        // The reply's two start bytes sit right behind five bytes of noise, so the noise goes
        // ahead of the reply and not into it.
        QCOMPARE(bytes.mid(5, 2), QByteArray("\x6F\x80", 2));
        QVERIFY(findReply(bytes));
    }
}

void TestGimbalSim::replyDelay()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--reply-delay-ms", "250"}));
    QVERIFY(tty.write(request(0, ReadTelemetry)));
    // Looks for 150 ms only, well inside the delay of 250 ms, so nothing may have come yet.
    QVERIFY(tty.read(1, 150).isEmpty());
    QVERIFY(findReply(tty.read(kFrameSize, kReplyTimeoutMs)));

    // Replies keep their order when the delay changes while one waits.
    QVERIFY(tty.write(request(0, ReadParams1)));
    QCOMPARE(sim.control("set reply-delay-ms 0"), QStringLiteral("ok"));
    // This reply has no delay of its own while the one for ReadParams1 is still waiting. Sent at
    // once, it would overtake it.
    QVERIFY(tty.write(request(0, ReadParams2)));
    const QByteArray both = tty.read(2 * kFrameSize, kReplyTimeoutMs);
    QCOMPARE(both.size(), 2 * kFrameSize);
    QCOMPARE(int(both[kReplyCodeByte]), int(ReplyParams1));
    QCOMPARE(int(both[kFrameSize + kReplyCodeByte]), int(ReplyParams2));

    // A power cycle loses what the controller had not sent yet.
    QCOMPARE(sim.control("set reply-delay-ms 200"), QStringLiteral("ok"));
    QVERIFY(tty.write(request(0, ReadTelemetry)));
    // The fourth received frame is the request just written, after one for telemetry and two for
    // parameters. Without this wait the reset could come before the request was read, and the
    // silence below would prove nothing.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kReplyTimeoutMs, 4),
             "the trace did not show four received frames");
    QCOMPARE(sim.control("reset"), QStringLiteral("ok"));
    // 400 ms is twice the delay, so a reply that had survived the reset would show up.
    QVERIFY(tty.read(1, 400).isEmpty());
}

void TestGimbalSim::unplugAndReplug()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));

    QCOMPARE(sim.control("unplug"), QStringLiteral("ok"));
    QVERIFY(tty.hungUp(kReplyTimeoutMs));
    QVERIFY(!QFileInfo::exists(sim.portPath()));
    // exists() follows links and is false for a dangling one as well. This second check makes sure
    // that the link itself is gone.
    QVERIFY(!QFileInfo(sim.portPath()).isSymLink());
    QCOMPARE(sim.dump().value("plugged").toBool(), false);

    QCOMPARE(sim.control("replug"), QStringLiteral("ok"));
    QVERIFY(QFileInfo::exists(sim.portPath()));
    // A fresh handle, because the old one belongs to the terminal that hung up and does not come
    // back with the path.
    RawTty again;
    QVERIFY(again.open(sim.portPath()));
    QVERIFY(exchange(again, request(0, ReadTelemetry)));
    // Plugging in what is plugged in is refused, so a test script that loses count finds out.
    QVERIFY(sim.control("replug").startsWith("error:"));
}

// The count of 2 is used up by the answers to Enter and Check. The rows differ in what is left
// afterwards: the path, the simulator, both or neither.
void TestGimbalSim::lineFaultsAfterLoaderReplies_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("pathBack");  // the port's path is there again afterwards
    QTest::addColumn<bool>("running");   // the simulator still runs afterwards
    QTest::newRow("unplugged") << QStringList{"--unplug-after", "2"} << false << true;
    QTest::newRow("unplugged and plugged back in") << QStringList{"--unplug-after", "2", "--replug-after-ms", "50"}
                                                   << true << true;
    QTest::newRow("gone") << QStringList{"--die-after", "2"} << false << false;
}

// The host gets exactly two replies; its third command finds the line gone.
void TestGimbalSim::lineFaultsAfterLoaderReplies()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, pathBack);
    QFETCH(bool, running);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    const QByteArray block(128, '\x33');
    QCOMPARE(loaderExchange(tty, enterData(), kReplyTimeoutMs).status, 1);
    QCOMPARE(loaderExchange(tty, checkData(block), kReplyTimeoutMs).status, 2);
    QVERIFY(tty.write(loaderFrame(eraseData(256))));
    QVERIFY2(tty.hungUp(kReplyTimeoutMs), "the line is still there");
    // Polled, because the process may end and the path may return some time after the line has
    // hung up.
    QTRY_VERIFY2_WITH_TIMEOUT(sim.isRunning() == running, "the simulator did not end", kReplyTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(sim.portPath()) == pathBack, "the port's path is wrong",
                              kReplyTimeoutMs);
}

// A pseudo-terminal passes bytes on without regard to a bit rate, so the time measured here is the
// simulator's own pacing.
void TestGimbalSim::pacingAtTheGivenBaud()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, {"--baud", "9600"}));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
    // 64 bytes each way at 10 bits a byte: at least 133 ms on the line.
    QVERIFY2(clock.elapsed() >= 125, qPrintable(QString::number(clock.elapsed())));
}

void TestGimbalSim::traceRecordsBothDirections()
{
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty));
    const QByteArray sent = request(CommandRun, ReadTelemetry);
    QVERIFY(tty.write(sent));
    const QByteArray got = tty.read(kFrameSize, kReplyTimeoutMs);
    QVERIFY(findReply(got));
    // The bytes can reach the test before the trace shows them, so the trace is waited for and not
    // read at once.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "tx"; }),
             "the trace did not show a reply sent");

    const QList<QJsonObject> frames = sim.trace([](const QJsonObject &e) { return e.value("proto") == "gimbal"; });
    // One request and one reply and nothing else, which is why the two can be picked by position.
    QCOMPARE(frames.size(), 2);
    const QJsonObject &rx = frames[0];
    const QJsonObject &tx = frames[1];
    QCOMPARE(rx.value("dir").toString(), QStringLiteral("rx"));
    QCOMPARE(rx.value("hex").toString(), QString::fromLatin1(sent.toHex()));
    QCOMPARE(rx.value("crc_ok").toBool(), true);
    QCOMPARE(rx.value("command").toInt(), 1);
    QCOMPARE(rx.value("request").toInt(), 33);
    QCOMPARE(tx.value("dir").toString(), QStringLiteral("tx"));
    QCOMPARE(tx.value("hex").toString(), QString::fromLatin1(got.toHex()));
    QCOMPARE(tx.value("crc_ok").toBool(), true);
    QCOMPARE(tx.value("ack").toInt(), 1);
    // The reply that acknowledges Run already shows the new state, running.
    QCOMPARE(tx.value("state").toInt(), 2);
    QCOMPARE(tx.value("reply").toInt(), 33);
    QCOMPARE(rx.value("line_baud").toInt(), 115200);
    QVERIFY(rx.value("t_us").toDouble() > 0);
    QVERIFY(tx.value("t_us").toDouble() >= rx.value("t_us").toDouble());
    QVERIFY(!sim.trace([](const QJsonObject &e) { return e.value("event") == "host-open"; }).isEmpty());

    // Stopped while the port is still open, it lets go of the line before it ends.
    sim.stop();
    // The link is removed even though the test still holds the port open.
    QVERIFY(!QFileInfo(sim.portPath()).isSymLink());
    // The last entry in the trace is the closing of the line, so it was written before the
    // simulator ended.
    QCOMPARE(sim.trace().constLast().value("event").toString(), QStringLiteral("host-close"));
    QVERIFY(tty.hungUp(kReplyTimeoutMs));
}

void TestGimbalSim::controlChannelRefusesNonsense_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown command") << "jump";
    QTest::newRow("unknown setting") << "set colour red";
    QTest::newRow("not a number") << "set drop-every often";
    QTest::newRow("bad loader rule") << "set loader-fail 3";
    // The block has 47 bytes, numbered 0 to 46, so 47 is the first number outside.
    QTest::newRow("parameter out of range") << "param 47 1";
    // Two bytes of hex where a device word has four.
    QTest::newRow("bad device word") << "set device-word 4c4b";
}

void TestGimbalSim::controlChannelRefusesNonsense()
{
    QFETCH(QString, line);
    GimbalSim sim;
    QVERIFY(sim.start());
    const QString before = sim.dump().value("params").toString();
    // The answer must begin with the error mark. Together with the unchanged parameters and the
    // process still running, this shows that a refused line has no side effect on the block.
    QVERIFY2(sim.control(line).startsWith("error: "), qPrintable(line));
    QCOMPARE(sim.dump().value("params").toString(), before);
    QVERIFY(sim.isRunning());
}

void TestGimbalSim::badOptionStopsTheSimulator()
{
    GimbalSim sim;
    // The same unusable value that the control channel answers with an error is fatal on the
    // command line: start() fails instead of going on with a default.
    QVERIFY(!sim.start({"--drop-every", "often"}));
}

QTEST_GUILESS_MAIN(TestGimbalSim)
#include "tst_gimbalsim.moc"
