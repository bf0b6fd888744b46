#pragma once

// The timing of one direction of a serial line: each byte takes ten bit times (start, eight
// data bits, stop), and bytes queue behind each other. A pseudo-terminal moves bytes at once,
// so the simulator lets them through only as fast as the real line would.

#include <QByteArray>

namespace sim {

class LinePacer
{
public:
    // 0 baud: no pacing, every byte is through as soon as it is pushed.
    void setBaud(int baud) { m_baud = baud > 0 ? baud : 0; }
    int baud() const { return m_baud; }

    // The bytes go onto the line at `startNs`, or when the line is free, whichever is later.
    void push(const QByteArray &bytes, qint64 startNs);
    // The bytes whose last bit has been on the line by `nowNs`.
    QByteArray takeDue(qint64 nowNs);
    // When the last byte waiting will be through, or -1 when nothing waits.
    qint64 lastDueNs() const;
    // When the last byte taken so far was through.
    qint64 lineFreeNs() const { return m_lineFreeNs; }
    bool isEmpty() const { return m_queue.isEmpty(); }
    void clear() { m_queue.clear(); }

private:
    qint64 byteNs() const { return m_baud > 0 ? 10LL * 1'000'000'000LL / m_baud : 0; }

    int m_baud = 115200;
    QByteArray m_queue;
    qint64 m_lineFreeNs = 0;  // when the last byte taken so far was through
};

}  // namespace sim
