/* The least a 20 Hz poll of the gimbal can cost on this machine, for the benchmarks to measure
 * the program against: one thread, asleep until the next 50 ms, a 64-byte request written and
 * poll() until the reply to it is there whole, nothing else.
 *
 *   bench_barepoll PORT REQUEST_HEX
 *
 * SIGUSR1 starts the measured window; SIGTERM ends it and prints, on one line, the CPU seconds,
 * the replies and the wake-ups (voluntary context switches) of the window, then exits. The
 * benchmark sends them at the start and end of the window it measures the program over, so
 * that both see the same machine at the same time. */

#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum { kFrameSize = 64, kPollIntervalNs = 50 * 1000 * 1000, kReplyWaitMs = 45 };

static volatile sig_atomic_t startAsked;
static volatile sig_atomic_t stopAsked;

static void onStart(int signal)
{
    (void)signal;
    startAsked = 1;
}

static void onStop(int signal)
{
    (void)signal;
    stopAsked = 1;
}

struct Usage {
    double cpuSeconds;
    long wakeups;
};

static struct Usage usageNow(void)
{
    struct timespec used;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    struct Usage now = {(double)used.tv_sec + (double)used.tv_nsec / 1e9, usage.ru_nvcsw};
    return now;
}

static long msBetween(const struct timespec *from, const struct timespec *to)
{
    return (to->tv_sec - from->tv_sec) * 1000L + (to->tv_nsec - from->tv_nsec) / 1000000L;
}

/* Waits up to `waitMs` for a whole reply; the signals that start and end the measured window
 * do not cut the wait short. */
static int waitForReply(int fd, long waitMs)
{
    struct timespec from;
    clock_gettime(CLOCK_MONOTONIC, &from);
    for (;;) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long leftMs = waitMs - msBetween(&from, &now);
        if (leftMs <= 0)
            return 0;
        struct pollfd readable = {fd, POLLIN, 0};
        const int ready = poll(&readable, 1, (int)leftMs);
        if (ready > 0)
            return 1;
        if (ready == 0 || errno != EINTR || stopAsked)
            return 0;
    }
}

/* Reads what the line holds; returns the bytes read. */
static long drain(int fd)
{
    unsigned char bytes[512];
    long total = 0;
    ssize_t n = 0;
    while ((n = read(fd, bytes, sizeof bytes)) > 0)
        total += n;
    return total;
}

static int parseHex(const char *hex, unsigned char *out)
{
    if (strlen(hex) != 2 * kFrameSize)
        return -1;
    for (int i = 0; i < kFrameSize; ++i) {
        unsigned value = 0;
        if (sscanf(hex + 2 * i, "%2x", &value) != 1)
            return -1;
        out[i] = (unsigned char)value;
    }
    return 0;
}

int main(int argc, char **argv)
{
    unsigned char request[kFrameSize];
    if (argc != 3 || parseHex(argv[2], request) != 0) {
        fprintf(stderr, "usage: bench_barepoll PORT REQUEST_HEX (64 bytes)\n");
        return 2;
    }
    const int fd = open(argv[1], O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    struct termios line;
    tcgetattr(fd, &line);
    cfmakeraw(&line);
    cfsetspeed(&line, B115200);
    /* poll() reports the line readable once a whole reply is there. */
    line.c_cc[VMIN] = kFrameSize;
    line.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &line);

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onStart;
    sigaction(SIGUSR1, &action, NULL);
    action.sa_handler = onStop;
    sigaction(SIGTERM, &action, NULL);

    struct Usage start = {0, 0};
    long received = 0;
    long receivedAtStart = 0;
    int answered = 1;
    int measuring = 0;
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        next.tv_nsec += kPollIntervalNs;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL) == EINTR && !stopAsked) {
        }
        if (startAsked && !measuring) {
            measuring = 1;
            start = usageNow();
            receivedAtStart = received;
        }
        if (stopAsked)
            break;
        /* A reply that came after the last wait gave up belongs to the last request. Left in
         * the line, it would answer this one at once, and every later wait would find the reply
         * before it in the line: a poll one request behind, which never waits for a reply. */
        if (!answered)
            received += drain(fd);
        if (write(fd, request, kFrameSize) != kFrameSize)
            fprintf(stderr, "bench_barepoll: short write\n");
        answered = waitForReply(fd, kReplyWaitMs);
        if (answered)
            received += drain(fd);
        if (stopAsked)
            break;
    }
    const struct Usage end = usageNow();
    if (!measuring)
        start = end;
    printf("%.6f %ld %ld\n", end.cpuSeconds - start.cpuSeconds, (received - receivedAtStart) / kFrameSize,
           end.wakeups - start.wakeups);
    fflush(stdout);
    close(fd);
    return 0;
}
