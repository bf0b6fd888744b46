#pragma once

// The backup of the gimbal's parameters that the pages take before they change them: an import,
// a restore, a firmware upgrade. What the store holds now goes into the backup folder with the
// firmware the gimbal runs, and the support log says where. Without the backup the user could
// not go back, so a failure stops the change; the page shows why in its own way.

#include <QCoreApplication>
#include <QString>

class BackupBeforeChange
{
    Q_DECLARE_TR_FUNCTIONS(BackupBeforeChange)

public:
    // Backs the parameters up in `folder`. `change` names the change for the support log ("the
    // upgrade"); empty for a parameter file's. Gives nothing when the backup is written, and
    // otherwise why not, for the user, translated.
    static QString take(const QString &folder, const QString &change = QString());
};
