#include "softwarecentre.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// xdg-mime answers at once; a desktop that takes longer is taken as having no handler.
constexpr int kHandlerQueryTimeoutMs = 2000;

// Software centres that take appstream: URLs, looked for before the desktop is asked.
const char *const kCentrePrograms[] = {"gnome-software", "plasma-discover"};

bool appStreamHandlerInstalled()
{
    for (const char *program : kCentrePrograms) {
        if (!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            return true;
    }
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/appstream")});
    if (!query.waitForFinished(kHandlerQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
           && !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

SoftwareCentre SoftwareCentre::desktop()
{
    return {appStreamHandlerInstalled, [](const QUrl &url) { return QDesktopServices::openUrl(url); }};
}

QUrl SoftwareCentre::programPage()
{
    return QUrl(QStringLiteral("appstream://%1").arg(QLatin1String(kAppStreamId)));
}
