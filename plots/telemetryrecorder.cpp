#include "telemetryrecorder.h"

#include <QFileDevice>

namespace {

// The store's own resolution: angles and accelerations in hundredths, rates in tenths.
constexpr int kAngleDecimals = 2;
constexpr int kRateDecimals = 1;
constexpr int kAccelDecimals = 2;

const char kHeader[] =
    "time (ms),roll (deg),tilt (deg),pan (deg),"
    "gyro x (deg/s),gyro y (deg/s),gyro z (deg/s),"
    "accel x (m/s^2),accel y (m/s^2),accel z (m/s^2),"
    "rc tilt (position),rc mode (position),rc pan (position)";

void appendNumber(QByteArray &row, double value, int decimals)
{
    row += ',';
    row += QByteArray::number(value, 'f', decimals);
}

} // namespace

TelemetryRecorder::~TelemetryRecorder()
{
    stop();
}

QByteArray TelemetryRecorder::headerLine()
{
    return QByteArray(kHeader);
}

QByteArray TelemetryRecorder::valueColumns(const TelemetrySample &sample)
{
    QByteArray row;
    appendNumber(row, sample.roll, kAngleDecimals);
    appendNumber(row, sample.tilt, kAngleDecimals);
    appendNumber(row, sample.pan, kAngleDecimals);
    for (float rate : sample.gyro)
        appendNumber(row, rate, kRateDecimals);
    for (float accel : sample.accel)
        appendNumber(row, accel, kAccelDecimals);
    for (qint8 position : {sample.rcTilt, sample.rcMode, sample.rcPan}) {
        row += ',';
        row += QByteArray::number(position);
    }
    return row.mid(1);
}

QByteArray TelemetryRecorder::rowLine(const TelemetrySample &sample, qint64 timeMs)
{
    return QByteArray::number(timeMs) + ',' + valueColumns(sample);
}

bool TelemetryRecorder::start(std::unique_ptr<QIODevice> opened, qint64 startAtMs)
{
    stop();
    device = std::move(opened);
    startMs = startAtMs;
    rowCount = 0;
    wholeRowsBytes = 0;
    error.clear();
    return writeLine(headerLine());
}

bool TelemetryRecorder::write(const TelemetrySample &sample)
{
    if (!device)
        return false;
    if (!writeLine(rowLine(sample, sample.timeMs - startMs)))
        return false;
    ++rowCount;
    return true;
}

bool TelemetryRecorder::writeLine(const QByteArray &text)
{
    const QByteArray line = text + '\n';
    // A short write is tried again with the rest, which then fails with the reason.
    qint64 done = 0;
    while (done < line.size()) {
        const qint64 now = device->write(line.constData() + done, line.size() - done);
        if (now <= 0)
            break;
        done += now;
    }
    auto *file = qobject_cast<QFileDevice *>(device.get());
    if (done < line.size() || (file && !file->flush())) {
        fail();
        return false;
    }
    wholeRowsBytes += line.size();
    return true;
}

void TelemetryRecorder::fail()
{
    error = device->errorString();
    if (auto *file = qobject_cast<QFileDevice *>(device.get())) {
        // Part of the failed row may have reached the file; without it the file is whole CSV.
        file->resize(wholeRowsBytes);
    }
    device->close();
    device.reset();
}

void TelemetryRecorder::stop()
{
    if (!device)
        return;
    device->close();
    device.reset();
}
