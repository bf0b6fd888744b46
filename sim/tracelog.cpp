/*
 * Stamps each entry from the caller's clock and writes it as one compact JSON line; entries
 * written before open() succeeds are dropped.
 */
#include "tracelog.h"

#include <QJsonDocument>

namespace sim {

bool TraceLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    // Unbuffered, so a reader sees each line without waiting for a flush.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return true;
    *error = QStringLiteral("cannot write the trace %1: %2").arg(path, m_file.errorString());
    return false;
}

void TraceLog::write(QJsonObject entry)
{
    if (!m_file.isOpen())
        return;
    entry.insert(QStringLiteral("t_us"), m_clock.nsecsElapsed() / 1000);
    m_file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

}  // namespace sim
