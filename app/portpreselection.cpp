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

int savedPortIndex(const QStringList &names, const QString &saved, Rules rules)
{
    if (saved.isEmpty())
        return -1;
    if (rules == Rules::Windows && !PortNaming::windowsUpgradeNameAcceptable(saved))
        return -1;
    return names.lastIndexOf(saved);
}

} // namespace PortPreselection
