#include "windowplacement.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

WindowPlacement::WindowPlacement(const QString &windowName)
    : key(windowName + QLatin1String("/geometry"))
{
}

QString WindowPlacement::filePath() const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QLatin1String(kFileName));
}

void WindowPlacement::place(QWidget &window, const QRect &over) const
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    // restoreGeometry() itself brings a window kept on a screen that has gone back onto one.
    if (window.restoreGeometry(settings.value(key).toByteArray()))
        return;
    if (over.isEmpty())
        return;
    // The frame's margins are known only once the window is shown; its size without them is
    // close enough to centre it.
    window.move(centredOver(window.frameGeometry().size(), over));
}

void WindowPlacement::keep(const QWidget &window) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, window.saveGeometry());
}

QPoint WindowPlacement::centredOver(const QSize &frameSize, const QRect &over)
{
    QPoint topLeft = over.center() - QPoint(frameSize.width() / 2, frameSize.height() / 2);
    // A window taller or wider than the one it opens over keeps its title bar on the screen.
    if (const QScreen *screen = QGuiApplication::screenAt(over.center())) {
        const QRect available = screen->availableGeometry();
        topLeft.setX(qMax(available.left(), topLeft.x()));
        topLeft.setY(qMax(available.top(), topLeft.y()));
    }
    return topLeft;
}
