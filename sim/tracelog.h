#pragma once

// One JSON line per frame received and sent, and per event on the line, written as it happens
// so that tests and people can follow the exchange from outside.

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>

namespace sim {

class TraceLog
{
public:
    explicit TraceLog(const QElapsedTimer &clock) : m_clock(clock) {}

    bool open(const QString &path, QString *error);
    bool isOpen() const { return m_file.isOpen(); }
    // Adds the time ("t_us", microseconds since the simulator started) and writes the line.
    void write(QJsonObject entry);

private:
    const QElapsedTimer &m_clock;
    QFile m_file;
};

}  // namespace sim
