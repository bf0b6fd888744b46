/*
 * Refuses an unusable saved name first, then looks for the exact name, and compares device keys
 * only when no entry bears that name.
 */
#include "portpreselection.h"

#include "portnaming.h"

namespace PortPreselection {

Rules platformRules()
{
#ifdef Q_OS_WIN
    return Rules::Windows;
#else
    return Rules::Linux;
#endif
}

int savedPortIndex(const QStringList &names, const QString &saved, Rules rules,
                   const std::function<QString(const QString &)> &deviceKey)
{
    if (saved.isEmpty())
        return -1;
    if (rules == Rules::Windows && !PortNaming::windowsUpgradeNameAcceptable(saved))
        return -1;
    // The last of equal names wins: with A, B, A listed and A saved, the index is 2.
    const int index = int(names.lastIndexOf(saved));
    if (index >= 0 || !deviceKey)
        return index;
    const QString key = deviceKey(saved);
    for (int i = 0; i < names.size(); ++i) {
        if (deviceKey(names.at(i)) == key)
            return i;
    }
    return -1;
}

} // namespace PortPreselection
