#pragma once

// The list of the automatic backups to restore one from: when each was taken, the firmware the
// gimbal ran then, and how it differs from the values now. "Restore" accepts with a backup
// chosen; "Cancel" rejects.

#include <QDateTime>
#include <QDialog>
#include <QList>

class QPushButton;
class QTreeWidget;

class RestoreBackupDialog : public QDialog
{
    Q_OBJECT

public:
    struct Row {
        QString path;
        QDateTime taken;
        QString firmware;
        QString differences;
    };

    RestoreBackupDialog(QWidget *parent, const QList<Row> &rows);

    // The backup the user picked, or nothing.
    QString chosenPath() const;
    // Picks the row'th backup, as a click on it does.
    void choose(int row);
    // The rows as shown: date, firmware, differences.
    QList<QStringList> shownRows() const;
    QPushButton *restoreButton() const { return restore; }

private:
    QTreeWidget *table;
    QPushButton *restore;
    QPushButton *cancel;
};
