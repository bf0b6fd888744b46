#pragma once

// What the upgrade page's message box says for each status of a firmware upgrade.

#include <QString>

namespace UpgradeMessages {

// The translation context of every text of the upgrade page.
inline constexpr char kContext[] = "updatesettingpage";

// The line for a status, as rich text: a small heading, black for headway and success, red for
// a failure. `port` is the port as the port list shows it, for the port's own statuses. Empty
// for the statuses the user is not told about and for progress, whose line the page rewrites
// in place.
QString statusLine(qint32 status, const QString &port);

// The progress line, plain text.
QString progressLine(qint32 percent);

} // namespace UpgradeMessages
