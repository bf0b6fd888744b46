/*
 * Works out from the clock how many queued bytes have crossed the line, with m_lineFreeNs marking
 * where the next one starts.
 */
#include "linepacer.h"

#include <algorithm>

namespace sim {

void LinePacer::push(const QByteArray &bytes, qint64 startNs)
{
    if (m_queue.isEmpty())
        m_lineFreeNs = std::max(m_lineFreeNs, startNs);
    m_queue.append(bytes);
}

QByteArray LinePacer::takeDue(qint64 nowNs)
{
    const qint64 perByte = byteNs();
    if (perByte == 0) {
        QByteArray all = m_queue;
        m_queue.clear();
        m_lineFreeNs = nowNs;
        return all;
    }
    // At 115200 baud a byte takes 86805 ns, so 200000 ns after m_lineFreeNs two bytes are due; the
    // mark advances 173610 ns, and the other 26390 count towards the third.
    const qint64 due = std::min<qint64>(m_queue.size(), std::max<qint64>(0, (nowNs - m_lineFreeNs) / perByte));
    const QByteArray out = m_queue.left(static_cast<int>(due));
    m_queue.remove(0, static_cast<int>(due));
    m_lineFreeNs += due * perByte;
    return out;
}

qint64 LinePacer::lastDueNs() const
{
    if (m_queue.isEmpty())
        return -1;
    return m_lineFreeNs + m_queue.size() * byteNs();
}

}  // namespace sim
