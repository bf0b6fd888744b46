/*
 * Lists backups in a table and lets the user pick one; it reads and restores no file itself. Each
 * row carries its backup's path as hidden data, and the table's selection is the only record of
 * the choice: it enables the Restore button, choose() sets it and chosenPath() reads it. The
 * caller asks for chosenPath() once the dialog has been accepted.
 */
#include "restorebackupdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidthPx = 640;
constexpr int kHeightPx = 400;
// To the second, since two backups are often made within a minute; the same in both languages.
constexpr char kShownTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

} // namespace

RestoreBackupDialog::RestoreBackupDialog(QWidget *parent, const QList<Row> &rows)
    : QDialog(parent)
    , table(new QTreeWidget(this))
    , restore(new QPushButton(tr("Restore"), this))
    , cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Restore Backup"));
    resize(kWidthPx, kHeightPx);
    table->setObjectName(QStringLiteral("treeWidgetBackups"));
    restore->setObjectName(QStringLiteral("pushButtonRestore"));
    cancel->setObjectName(QStringLiteral("pushButtonCancel"));

    auto *note = new QLabel(tr("The gimbal's parameters are backed up before every import and every firmware "
                               "upgrade. Choose the backup to restore:"),
                            this);
    note->setWordWrap(true);

    table->setColumnCount(3);
    table->setHeaderLabels({tr("Date"), tr("Firmware"), tr("Differences from the current values")});
    table->setRootIsDecorated(false);
    // At most one row can be selected, which lets chosenPath() take the first selected item as the
    // whole answer.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    table->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (const Row &row : rows) {
        auto *item = new QTreeWidgetItem(
            table, {row.taken.toString(QLatin1String(kShownTimeFormat)), row.firmware, row.differences});
        // The path is not displayed; chosenPath() reads it back from this same column and role, so
        // the two must change together.
        item->setData(0, Qt::UserRole, row.path);
        // The last column only gets the width left over, so a long text may be cut short there;
        // the tooltip gives it in full.
        item->setToolTip(2, row.differences);
    }

    // Nothing is selected yet, and with an empty list nothing ever will be, so the button then
    // stays disabled.
    restore->setEnabled(false);
    connect(table, &QTreeWidget::itemSelectionChanged, this,
            [this] { restore->setEnabled(!table->selectedItems().isEmpty()); });
    connect(table, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(restore, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(restore);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table);
    layout->addLayout(buttons);
}

// Returns an empty string when no row is selected.
QString RestoreBackupDialog::chosenPath() const
{
    const QList<QTreeWidgetItem *> chosen = table->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->data(0, Qt::UserRole).toString();
}

// Making an item current also selects it in this selection mode, which enables Restore through the
// selection signal. A row out of range, such as 3 in a list of 3, yields no item and leaves the
// selection alone.
void RestoreBackupDialog::choose(int row)
{
    if (QTreeWidgetItem *item = table->topLevelItem(row))
        table->setCurrentItem(item);
}

// Unlike chosenPath(), this ignores the selection and returns every row, without its path.
QList<QStringList> RestoreBackupDialog::shownRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = table->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2)});
    }
    return rows;
}
