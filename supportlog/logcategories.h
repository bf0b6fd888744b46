#pragma once

// What the program tells support, by subject. Messages of these categories from info up reach
// the support log (see supportlog.h); debug ones stay off unless QT_LOGGING_RULES turns them on.

#include <QLoggingCategory>

// Connections to the gimbal, their losses and the user's disconnects.
Q_DECLARE_LOGGING_CATEGORY(lcLink)
// Ports that do not open or that fail underneath the link.
Q_DECLARE_LOGGING_CATEGORY(lcPort)
// Parameter blocks read from and written to the gimbal, parameter files imported and exported.
Q_DECLARE_LOGGING_CATEGORY(lcParameters)
// Firmware upgrades: each run, the statuses it reported and how it ended.
Q_DECLARE_LOGGING_CATEGORY(lcUpgrade)
