#pragma once

// One paced direction of the line, on the event loop: bytes pushed in come out of `due()` at
// the pace of the configured baud rate.

#include "linepacer.h"
#include "precisetimer.h"

#include <QElapsedTimer>
#include <QObject>

namespace sim {

class PacedLine : public QObject
{
    Q_OBJECT
public:
    PacedLine(const QElapsedTimer &clock, QObject *parent = nullptr);

    void setBaud(int baud) { m_pacer.setBaud(baud); }
    void push(const QByteArray &bytes);
    // Bytes that went onto the line at `startNs` on the clock, which may have passed: an
    // answer the controller gives as soon as the last byte of a command is in starts then,
    // however late this process got round to making it.
    void pushFrom(const QByteArray &bytes, qint64 startNs);
    // When the last byte that due() handed out was through the line.
    qint64 releasedThroughNs() const { return m_pacer.lineFreeNs(); }
    void clear();

signals:
    void due(const QByteArray &bytes);

private:
    void release();

    const QElapsedTimer &m_clock;
    LinePacer m_pacer;
    PreciseTimer m_timer;
};

}  // namespace sim
