/*
 * Runs the gimbal simulator as a child process and lets a test steer and watch it. start()
 * launches it and takes the first line of its standard output as the path of its port, a symbolic
 * link to the pseudo-terminal. After that control() writes one command line and takes the next
 * output line as the answer, so answers are matched to commands by order alone. What happened on
 * the line is read from a trace file instead, which can be done while the simulator runs. When the
 * process ends, the link is removed.
 */
#include "gimbalsim.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {
constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 3000;
}  // namespace

GimbalSim::GimbalSim()
{
    // Errors go straight to the test's own error output, which keeps standard output free for the
    // lines that readLine() matches to commands.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
    // A test that crashes or is killed takes its simulator with it. Left running, the simulator
    // would hold the test's output open, and the test runner would wait for it until its limit.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    // However it ended: a simulator killed outright leaves its path behind.
    QObject::connect(&m_process, &QProcess::finished, [this] { withdrawPort(); });
}

GimbalSim::~GimbalSim()
{
    // Stopping here, while the members still exist, lets the finished handler use m_portPath.
    stop();
}

QString GimbalSim::executable()
{
    return QStringLiteral(LUMK4R_GIMBAL_SIM);
}

bool GimbalSim::start(const QStringList &arguments)
{
    stop();
    QStringList args{QStringLiteral("--port"), m_dir.filePath(QStringLiteral("gimbal")),
                     QStringLiteral("--trace"), tracePath()};
    // Baud 0 turns the line's pacing off, so tests do not wait for byte times unless they ask for
    // a rate.
    if (!arguments.contains(QStringLiteral("--baud")))
        args << QStringLiteral("--baud") << QStringLiteral("0");
    // The caller's arguments come last so that they can override the defaults, such as a --port of
    // the test's own.
    args += arguments;
    m_stdout.clear();
    // This has to follow stop(), whose finished handler needs the old path to remove the old link.
    m_portPath.clear();
    m_process.start(executable(), args);
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = m_process.errorString();
        return false;
    }
    m_portPath = QString::fromUtf8(readLine(kStartTimeoutMs));
    // The line is empty on a timeout or an early exit. exists() follows the link, so a path
    // leading nowhere fails as well.
    if (m_portPath.isEmpty() || !QFileInfo::exists(m_portPath)) {
        m_error = QStringLiteral("gimbal-sim did not publish its port (exit code %1)").arg(m_process.exitCode());
        return false;
    }
    if (!leadsToItsGimbal()) {
        m_error = QStringLiteral("the port %1 does not lead to the simulator just started").arg(m_portPath);
        return false;
    }
    return true;
}

bool GimbalSim::leadsToItsGimbal()
{
    if (!isRunning())
        return false;
    const QString pts = dump().value(QStringLiteral("pts")).toString();
    const QFileInfo port(m_portPath);
    // The link must point at the very terminal that this simulator reports; a link to another
    // one's line would also exist.
    return !pts.isEmpty() && port.isSymLink() && port.symLinkTarget() == pts;
}

void GimbalSim::withdrawPort()
{
    // Only a symbolic link is removed, so a regular file at that path survives.
    if (!m_portPath.isEmpty() && QFileInfo(m_portPath).isSymLink())
        QFile::remove(m_portPath);
}

void GimbalSim::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(kStopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(kStopTimeoutMs);
    }
}

QByteArray GimbalSim::readLine(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Output is collected before the state is checked, so a last line from a process that has
        // just ended is still returned. Bytes after the newline stay in m_stdout for the next
        // call.
        m_stdout += m_process.readAllStandardOutput();
        const int end = m_stdout.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = m_stdout.left(end).trimmed();
            m_stdout.remove(0, end + 1);
            return line;
        }
        if (deadline.hasExpired() || m_process.state() != QProcess::Running)
            return {};
        m_process.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
}

QString GimbalSim::control(const QString &line, int timeoutMs)
{
    m_process.write(line.toUtf8() + '\n');
    m_process.waitForBytesWritten(timeoutMs);
    return QString::fromUtf8(readLine(timeoutMs));
}

QJsonObject GimbalSim::dump()
{
    const QString answer = control(QStringLiteral("dump"));
    // Drops the three characters "ok " before the JSON. An empty or unreadable answer gives an
    // empty object.
    return QJsonDocument::fromJson(answer.mid(3).toUtf8()).object();
}

QByteArray GimbalSim::parameterBlock()
{
    return QByteArray::fromHex(dump().value(QStringLiteral("params")).toString().toLatin1());
}

QList<QJsonObject> GimbalSim::trace() const
{
    return trace([](const QJsonObject &) { return true; });
}

QList<QJsonObject> GimbalSim::trace(const std::function<bool(const QJsonObject &)> &filter) const
{
    QList<QJsonObject> entries;
    QFile file(tracePath());
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.endsWith('\n'))
            break;  // still being written
        const QJsonObject entry = QJsonDocument::fromJson(line).object();
        if (filter(entry))
            entries.append(entry);
    }
    return entries;
}

bool GimbalSim::waitForTrace(const std::function<bool(const QJsonObject &)> &match, int timeoutMs,
                             int count) const
{
    QDeadlineTimer deadline(timeoutMs);
    // Entries are counted from the start of the trace, so one written before the call counts too;
    // to await a repeat, raise count. The check runs at least once, even with no time given.
    do {
        if (trace(match).size() >= count)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    // The caller's check fails next; this says what did not happen.
    qWarning("GimbalSim: the awaited trace entry did not appear %d times within %d ms (seen %d times)", count,
             timeoutMs, int(trace(match).size()));
    return false;
}

QStringList GimbalSim::erasedFlashArguments() const
{
    // The file is created with no bytes in it, and a simulator started on an empty flash waits in
    // its loader.
    const QString image = filePath(QStringLiteral("erased.bin"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    return {QStringLiteral("--flash-in"), image};
}
