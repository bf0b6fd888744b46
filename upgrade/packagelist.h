#pragma once

// The local package list, "Packages.xml", that the installer leaves beside the program: which
// version of the software is installed.

#include <QString>

#include <optional>

namespace PackageList {

inline constexpr char kFileName[] = "Packages.xml";

// The text of the last "Version" of the last "Package" under the root "Packages"; nothing when
// the file is missing, unreadable, not XML, has another root or names no version.
std::optional<QString> installedVersion(const QString &path);

} // namespace PackageList
