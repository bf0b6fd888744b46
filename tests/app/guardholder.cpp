// A stand-in for the program at its start: takes the single-instance guard on its own path as
// main does, says whether it got it, and runs until it is killed. It lists no ports and opens no
// window, so a test can kill it at any moment.

#include "singleinstanceguard.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const SingleInstanceGuard guard(QCoreApplication::applicationFilePath());
    std::fputs(guard.isRunning() ? "running\n" : "held\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}
