/*
 * Lists the parameter changes it is given in a three-column table and lets the user accept or
 * reject them; it applies nothing itself. The constructor builds the widgets and one row per
 * change, and stores on each row whether its value changes. showUnchangedRows() reads that stored
 * flag to hide or show rows, and shownRows() reports the rows left visible, so both work from the
 * table and not from the list passed in.
 */
#include "importpreviewdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidthPx = 560;
constexpr int kHeightPx = 420;
// An offset added to Qt::UserRole on column 0, not a fourth column: the table has only columns 0
// to 2.
constexpr int kChangedColumn = 3;  // not shown: whether the row changes

} // namespace

ImportPreviewDialog::ImportPreviewDialog(QWidget *parent, const QString &file, const QList<ParameterChange> &changes)
    : QDialog(parent)
    , summary(new QLabel(this))
    , table(new QTreeWidget(this))
    , showUnchanged(new QCheckBox(tr("Show unchanged parameters"), this))
    , apply(new QPushButton(tr("Apply"), this))
    , cancel(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("Import Parameters"));
    resize(kWidthPx, kHeightPx);
    summary->setObjectName(QStringLiteral("labelSummary"));
    table->setObjectName(QStringLiteral("treeWidgetChanges"));
    showUnchanged->setObjectName(QStringLiteral("checkBoxShowUnchanged"));
    apply->setObjectName(QStringLiteral("pushButtonApply"));
    cancel->setObjectName(QStringLiteral("pushButtonCancel"));

    // With no changes the summary is a sentence of its own and the table starts out empty, but
    // Apply stays enabled.
    const int changedCount = ParameterChanges::changedCount(changes);
    const QString shownFile = QDir::toNativeSeparators(file);
    summary->setWordWrap(true);
    summary->setText(changedCount == 0
                         ? tr("The file %1 holds the values the gimbal has now.").arg(shownFile)
                         : tr("The file %1 changes %2 of the gimbal's %3 parameters:")
                               .arg(shownFile)
                               .arg(changedCount)
                               .arg(changes.size()));

    table->setColumnCount(3);
    table->setHeaderLabels({tr("Parameter"), tr("Current value"), tr("New value")});
    table->setRootIsDecorated(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Rows keep the order of the list, since nothing here sorts them.
    for (const ParameterChange &change : changes) {
        auto *row = new QTreeWidgetItem(table, {change.name, change.current, change.incoming});
        row->setData(0, Qt::UserRole + kChangedColumn, change.changed);
        if (change.changed) {
            QFont bold = row->font(0);
            bold.setBold(true);
            row->setFont(2, bold);
        }
    }
    // Must follow the loop, as it only reaches rows that exist. The box starts unchecked and has
    // emitted no toggled signal, so the first hiding is done by hand.
    showUnchangedRows(false);
    connect(showUnchanged, &QCheckBox::toggled, this, &ImportPreviewDialog::showUnchangedRows);

    connect(apply, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Return applies nothing by accident: the default is Cancel.
    cancel->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(showUnchanged);
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(table);
    layout->addLayout(buttons);
}

void ImportPreviewDialog::showUnchangedRows(bool shown)
{
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = table->topLevelItem(i);
        // A changed row stays visible whatever the toggle says; an unchanged one is hidden only
        // while shown is false.
        row->setHidden(!shown && !row->data(0, Qt::UserRole + kChangedColumn).toBool());
    }
}

// Follows the toggle, not the scroll position: with 35 rows of which 2 change, it returns 2 rows
// while the box is unchecked and 35 once it is checked.
QList<QStringList> ImportPreviewDialog::shownRows() const
{
    QList<QStringList> rows;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = table->topLevelItem(i);
        if (!row->isHidden())
            rows.append({row->text(0), row->text(1), row->text(2)});
    }
    return rows;
}
