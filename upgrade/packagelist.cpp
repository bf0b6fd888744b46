/*
 * Reads the list into a DOM tree and walks down from the root for a version; each failure on the
 * way gives nullopt.
 */
#include "packagelist.h"

#include <QDomDocument>
#include <QFile>

namespace PackageList {

std::optional<QString> installedVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDomDocument document;
    if (!document.setContent(&file))
        return std::nullopt;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("Packages"))
        return std::nullopt;

    // Each Version found overwrites the one before, so a last Package without any leaves the
    // earlier value. An empty Version gives an empty string, not nullopt.
    std::optional<QString> version;
    for (QDomElement package = root.firstChildElement(QStringLiteral("Package")); !package.isNull();
         package = package.nextSiblingElement(QStringLiteral("Package"))) {
        for (QDomElement entry = package.firstChildElement(QStringLiteral("Version")); !entry.isNull();
             entry = entry.nextSiblingElement(QStringLiteral("Version")))
            version = entry.text();
    }
    return version;
}

} // namespace PackageList
