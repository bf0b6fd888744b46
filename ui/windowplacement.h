#pragma once

// Where a window of the program's own opens: where the user left it last time, or, the first
// time, centred over the window it belongs to. The places are kept in "windows.ini" in the
// user's configuration folder, one key per window, for the program and the feedback program.

#include <QRect>
#include <QString>

class QWidget;

class WindowPlacement
{
public:
    static constexpr char kFileName[] = "windows.ini";

    // The place kept under this name ("LivePlots", "Feedback").
    explicit WindowPlacement(const QString &windowName);

    // Puts the window, before it is shown, where the user left it; with no place kept, or one
    // on no screen now, centres it over this rectangle of the screen. An empty rectangle leaves
    // the window where it is.
    void place(QWidget &window, const QRect &over) const;
    // Keeps where the window is now and its size, for the next time it opens.
    void keep(const QWidget &window) const;

    // Where a window of this frame size stands centred over that rectangle.
    static QPoint centredOver(const QSize &frameSize, const QRect &over);
    QString filePath() const;

private:
    QString key;
};
