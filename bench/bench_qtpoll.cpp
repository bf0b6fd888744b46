// The bare poll on Qt's event loop, for the benchmarks to measure the link against: one thread,
// one precise timer that writes a 64-byte request straight to the line every 50 ms, and a
// notifier that reads the reply once it is there whole. Nothing else.
//
//   bench_qtpoll PORT REQUEST_HEX
//
// As bench_barepoll: SIGUSR1 starts the measured window, SIGTERM ends it and prints the CPU
// seconds, the replies and the wake-ups of the window on one line. Both are taken at the next
// request, so the window is the one the benchmark measures to within a cycle.

#include "benchrows.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kFrameSize = 64;
constexpr int kPollIntervalMs = 50;

volatile std::sig_atomic_t startAsked = 0;
volatile std::sig_atomic_t stopAsked = 0;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray request = QByteArray::fromHex(argc == 3 ? argv[2] : "");
    if (argc != 3 || request.size() != kFrameSize) {
        std::fprintf(stderr, "usage: bench_qtpoll PORT REQUEST_HEX (64 bytes)\n");
        return 2;
    }
    const int fd = ::open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    termios line {};
    ::tcgetattr(fd, &line);
    ::cfmakeraw(&line);
    ::cfsetspeed(&line, B115200);
    line.c_cc[VMIN] = kFrameSize;
    line.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &line);
    std::signal(SIGUSR1, [](int) { startAsked = 1; });
    std::signal(SIGTERM, [](int) { stopAsked = 1; });

    qint64 received = 0;
    qint64 receivedAtStart = 0;
    double cpuAtStart = 0;
    long wakeupsAtStart = 0;
    bool measuring = false;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(kPollIntervalMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (startAsked && !measuring) {
            measuring = true;
            cpuAtStart = processCpuSeconds();
            wakeupsAtStart = voluntaryContextSwitches();
            receivedAtStart = received;
        }
        if (stopAsked) {
            if (!measuring) {
                cpuAtStart = processCpuSeconds();
                wakeupsAtStart = voluntaryContextSwitches();
                receivedAtStart = received;
            }
            std::printf("%.6f %lld %ld\n", processCpuSeconds() - cpuAtStart,
                        static_cast<long long>((received - receivedAtStart) / kFrameSize),
                        voluntaryContextSwitches() - wakeupsAtStart);
            std::fflush(stdout);
            QCoreApplication::quit();
            return;
        }
        if (::write(fd, request.constData(), kFrameSize) != kFrameSize)
            std::fprintf(stderr, "bench_qtpoll: short write\n");
    });
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char bytes[512];
        ssize_t n = 0;
        while ((n = ::read(fd, bytes, sizeof bytes)) > 0)
            received += n;
    });
    poll.start();
    const int status = QCoreApplication::exec();
    ::close(fd);
    return status;
}
