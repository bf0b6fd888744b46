#pragma once

// The language lumk4r-cli names the gimbal's parameters in: English as the sources have it, or
// Chinese from the program's own translation, LUMK4R_zh.qm in its language folder, so that a
// parameter is called what the basic settings page calls it.

#include <QString>

namespace CliLanguage {

// Installs the translation for "zh"; "en" needs none. Empty when done, otherwise why not.
QString install(const QString &code);

} // namespace CliLanguage
