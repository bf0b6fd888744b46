#include "pacedline.h"

#include <algorithm>

namespace sim {

PacedLine::PacedLine(const QElapsedTimer &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacedLine::release);
}

void PacedLine::push(const QByteArray &bytes)
{
    m_pacer.push(bytes, m_clock.nsecsElapsed());
    release();
}

void PacedLine::clear()
{
    m_pacer.clear();
    m_timer.stop();
}

void PacedLine::release()
{
    const QByteArray bytes = m_pacer.takeDue(m_clock.nsecsElapsed());
    if (!m_pacer.isEmpty()) {
        const qint64 waitNs = m_pacer.nextDueNs() - m_clock.nsecsElapsed();
        m_timer.start(static_cast<int>(std::max<qint64>(1, (waitNs + 999'999) / 1'000'000)));
    }
    if (!bytes.isEmpty())
        emit due(bytes);
}

}  // namespace sim
