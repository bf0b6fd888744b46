#pragma once

// The first page: the gimbal's parameters, edited and uploaded, with the live RC inputs.

#include <QWidget>

class Commrt;

namespace Ui {
class BasicSettingPage;
}

class BasicSettingPage : public QWidget
{
    Q_OBJECT

public:
    BasicSettingPage(QWidget *parent, Commrt *link, quint8 language);
    ~BasicSettingPage() override;

    // Reloads every control from the parameter block.
    void updatePage();

public slots:
    void updateTelemetryInfo();

private:
    Ui::BasicSettingPage *form;
    Commrt *link;
    quint8 languageCode;
};
