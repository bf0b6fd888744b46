#include "documentopener.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace DocumentOpener {

void open(const QString &path, QObject *context, const Failed &failed)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // The toolkit may still know another launcher of the desktop's; it says only whether
        // there is one.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            failed();
        return;
    }
    // Without a parent: on some desktops xdg-open waits for the viewer, which may stay open
    // after the window has gone, and the viewer is not to be stopped with it.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, context, [failed](int exitCode, QProcess::ExitStatus status) {
        // 3: no program for the document's kind; 4: the one found failed.
        if (status != QProcess::NormalExit || exitCode != 0)
            failed();
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, context, [failed, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        failed();
        process->deleteLater();
    });
    process->start();
#else
    Q_UNUSED(context)
    // Elsewhere the desktop's own call answers whether a program took the document.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        failed();
#endif
}

} // namespace DocumentOpener
