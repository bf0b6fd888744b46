// The tools page's preview of an import, the backup before it and the restore of a backup: the
// changes the user is shown, the backup written into the user's data folder and the block the
// simulated gimbal holds afterwards; a cancelled preview or a backup that cannot be written
// changes nothing and sends nothing.

#include "backupstore.h"
#include "filekeys.h"
#include "gimbalstore.h"
#include "importpreviewdialog.h"
#include "restorebackupdialog.h"
#include "toolpagefixture.h"
#include "toolsettingpage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Drives the page's import and restore buttons against a simulated gimbal, with scripted answers
// standing in for the user at each dialog. A test derives a parameter file from the block the page
// stores, presses the button, then checks three places: the stored block, the backups on disk and
// the requests in the simulator's trace. The trace's length is noted before a press, so only
// requests sent after it count. Uploads are polled for until a timeout, while the tests expecting
// no upload first let further link traffic pass, since silence alone would prove nothing.
class tst_ToolSettingPageBackups : public ToolPageFixture
{
    Q_OBJECT

private slots:
    void importShowsTheChangesAndBacksUpFirst();
    void restoringTheBackupBringsTheGimbalsBlockBack();
    void cancelledPreviewChangesNothingAndSendsNothing();
    void unwritableBackupFolderStopsTheImport();
    void restoreWithoutBackupsSaysSo();

private:
    // The gimbal's block as the simulator holds it, in hex.
    QByteArray blockAtGimbal() { return sim.dump().value("params").toString().toLatin1(); }
};

namespace {

// A parameter file that changes the receiver, the pan torque and the tilt direction of `block`.
QByteArray threeChanges(const QByteArray &block)
{
    // Each byte gets a value it does not already hold, so exactly three parameters differ whatever
    // the block starts with: a torque of 150 becomes 151, any other becomes 150. The casts to
    // quint8 matter where char is signed, as 150 would read back as -106 and never match. The
    // block must hold at least 35 bytes.
    QByteArray changed = block;
    changed[0] = char(block[0] == 1 ? 0 : 1);
    changed[34] = char(quint8(block[34]) == 150 ? 151 : 150);
    changed[16] = char(quint8(block[16]) == 255 ? 1 : 255);
    return changed;
}

QString receiverText(char byte)
{
    return byte == 0 ? "Covention" : byte == 1 ? "SBUS" : QString::number(quint8(byte));
}

QString directionText(char byte)
{
    // 255 is tested unsigned, but a byte with no name is printed signed: 254 gives "-2".
    return quint8(byte) == 1 ? "Normal" : quint8(byte) == 255 ? "Reversed" : QString::number(qint8(byte));
}

// Answers the page's own dialogs as a user who applies every preview and restores the newest
// backup, noting the rows each showed.
std::function<int(QDialog &)> applyAndRestoreNewest(QList<QList<QStringList>> &previews,
                                                    QList<QList<QStringList>> &backupLists)
{
    // The lists are captured by reference, so they must outlive the handler. The import and the
    // restore can share them, and their previews then line up in the order they were shown.
    return [&previews, &backupLists](QDialog &dialog) {
        if (auto *preview = qobject_cast<ImportPreviewDialog *>(&dialog)) {
            previews << preview->shownRows();
            return int(QDialog::Accepted);
        }
        if (auto *list = qobject_cast<RestoreBackupDialog *>(&dialog)) {
            backupLists << list->shownRows();
            list->choose(0);
            // With the restore button disabled the dialog is rejected, as a user could not have
            // gone on from there either.
            return list->restoreButton()->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    };
}

} // namespace

void tst_ToolSettingPageBackups::importShowsTheChangesAndBacksUpFirst()
{
    const QByteArray before = storedBlock();
    const QByteArray file = threeChanges(before);
    const QString path = files.filePath("three-changes.conf");
    writeFile(path, iniText(expectedContents(file)));
    // Only the growth of this count is checked, so backups already in the folder do no harm.
    const qsizetype backupsBefore = BackupStore().list().size();
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();
    QList<QStringList> changedRows;
    QList<QStringList> allRows;

    DialogAnswers answers;
    answers->files = {path};
    answers->dialog = [&](QDialog &dialog) {
        auto *preview = qobject_cast<ImportPreviewDialog *>(&dialog);
        if (!preview)
            return int(QDialog::Rejected);
        // The rows are read on both sides of the toggle, to tell what the preview shows at first
        // from what it shows on demand.
        changedRows = preview->shownRows();
        preview->unchangedToggle()->setChecked(true);
        allRows = preview->shownRows();
        return int(QDialog::Accepted);
    };
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->dialogsRun, QStringList{"ImportPreviewDialog"});
    // The changed parameters alone, in the table's order, named and valued as the basic page shows them.
    QCOMPARE(changedRows,
             (QList<QStringList>{{"Receiver Type", receiverText(before[0]), receiverText(file[0])},
                                 {"Motor Torque: Pan", QString::number(quint8(before[34])),
                                  QString::number(quint8(file[34]))},
                                 {"RC Mapping: TILT Rev.", directionText(before[16]), directionText(file[16])}}));
    // Behind the toggle, every other parameter after them.
    QCOMPARE(allRows.size(), 35);
    // The changed rows must stay on top when the other 32 join them.
    QCOMPARE(allRows.mid(0, 3), changedRows);
    QCOMPARE(loaded.count(), 1);

