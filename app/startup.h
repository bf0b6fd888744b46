#pragma once

// What main sets up before the window, and the notice a second copy shows.

#include "userdialogs.h"

#include <QPalette>

namespace Startup {

inline constexpr char kOrganizationName[] = "VELKO";
inline constexpr char kApplicationName[] = "LUM K-4R";
inline constexpr char kWindowTitle[] = "LUM K-4R";
inline constexpr char kDesktopFileName[] = "com.velko.lumk4r";

// Organisation and application names; on Linux also the window icon, which Windows takes from
// the program file itself.
void setIdentity();
// The default palette with black window text in every colour group.
QPalette applicationPalette();
// "You have open a program!" under "Notice", with no parent; returns the exit status, 0, once it
// is closed.
int showRunningInstanceNotice(const UserDialogs &dialogs = UserDialogs::toolkit());

} // namespace Startup
