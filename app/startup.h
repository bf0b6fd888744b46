#pragma once

// What main sets up before the window, the notice a second copy shows, and the start again
// that a change of language asks for.

#include "userdialogs.h"

#include <QPalette>
#include <QStringList>

namespace Startup {

inline constexpr char kOrganizationName[] = "VELKO";
inline constexpr char kApplicationName[] = "LUM K-4R";
inline constexpr char kWindowTitle[] = "LUM K-4R";
inline constexpr char kDesktopFileName[] = "com.velko.lumk4r";

// What the toolkit is told before the application object exists: under X11 the window's
// changes go to the server over the connection, unless the environment already says how.
void setDisplayDefaults();
// Organisation and application names; on Linux also the window icon, which Windows takes from
// the program file itself.
void setIdentity();
// The default palette with black window text in every colour group.
QPalette applicationPalette();
// "You have open a program!" under "Notice", with no parent; returns the exit status, 0, once it
// is closed.
int showRunningInstanceNotice(const UserDialogs &dialogs = UserDialogs::toolkit());

// The arguments the program was started with, before the toolkit takes its own out of them.
QStringList startArguments(int argc, char *argv[]);
// Asks for the program to be started again once this copy has ended: its window closed, its
// settings written and its single-instance lock let go, so that the new copy is not refused.
void restartWhenEnded();
bool restartRequested();
// Starts the program at this path again, detached, with the arguments it was started with
// (their first, the program's own name, left out). Empty when it started, otherwise why not.
QString startAgain(const QString &programPath, const QStringList &arguments);

} // namespace Startup
