/*
 * Hooks into Qt's message handling: install() chooses the file and registers handleMessage(),
 * which appends each message to the file and then decides whether to echo it. The mutex guards the
 * file pointer, while the echo setting is atomic because it is read outside the lock. Calling
 * install() again swaps only the file and the echo setting; uninstall() puts the earlier handler
 * back before it drops the file.
 */
#include "supportlog.h"

#include "rotatinglogfile.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QtGlobal>
#include <QStandardPaths>

#include <atomic>
#include <cstdio>
#include <memory>

namespace SupportLog {

namespace {

QMutex logMutex;
// Null when install() got an empty folder and after uninstall(); used only with logMutex held.
std::unique_ptr<RotatingLogFile> logFile;
QtMessageHandler previousHandler = nullptr;
bool installed = false;
std::atomic<Echo> echo{Echo::Quiet};

bool echoed(QtMsgType type)
{
    return echo == Echo::Everything || type == QtCriticalMsg || type == QtFatalMsg;
}

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

// Set while this thread writes the file, so that a message raised by the writing itself is not
// written again (nor waits for the lock this thread holds).
thread_local bool writing = false;

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!writing) {
        writing = true;
        {
            // Released before the echo below, so a slow standard error does not keep other threads
            // from the file.
            const QMutexLocker lock(&logMutex);
            if (logFile)
                logFile->append(formatLine(type, context.category, message).toUtf8());
        }
        writing = false;
    }
    if (!echoed(type))
        return;
    if (previousHandler) {
        previousHandler(type, context, message);
    } else {
        const QString text = qFormatLogMessage(type, context, message);
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::fflush(stderr);
    }
}

} // namespace

QString defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("logs"));
}

QString filePath(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(kLogFileName));
}

QString formatLine(QtMsgType type, const char *category, const QString &message)
{
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // One arg() call fills all four places together, so a "%1" inside the message is left as it
    // is.
    return QStringLiteral("%1 %2 %3: %4")
        .arg(time, QLatin1String(levelName(type)),
             QLatin1String(category ? category : "default"), message);
}

Echo echoFor(bool verbose)
{
    // An unset variable counts as empty too.
    if (verbose || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        return Echo::Everything;
    return Echo::Quiet;
}

void install(const QString &folder, Echo echoTo)
{
    echo = echoTo;
    {
        const QMutexLocker lock(&logMutex);
        if (folder.isEmpty())
            logFile.reset();
        else
            logFile = std::make_unique<RotatingLogFile>(filePath(folder));
    }
    // Registering twice would return handleMessage itself as the previous handler, and an echoed
    // message would then call it without end.
    if (!installed) {
        previousHandler = qInstallMessageHandler(handleMessage);
        installed = true;
    }
}

void uninstall()
{
    if (installed) {
        qInstallMessageHandler(previousHandler);
        installed = false;
    }
    const QMutexLocker lock(&logMutex);
    logFile.reset();
}

QString currentFile()
{
    const QMutexLocker lock(&logMutex);
    return logFile ? logFile->path() : QString();
}

} // namespace SupportLog
