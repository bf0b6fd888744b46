#include "startup.h"

#include "shelllook.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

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

int showRunningInstanceNotice()
{
    // Shown before any translator exists, so never translated.
    QMessageBox::information(nullptr, QStringLiteral("Notice"),
                             QStringLiteral("You have open a program!"));
    return 0;
}

} // namespace Startup
