#pragma once

// Asks the user to confirm a sensor calibration, which the gimbal must stand still for:
// "Yes" accepts, "No" rejects.

#include <QDialog>

namespace Ui {
class CalibWarningDialog;
}

class CalibWarningDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CalibWarningDialog(QWidget *parent = nullptr);
    ~CalibWarningDialog() override;

private:
    Ui::CalibWarningDialog *form;
};
