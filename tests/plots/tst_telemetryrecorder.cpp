// The recording's CSV file and the plots' history on their own: the header with its units, the
// rows with the time since the start, what a failing device leaves behind, and the 30 s the
// history keeps.

#include "telemetryhistory.h"
#include "telemetryrecorder.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

// A sample in which only the time varies. Negative, zero and fractional values show the sign and
// the number of decimals in each column.
TelemetrySample sample(qint64 timeMs)
{
    TelemetrySample s;
    s.timeMs = timeMs;
    s.roll = -2.0f;
    s.tilt = -15.25f;
    s.pan = 179.99f;
    s.gyro[0] = -1.5f;
    s.gyro[1] = 0.0f;
    s.gyro[2] = 12.3f;
    s.accel[0] = 0.0f;
    s.accel[1] = 2.54f;
    s.accel[2] = 9.47f;
    s.rcTilt = -100;
    s.rcMode = 0;
    s.rcPan = 44;
    return s;
}

// A device that takes a number of bytes and then refuses every write, as a full disk does.
class FailingDevice : public QIODevice
{
public:
    // The capacity is in bytes, counted over all writes together.
    explicit FailingDevice(qint64 capacity) : capacity(capacity) {}
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        // A write is taken whole or refused whole, so no part of a row remains. One that fills the
        // capacity exactly still fits.
        if (written.size() + length > capacity) {
            // The recorder must pass this text on through its errorString.
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written.append(data, length);
        return length;
    }

private:
    qint64 capacity;
};

} // namespace

class TelemetryRecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void headerNamesEveryColumnWithItsUnit();
    void rowsCountTheTimeFromTheStartOfTheRecording();
    void failingDeviceEndsTheRecordingAndKeepsTheRowsBefore();
    void headerThatCannotBeWrittenStartsNoRecording();
    void historyKeepsTheLastThirtySeconds();
};

void TelemetryRecorderTest::headerNamesEveryColumnWithItsUnit()
{
    QCOMPARE(TelemetryRecorder::headerLine(),
             QByteArray("time (ms),roll (deg),tilt (deg),pan (deg),"
                        "gyro x (deg/s),gyro y (deg/s),gyro z (deg/s),"
                        "accel x (m/s^2),accel y (m/s^2),accel z (m/s^2),"
                        "rc tilt (position),rc mode (position),rc pan (position)"));
}

void TelemetryRecorderTest::rowsCountTheTimeFromTheStartOfTheRecording()
{
    auto buffer = std::make_unique<QBuffer>();
    // The recorder takes over the buffer, so this pointer may be used only while the recording
    // runs.
    QBuffer *seen = buffer.get();
    QVERIFY(buffer->open(QIODevice::WriteOnly));
    QByteArray data;
    TelemetryRecorder recorder;
    // The device is already open when handed over. The second argument is the start time, taken
    // off every sample: 1000 becomes 0 and 1049 becomes 49.
    QVERIFY(recorder.start(std::move(buffer), 1000));
    QVERIFY(recorder.write(sample(1000)));
    QVERIFY(recorder.write(sample(1049)));
    QCOMPARE(recorder.rows(), 2);
    // Copied before stop, after which the buffer may be gone.
    data = seen->data();
    recorder.stop();
    QVERIFY(!recorder.isRecording());

    const QList<QByteArray> lines = data.split('\n');
    QCOMPARE(lines.size(), 4);  // header, two rows, the empty rest after the last line end
    QCOMPARE(lines[0], TelemetryRecorder::headerLine());
    // Angles and accelerations have two decimals, rates one, and RC positions are whole numbers.
    QCOMPARE(lines[1], QByteArray("0,-2.00,-15.25,179.99,-1.5,0.0,12.3,0.00,2.54,9.47,-100,0,44"));
    QCOMPARE(lines[2], QByteArray("49,-2.00,-15.25,179.99,-1.5,0.0,12.3,0.00,2.54,9.47,-100,0,44"));
    QCOMPARE(lines[3], QByteArray());
}

void TelemetryRecorderTest::failingDeviceEndsTheRecordingAndKeepsTheRowsBefore()
{
    const qint64 rowBytes = TelemetryRecorder::rowLine(sample(0), 0).size() + 1;
    // Space for the header, three rows and half a row more. Later times have more digits: the rows
    // at 0, 50 and 100 ms take 61, 62 and 63 bytes. With the header's 191 that makes 377 of 404,
    // and the 27 left are too few for a fourth.
    const qint64 capacity = TelemetryRecorder::headerLine().size() + 1 + 3 * rowBytes + rowBytes / 2;
    auto device = std::make_unique<FailingDevice>(capacity);
    FailingDevice *seen = device.get();
    QVERIFY(device->open(QIODevice::WriteOnly));
    TelemetryRecorder recorder;
    QVERIFY(recorder.start(std::move(device), 0));
    for (int row = 0; row < 3; ++row)
        QVERIFY2(recorder.write(sample(row * 50)), qPrintable(QString("row %1 was refused").arg(row)));
    // Copied before the failing write, since the recorder may let go of the device when it ends
    // the recording.
    const QByteArray before = seen->written;

    QVERIFY(!recorder.write(sample(150)));
    QVERIFY(!recorder.isRecording());
    QCOMPARE(recorder.rows(), 3);
    QCOMPARE(recorder.errorString(), QStringLiteral("No space left on device"));
    // After the failure the recorder refuses further samples by itself, and the row count stays at
    // 3.
    QVERIFY(!recorder.write(sample(200)));
    QCOMPARE(recorder.rows(), 3);

    const QList<QByteArray> lines = before.split('\n');
    // The header, three rows and the empty rest after the last line end.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[3].startsWith("100,"));
}

void TelemetryRecorderTest::headerThatCannotBeWrittenStartsNoRecording()
{
    // Ten bytes are fewer than the header needs, so start itself has to fail and report the
    // device's error.
    auto device = std::make_unique<FailingDevice>(10);
    QVERIFY(device->open(QIODevice::WriteOnly));
    TelemetryRecorder recorder;
    QVERIFY(!recorder.start(std::move(device), 0));
    QVERIFY(!recorder.isRecording());
    QCOMPARE(recorder.errorString(), QStringLiteral("No space left on device"));
}

void TelemetryRecorderTest::historyKeepsTheLastThirtySeconds()
{
    TelemetryHistory history;
    for (qint64 t = 0; t <= 40000; t += 50)
        history.append(sample(t));
    // The newest sample is at 40000 ms, so the oldest one kept lies exactly 30000 ms before it;
    // the sample on the limit stays.
    QCOMPARE(history.samples().front().timeMs, 10000);
    QCOMPARE(history.samples().back().timeMs, 40000);
    // 30000 / 50 gives 600 steps, and both ends count, which makes 601 of the 801 samples added.
    QCOMPARE(qsizetype(history.samples().size()), 601);
}

QTEST_GUILESS_MAIN(TelemetryRecorderTest)
#include "tst_telemetryrecorder.moc"
