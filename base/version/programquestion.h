#pragma once

// The two questions every program of the project answers from the command line by itself,
// "--help" (or "-h") and "--version", read before the application object exists so that they
// work on a terminal with no display. Each program gives its own texts.

#include <QString>
#include <QStringList>

#include <cstdio>

namespace ProgramQuestion {

enum class Request { None, Help, Version };

// The first of "--help", "-h" or "--version" among the arguments after the program's name.
inline Request request(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return Request::Help;
        if (argument == QLatin1String("--version"))
            return Request::Version;
    }
    return Request::None;
}

// Prints the answer to standard output and returns the exit status, 0.
inline int answer(Request request, const QString &helpText, const QString &versionText)
{
    const QString text = request == Request::Help ? helpText : versionText;
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace ProgramQuestion
