/*
 * Asks the system for this process's own CPU time, voluntary context switches and resident memory;
 * the first two are running totals, so a caller measures a window by subtracting two readings.
 */
#include "benchrows.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <ctime>
#endif

#ifdef Q_OS_UNIX
double processCpuSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

long voluntaryContextSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}
#else
// The benchmarks that use these run where the simulated gimbal runs, on POSIX systems.
double processCpuSeconds()
{
    return 0;
}

long voluntaryContextSwitches()
{
    return 0;
}
#endif

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The figure is in kB behind padding, so without the trim the first piece would hold no
        // digits; 20480 kB gives 20.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}
