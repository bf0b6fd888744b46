#include "startup.h"

#include "shelllook.h"

#include <QApplication>
#include <QIcon>
#include <QProcess>

namespace Startup {

namespace {

bool restartAsked = false;

} // namespace

void setDisplayDefaults()
{
    // The window is fixed in size and its readings change a few small rectangles at a time, 20
    // times a second. Handed over through shared memory, each change comes back from the X
    // server as a completion event that wakes two of the program's threads; sent over the
    // connection, it costs a copy of those few rectangles and no wake-up.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void setIdentity()
{
    QCoreApplication::setOrganizationName(QLatin1String(kOrganizationName));
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));
#ifndef Q_OS_WIN
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/lumk4r.png")));
    // Ties the window to its menu entry, com.velko.lumk4r.desktop, for the desktop's task bar.
    QGuiApplication::setDesktopFileName(QLatin1String(kDesktopFileName));
#endif
}

QPalette applicationPalette()
{
    return ShellLook::windowTextPalette(Qt::black);
}

int showRunningInstanceNotice(const UserDialogs &dialogs)
{
    // Shown before any translator exists, so never translated.
    MessageBoxRequest notice;
    notice.icon = QMessageBox::Information;
    notice.title = QStringLiteral("Notice");
    notice.text = QStringLiteral("You have open a program!");
    dialogs.showMessage(nullptr, notice);
    return 0;
}

QStringList startArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void restartWhenEnded()
{
    restartAsked = true;
}

bool restartRequested()
{
    return restartAsked;
}

QString startAgain(const QString &programPath, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(programPath);
    process.setArguments(arguments.mid(1));
    if (!process.startDetached())
        return process.errorString();
    return {};
}

} // namespace Startup
