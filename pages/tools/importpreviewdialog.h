#pragma once

// The question before a parameter file is applied: which parameters it would change, each with
// its value now and its new value, the changed ones first and the others behind a toggle.
// "Apply" accepts, "Cancel" rejects.

#include "parameterchanges.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

class ImportPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    ImportPreviewDialog(QWidget *parent, const QString &file, const QList<ParameterChange> &changes);

    // The rows as the user sees them now, each as name, current value, new value.
    QList<QStringList> shownRows() const;
    QCheckBox *unchangedToggle() const { return showUnchanged; }
    QPushButton *applyButton() const { return apply; }
    QPushButton *cancelButton() const { return cancel; }

private:
    void showUnchangedRows(bool shown);

    QLabel *summary;
    QTreeWidget *table;
    QCheckBox *showUnchanged;
    QPushButton *apply;
    QPushButton *cancel;
};
