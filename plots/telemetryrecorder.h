#pragma once

// Writes telemetry samples to a CSV file: a header row naming each column with its unit, then
// one row per sample, the time in milliseconds since the recording began. Each row is handed
// to the device at once, so the file holds every row written so far. When a write fails the
// recording ends there; a file is cut back to its last whole row, so that it stays readable.

#include "telemetrysample.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class TelemetryRecorder
{
public:
    TelemetryRecorder() = default;
    ~TelemetryRecorder();
    TelemetryRecorder(const TelemetryRecorder &) = delete;
    TelemetryRecorder &operator=(const TelemetryRecorder &) = delete;

    static QByteArray headerLine();
    // One row with its time column, without the line end.
    static QByteArray rowLine(const TelemetrySample &sample, qint64 timeMs);
    // The row's columns after the time, as rowLine() writes them.
    static QByteArray valueColumns(const TelemetrySample &sample);

    // Begins a recording on an open device; the time column counts from startMs on the samples'
    // clock. False, with errorString(), when the header could not be written.
    bool start(std::unique_ptr<QIODevice> device, qint64 startMs);
    // False, with errorString(), when the row could not be written; the recording has then ended.
    bool write(const TelemetrySample &sample);
    // Ends the recording and closes the device.
    void stop();

    bool isRecording() const { return bool(device); }
    qint64 rows() const { return rowCount; }
    QString errorString() const { return error; }

private:
    bool writeLine(const QByteArray &line);
    void fail();

    std::unique_ptr<QIODevice> device;
    qint64 startMs = 0;
    qint64 rowCount = 0;
    qint64 wholeRowsBytes = 0;
    QString error;
};
