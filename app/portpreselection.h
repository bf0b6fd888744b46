#pragma once

// Which entry of the port list the port saved at the last exit selects.

#include <QString>
#include <QStringList>

#include <functional>

namespace PortPreselection {

enum class Rules { Windows, Linux };

// The rules of the platform the program runs on.
Rules platformRules();

// The index of the listed name equal to the saved one, or -1. Under Windows rules a saved name
// without "COM" selects nothing; under Linux rules any saved name but the empty one may. With a
// device key, a saved name that no entry bears selects the entry of the same device.
int savedPortIndex(const QStringList &names, const QString &saved, Rules rules = platformRules(),
                   const std::function<QString(const QString &)> &deviceKey = {});

} // namespace PortPreselection