    // The backup holds the block as it was before the import.
    const QList<BackupStore::Entry> backups = BackupStore().list();
    QCOMPARE(backups.size(), backupsBefore + 1);
    // The added slash keeps a sibling folder whose name merely begins the same from passing.
    QVERIFY2(backups[0].path.startsWith(dataHome.path() + "/"), qPrintable(backups[0].path));
    QCOMPARE(QFileInfo(backups[0].path).dir().dirName(), QString("backups"));
    QCOMPARE(int(backups[0].firmwareVersion), int(gimbalTelemetry.firmwareVersion));
    // A backup written after the import had replaced the block would hold the file's three new
    // values and fail here.
    QCOMPARE(fileContents(backups[0].path), expectedContents(before));
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), mark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
}

void tst_ToolSettingPageBackups::restoringTheBackupBringsTheGimbalsBlockBack()
{
    const QByteArray atGimbalBefore = blockAtGimbal();
    const QByteArray file = threeChanges(storedBlock());
    const qsizetype mark = sim.trace().size();
    const QString path = files.filePath("before-restore.conf");
    writeFile(path, iniText(expectedContents(file)));
    QList<QList<QStringList>> previews;
    QList<QList<QStringList>> backupLists;
    DialogAnswers importing;
    importing->files = {path};
    importing->dialog = applyAndRestoreNewest(previews, backupLists);
    press(livePage, "pushButtonImportParameters", importing);
    // The whole upload, answered, before the restore writes the block again.
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), mark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
    // Without this check the final comparison could pass although the import had never altered the
    // gimbal.
    QVERIFY(blockAtGimbal() != atGimbalBefore);

    DialogAnswers restoring;
    restoring->dialog = applyAndRestoreNewest(previews, backupLists);
    // Taken only once the import's upload is complete, so that none of its requests are counted as
    // the restore's.
    const qsizetype restoreMark = sim.trace().size();
    press(livePage, "pushButtonRestoreBackup", restoring);

    // A chosen backup goes through the same preview as an imported file before it is applied.
    QCOMPARE(restoring->dialogsRun, (QStringList{"RestoreBackupDialog", "ImportPreviewDialog"}));
    QCOMPARE(restoring->messagesAsked.size(), 0);
    // The newest backup first: the one the import made, three parameters away from now.
    QCOMPARE(backupLists.size(), 1);
    QVERIFY(!backupLists[0].isEmpty());
    // The version is shown as tenths with two decimals: 96 would read "9.60".
    QCOMPARE(backupLists[0][0][1], QString::number(gimbalTelemetry.firmwareVersion / 10.0, 'f', 2));
    QCOMPARE(backupLists[0][0][2], QString("3 changed: Receiver Type, Motor Torque: Pan, RC Mapping: TILT Rev."));
    QCOMPARE(previews.size(), 2);
    // The first preview came from the import, the second from the restore, which has the same
    // three parameters to turn back.
    QCOMPARE(previews[1].size(), 3);
    QTRY_VERIFY2_WITH_TIMEOUT(blockAtGimbal() == atGimbalBefore,
                              qPrintable("the gimbal holds " + blockAtGimbal() + ", not " + atGimbalBefore),
                              kGimbalTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), restoreMark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
}

