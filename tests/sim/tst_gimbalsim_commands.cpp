// The simulated gimbal seen from the line, told what to do in the command byte of a request: the
// state each command leaves it in and the acknowledgement it repeats for every repeat, a failing or
// unknown command acknowledged as failed, the calibrations acknowledged only once done, and a save
// that writes the parameter block to its state file, where a restarted gimbal finds it again.

#include "gimbalsimfixture.h"
#include "replydecoding.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

// Drives a simulated gimbal over its serial line and checks the acknowledgement and state that
// come back in the reply header. Qt Test calls the slots, running a slot once for each row of its
// _data function, and the columns reach it by name through QFETCH. Every run builds its own
// simulator and terminal, so no state carries from one row to the next. The control channel is
// used only to set a starting state; the commands themselves travel as request frames.
class TestGimbalSimCommands : public QObject
{
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
    void calibrationIsAcknowledgedWhenDone_data();
    void calibrationIsAcknowledgedWhenDone();
    void saveKeepsTheBlockAcrossRestarts();
};

// A command that succeeds is acknowledged with its own number, one that fails with the number plus
// 128: run gives 1 or 129, save 3 or 131, and the unknown 9 gives 137. In the failing and unknown
// rows the state stays as it was.
void TestGimbalSimCommands::commands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("ack");
    QTest::addColumn<int>("stateAfter");
    QTest::newRow("run") << QStringList{} << 0 << 1 << 1 << 2;
    QTest::newRow("stop") << QStringList{} << 2 << 2 << 2 << 0;
    QTest::newRow("pause") << QStringList{} << 2 << 6 << 6 << 1;
    // Without a state file a save is still acknowledged as done, and a gimbal in state 2 stays
    // there.
    QTest::newRow("save without a state file") << QStringList{} << 2 << 3 << 3 << 2;
    QTest::newRow("failing run") << QStringList{"--fail-command", "1,3"} << 0 << 1 << 129 << 0;
    QTest::newRow("failing save") << QStringList{"--fail-command", "1,3"} << 0 << 3 << 131 << 0;
    QTest::newRow("unknown command") << QStringList{} << 0 << 9 << 137 << 0;
}

void TestGimbalSimCommands::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, stateBefore);
    QFETCH(int, command);
    QFETCH(int, ack);
    QFETCH(int, stateAfter);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    // Setting the state from outside lets a row begin anywhere, so the stop row starts in state 2
    // without depending on a run command working first.
    QVERIFY(sim.control(QStringLiteral("state %1").arg(stateBefore)).startsWith("ok"));

    // The program repeats a command until it sees the acknowledgement; each repeat is answered alike.
    for (int i = 0; i < 3; ++i) {
        const auto reply = exchange(tty, request(quint8(command), ReadTelemetry));
        QVERIFY(reply);
        const ReplyHeader header = decodeReplyHeader(*reply);
        QCOMPARE(int(header.acknowledgement), ack);
        QCOMPARE(int(header.gimbalState), stateAfter);
    }
    // A request with command 0 gets acknowledgement 0, which shows that the last command's
    // acknowledgement does not stick to later replies.
    const auto reply = exchange(tty, request(0, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).acknowledgement), 0);
}

void TestGimbalSimCommands::calibrationIsAcknowledgedWhenDone_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("ack");
    QTest::newRow("angles") << 4 << QStringList{} << 4;
    QTest::newRow("sensors") << 5 << QStringList{} << 5;
    QTest::newRow("failing sensors") << 5 << QStringList{"--fail-command", "5"} << 133;
}

// Repeats the calibration command until an acknowledgement other than 0 arrives, and keeps the
// first and last values seen. The first must be 0, as the calibration is still going on, and the
// last must be the row's value, 133 for the failing one (5 + 128).
void TestGimbalSimCommands::calibrationIsAcknowledgedWhenDone()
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
    // -1 marks that no reply has been seen yet; 0 would not do, since it is a real acknowledgement
    // and the one expected first.
    int firstAck = -1;
    int lastAck = 0;
    // The 5 s limit ends the loop if no acknowledgement ever comes; lastAck is then still 0 and
    // the comparison below fails.
    while (lastAck == 0 && clock.elapsed() < 5000) {
        const auto reply = exchange(tty, request(quint8(command), ReadTelemetry));
        QVERIFY(reply);
        lastAck = decodeReplyHeader(*reply).acknowledgement;
        if (firstAck < 0)
            firstAck = lastAck;
        QTest::qWait(20);
    }
    QCOMPARE(firstAck, 0);
    QCOMPARE(lastAck, ack);
    // Allows 20 ms of slack, so anything from 280 ms on passes for a calibration of 300 ms.
    QVERIFY2(clock.elapsed() >= kCalibrationMs - 20, qPrintable(QString::number(clock.elapsed())));
}

void TestGimbalSimCommands::saveKeepsTheBlockAcrossRestarts()
{
    GimbalSim sim;
    RawTty tty;
    const QString stateFile = sim.filePath(QStringLiteral("state.bin"));
    QVERIFY(connectTo(sim, tty, {"--state", stateFile}));
    GimbalParam param{};
    // Starts from the factory block so that the bytes not under test hold its values, not zeros.
    for (int i = 0; i < GimbalParam::kSize; ++i)
        param[i] = quint8(factoryBlock()[i]);
    param.motor_torque_tilt = 77;
    param.pitch_angle_min = -125;
    QVERIFY(exchange(tty, request(0, WriteParams1, param)));
    // Writing the parameters alone must not create the file; only the save command does.
    QVERIFY(!QFile::exists(stateFile));
    const auto reply = exchange(tty, request(CommandSaveToFlash, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).acknowledgement), int(CommandSaveToFlash));

    QFile saved(stateFile);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file holds the bare block, byte for byte, with nothing before or after it.
    QCOMPARE(saved.readAll(), QByteArray(reinterpret_cast<const char *>(param.bytes()), GimbalParam::kSize));
    saved.close();

    tty.close();
    QVERIFY(connectTo(sim, tty, {"--state", stateFile}));
    const auto again = exchange(tty, request(0, ReadParams1));
    QVERIFY(again);
    // Zeroed first, so 77 and -125 can only have come from the reply of the restarted gimbal.
    GimbalParam read{};
    storeParams1(*again, read);
    QCOMPARE(int(read.motor_torque_tilt), 77);
    QCOMPARE(int(read.pitch_angle_min), -125);
}

QTEST_GUILESS_MAIN(TestGimbalSimCommands)
#include "tst_gimbalsim_commands.moc"
