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
