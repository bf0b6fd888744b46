#pragma once

// Files and programs that sit beside the program: the manuals and the sibling programs. Paths
// are resolved against the program's own folder, never the working directory, so that whatever
// happens to sit in the current folder under the same name is not the one opened or run; an
// installed program finds them in its data folder (see FileLocator).

#include <QRect>
#include <QString>
#include <QStringList>

namespace SiblingFiles {

// The user manual for a language code (LanguageCode); empty for any other code.
QString manualPath(const QString &programFolder, quint8 language);
// The feedback program; "Voxline.exe" on Windows, "Voxline" elsewhere.
QString feedbackProgramPath(const QString &programFolder);
// The software updater; "Updater.exe" on Windows, "Updater" elsewhere.
QString updaterProgramPath(const QString &programFolder);

// Starts a sibling program detached, with these arguments, in the program's folder. Empty when
// it started, otherwise what went wrong, ready for the status bar.
QString startDetached(const QString &programPath, const QStringList &arguments = {});

// The feedback program's option that opens its window centred over the main window, the first
// time; after that it opens where the user left it.
inline constexpr char kCentreOverOption[] = "--centre-over";
// The arguments that centre the feedback program's window over this rectangle of the screen.
QStringList centreOverArguments(const QRect &over);
// The rectangle those arguments name; empty when they name none or a malformed one.
QRect centreOver(const QStringList &arguments);

} // namespace SiblingFiles
