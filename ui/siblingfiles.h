#pragma once

// Files and programs that sit beside the program: the manuals and the sibling programs. Paths
// are resolved against the program's own folder, never the working directory, so that whatever
// happens to sit in the current folder under the same name is not the one opened or run; an
// installed program finds them in its data folder (see FileLocator).

#include <QString>

namespace SiblingFiles {

// The user manual for a language code (LanguageCode); empty for any other code.
QString manualPath(const QString &programFolder, quint8 language);
// The feedback program; "Voxline.exe" on Windows, "Voxline" elsewhere.
QString feedbackProgramPath(const QString &programFolder);
// The software updater; "Updater.exe" on Windows, "Updater" elsewhere.
QString updaterProgramPath(const QString &programFolder);

// Starts a sibling program detached, with no arguments, in the program's folder. Empty when it
// started, otherwise what went wrong, ready for the status bar.
QString startDetached(const QString &programPath);

} // namespace SiblingFiles
