#include "startup.h"

#include "shelllook.h"

#include <QApplication>
#include <QIcon>

namespace Startup {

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

} // namespace Startup
