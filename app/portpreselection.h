#pragma once

// Which entry of the port list the port saved at the last exit selects.

#include <QString>
#include <QStringList>

namespace PortPreselection {

enum class Rules { Windows, Linux };

// The rules of the platform the program runs on.
Rules platformRules();

// The index of the listed name equal to the saved one, or -1. Under Windows rules a saved name
// without "COM" selects nothing; under Linux rules any saved name but the empty one may.
int savedPortIndex(const QStringList &names, const QString &saved, Rules rules = platformRules());

} // namespace PortPreselection
