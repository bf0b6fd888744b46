#pragma once

// The lines a flash shows while it goes: on a terminal a bar that is redrawn in place, otherwise
// plain lines a log keeps. Pure text, no terminal control.

#include <QString>

struct FlashProgress {
    QString port;
    QString stage;          // "waiting for the loader", "erasing", "writing", "done", ...
    int percent = 0;        // of the image the loader has taken
    qint64 imageBytes = 0;  // 0 until the file's size is known
    double elapsedS = 0;    // since the first block was sent
    bool writing = false;   // blocks are going out: rate and time left mean something
};

namespace ProgressLine {

constexpr int kBarCells = 24;

qint64 bytesDone(const FlashProgress &p);
// Bytes per second since the first block; 0 before any is taken.
double rate(const FlashProgress &p);
// Seconds still to go at that rate; negative when unknown.
double secondsLeft(const FlashProgress &p);

// "ttyUSB0   [#########---------------]  38%  24576/65536 B  10.2 KiB/s  0:04 left"
QString bar(const FlashProgress &p, int portWidth);
// "ttyUSB0: 40% 26214/65536 bytes, 10.2 KiB/s, 4 s left"
QString plain(const FlashProgress &p);

QString formatRate(double bytesPerSecond);
QString formatDuration(double seconds);

} // namespace ProgressLine