void tst_ToolSettingPageBackups::cancelledPreviewChangesNothingAndSendsNothing()
{
    const QByteArray before = storedBlock();
    const QByteArray atGimbalBefore = blockAtGimbal();
    const QString path = files.filePath("cancelled.conf");
    writeFile(path, iniText(expectedContents(threeChanges(before))));
    const qsizetype backupsBefore = BackupStore().list().size();
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();
    qsizetype rowsShown = 0;

    DialogAnswers answers;
    answers->files = {path};
    answers->dialog = [&](QDialog &dialog) {
        // The user looks at the changes and presses Cancel.
        if (auto *preview = qobject_cast<ImportPreviewDialog *>(&dialog)) {
            rowsShown = preview->shownRows().size();
            preview->cancelButton()->click();
        }
        // The result is whatever the click left in the dialog, so a Cancel button that accepted
        // would let the import run and fail the checks below.
        return dialog.result();
    };
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->dialogsRun, QStringList{"ImportPreviewDialog"});
    // Stays 0 if the preview never appeared, so the checks that nothing changed cannot pass for
    // that reason.
    QCOMPARE(rowsShown, 3);
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
    QCOMPARE(BackupStore().list().size(), backupsBefore);
    // Waits for kRequestsToWatch more messages than the trace holds now. An upload would have had
    // time to show up, and the link is known to be alive.
    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
             "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
    QCOMPARE(blockAtGimbal(), atGimbalBefore);
}

void tst_ToolSettingPageBackups::unwritableBackupFolderStopsTheImport()
{
    // A file stands where the backups' folder would be made.
    const QString blocker = files.filePath("not-a-folder");
    // A path below a plain file cannot be created whatever the user's rights, so the failure does
    // not depend on permissions.
    writeFile(blocker, "x");
    livePage->setBackupFolder(blocker + "/backups");
    const QByteArray before = storedBlock();
    const QByteArray atGimbalBefore = blockAtGimbal();
    const QString path = files.filePath("not-backed-up.conf");
    writeFile(path, iniText(expectedContents(threeChanges(before))));
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {path};
    // No dialog handler is set here: the test relies on the fixture's default answer accepting the
    // preview, as the backup is only tried after that.
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->dialogsRun, QStringList{"ImportPreviewDialog"});
    QCOMPARE(answers->messagesAsked.size(), 1);
    const MessageBoxRequest &told = answers->messagesAsked[0].request;
    QCOMPARE(told.title, QString("Import Parameters"));
    // Only the start is compared, because the reason after the colon can differ between systems.
    QVERIFY2(told.text.startsWith("The gimbal's parameters could not be backed up in "
                                  + QDir::toNativeSeparators(blocker + "/backups") + ": "),
             qPrintable(told.text));
    QCOMPARE(told.informativeText, QString("Nothing was imported: the parameters are unchanged."));
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
             "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
    QCOMPARE(blockAtGimbal(), atGimbalBefore);
}

void tst_ToolSettingPageBackups::restoreWithoutBackupsSaysSo()
{
    // The folder exists but holds nothing, and is deleted when this object goes out of scope, so
    // it has to live past the press.
    QTemporaryDir empty;
    livePage->setBackupFolder(empty.path());
    DialogAnswers answers;
    press(livePage, "pushButtonRestoreBackup", answers);

    // The message takes the place of the backup list, which is not opened at all.
    QCOMPARE(answers->dialogsRun, QStringList{});
    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Restore Backup"));
    QCOMPARE(answers->messagesAsked[0].request.text,
             QString("There is no backup in %1 yet.").arg(QDir::toNativeSeparators(empty.path())));
}

QTEST_MAIN(tst_ToolSettingPageBackups)
#include "tst_toolsettingpage_backups.moc"
