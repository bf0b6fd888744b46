/*
 * Shows a modal-style yes/no question laid out in a form, with the answer reaching the caller only
 * as the dialog's result code.
 */
#include "calibwarningdialog.h"

#include "ui_calibwarningdialog.h"

CalibWarningDialog::CalibWarningDialog(QWidget *parent)
    : QDialog(parent)
    , form(new Ui::CalibWarningDialog)
{
    form->setupUi(this);
    connect(form->pushButtonYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(form->pushButtonNo, &QPushButton::clicked, this, &QDialog::reject);
}

CalibWarningDialog::~CalibWarningDialog()
{
    delete form;
}
