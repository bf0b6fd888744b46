/*
 * Runs a simulator and a polling child process side by side and brackets the measured time with
 * signals: SIGUSR1 opens the window, SIGTERM closes it and ends the child. The child then prints
 * its figures on standard output, where they are parsed. The calls go start, beginWindow,
 * endWindow, and one object measures one window.
 */
#include "referencepoll.h"

#include "requestframe.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>

namespace {
constexpr int kStartTimeoutMs = 5000;
constexpr int kEndTimeoutMs = 5000;
} // namespace

ReferencePoll::ReferencePoll(Kind kind) : m_kind(kind)
{
    m_poll.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ReferencePoll::~ReferencePoll()
{
    // Reached with a live child when the window was never ended or the child ignored SIGTERM.
    if (m_poll.state() != QProcess::NotRunning) {
        m_poll.kill();
        m_poll.waitForFinished(kEndTimeoutMs);
    }
}

const char *ReferencePoll::name(Kind kind)
{
    return kind == Kind::BareC ? "bench_barepoll" : "bench_qtpoll";
}

bool ReferencePoll::start()
{
    if (!m_sim.start({"--baud", "115200"})) {
        m_error = m_sim.errorString();
        return false;
    }
    const LinkFrame request = buildRequestFrame(0, ReadTelemetry, GimbalParam{});
    // As hex text the frame passes as one argument, zero bytes included.
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(request.data()), kFrameSize).toHex();
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name(m_kind)));
    m_poll.start(program, {m_sim.portPath(), QString::fromLatin1(hex)});
    if (!m_poll.waitForStarted(kStartTimeoutMs)) {
        m_error = m_poll.errorString();
        return false;
    }
    return true;
}

void ReferencePoll::beginWindow()
{
    // The result is dropped: if the child is gone, endWindow meets the same error.
    signalPoll(SIGUSR1);
}

bool ReferencePoll::signalPoll(int signal)
{
    // Never pid 0 or below, which would signal the whole process group.
    const qint64 pid = m_poll.processId();
    if (m_poll.state() != QProcess::Running || pid <= 0) {
        m_error = QStringLiteral("%1 is not running").arg(QLatin1String(name(m_kind)));
        return false;
    }
    return ::kill(pid_t(pid), signal) == 0;
}

ReferencePoll::Window ReferencePoll::endWindow()
{
    Window window;
    if (!signalPoll(SIGTERM))
        return window;
    if (!m_poll.waitForFinished(kEndTimeoutMs) || m_poll.exitCode() != 0) {
        m_error = QStringLiteral("%1 did not end well").arg(QLatin1String(name(m_kind)));
        return window;
    }
    // "0.25 300 310" becomes 0.25 CPU seconds, 300 replies and 310 wake-ups; each earlier return
    // leaves cpuSeconds at -1.
    const QList<QByteArray> fields = m_poll.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3) {
        m_error = QStringLiteral("%1 printed no figures").arg(QLatin1String(name(m_kind)));
        return window;
    }
    window.cpuSeconds = fields[0].toDouble();
    window.replies = fields[1].toInt();
    window.wakeups = fields[2].toLong();
    return window;
}
