/*
 * Carries a signal from its handler, where hardly any call is allowed, to a Qt signal emitted from
 * the event loop. The handler writes one byte to a socket pair, the notifier wakes readSignal(),
 * and that emits the name found in the table. The table also drives installing and resetting the
 * handlers.
 */
#include "shutdownsignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
struct CaughtSignal {
    int number;
    const char *name;
};
constexpr CaughtSignal kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

QString nameOf(int number)
{
    for (const CaughtSignal &caught : kSignals) {
        if (caught.number == number)
            return QString::fromLatin1(caught.name);
    }
    return QString::number(number);
}

// One pair for the process: [0] is written by the handler, [1] read by the event loop.
int signalPair[2] = {-1, -1};

extern "C" void forwardSignal(int number)
{
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Nothing to do if the pair is full: a signal is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(signalPair[0], &byte, 1);
    errno = saved;
}
#endif

} // namespace

ShutdownSignals::ShutdownSignals(QObject *parent)
    : QObject(parent)
{
#ifdef Q_OS_UNIX
    // Non-blocking at both ends: the handler can't hang on a full pair, and the read loop ends
    // once the pair is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPair) != 0)
        return;
    // Pair and notifier exist before the first handler is installed, so no signal finds them
    // missing.
    notifier = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const CaughtSignal &caught : kSignals)
        ::sigaction(caught.number, &action, nullptr);
#endif
}

ShutdownSignals::~ShutdownSignals()
{
#ifdef Q_OS_UNIX
    if (!notifier)
        return;
    // Default actions return before the descriptors close, so the handler is no longer installed
    // when they go.
    for (const CaughtSignal &caught : kSignals)
        std::signal(caught.number, SIG_DFL);
    delete notifier;
    ::close(signalPair[0]);
    ::close(signalPair[1]);
    signalPair[0] = signalPair[1] = -1;
#endif
}

void ShutdownSignals::readSignal()
{
#ifdef Q_OS_UNIX
    unsigned char byte = 0;
    while (::read(signalPair[1], &byte, 1) == 1)
        emit received(nameOf(byte));
#endif
}
