/*
 * Copies the current parameter block into a new file through BackupStore, logs the outcome, and
 * returns either an empty string or a translated message that holds the store's reason.
 */
#include "backupbeforechange.h"

#include "backupstore.h"
#include "gimbalstore.h"
#include "logcategories.h"
#include "parameterfile.h"

#include <QDir>

QString BackupBeforeChange::take(const QString &folder, const QString &change)
{
    // The leading space belongs to the insert, so "the upgrade" logs "parameters backed up before
    // the upgrade to" and an empty change leaves no gap.
    const QString before = change.isEmpty() ? QString() : QStringLiteral(" before ") + change;
    BackupStore store(folder);
    // Only the GUI thread writes the block, so reading it there needs no lock.
    const BackupStore::Written written =
        store.write(ParameterFile::takeFrom(gimbalParam), gimbalTelemetry.firmwareVersion);
    if (written.ok()) {
        qCInfo(lcParameters).noquote() << "parameters backed up" + before + " to" << written.path;
        return {};
    }
    qCWarning(lcParameters).noquote() << "backup" + before + " in" << store.folder() << "failed:" << written.error;
    return tr("The gimbal's parameters could not be backed up in %1: %2.")
        .arg(QDir::toNativeSeparators(store.folder()), written.error);
}
