/*
 * Splits standard input into lines as the event loop reports data, hands each command to the
 * handler and writes its answer, skipping blank lines and those that start with #.
 */
#include "controlchannel.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace sim {

ControlChannel::ControlChannel(std::function<QString(const QString &)> handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_notifier(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &ControlChannel::readInput);
}

void ControlChannel::readInput()
{
    char buffer[1024];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
        return;
    if (n <= 0) {
        // At its end the input stays readable, so the notifier would keep firing if left on.
        m_notifier.setEnabled(false);
        return;
    }
    m_partial.append(buffer, static_cast<int>(n));
    // One read may bring several lines or a part of one, which waits in m_partial for the rest.
    for (int end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n')) {
        const QString line = QString::fromUtf8(m_partial.left(end)).trimmed();
        m_partial.remove(0, end + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QByteArray answer = m_handler(line).toUtf8() + '\n';
        std::fwrite(answer.constData(), 1, static_cast<size_t>(answer.size()), stdout);
        std::fflush(stdout);
    }
}

}  // namespace sim
