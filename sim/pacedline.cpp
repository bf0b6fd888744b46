#include "pacedline.h"

#include <algorithm>

namespace sim {

namespace {

// A USB serial adapter hands on what has come in once per USB frame, and the last byte of a
// burst as soon as it is through.
constexpr qint64 kUsbFrameNs = 1'000'000;

}  // namespace

PacedLine::PacedLine(const QElapsedTimer &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    connect(&m_timer, &PreciseTimer::timeout, this, &PacedLine::release);
}

void PacedLine::push(const QByteArray &bytes)
{
    pushFrom(bytes, m_clock.nsecsElapsed());
}

void PacedLine::pushFrom(const QByteArray &bytes, qint64 startNs)
{
    m_pacer.push(bytes, std::min(startNs, m_clock.nsecsElapsed()));
    release();
}

void PacedLine::clear()
{
    m_pacer.clear();
    m_timer.stop();
}

void PacedLine::release()
{
    const qint64 nowNs = m_clock.nsecsElapsed();
    const QByteArray bytes = m_pacer.takeDue(nowNs);
    if (!m_pacer.isEmpty())
        m_timer.start(std::min(m_pacer.lastDueNs(), nowNs + kUsbFrameNs) - nowNs);
    if (!bytes.isEmpty())
        emit due(bytes);
}

}  // namespace sim
