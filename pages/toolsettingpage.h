#pragma once

// The second page: sensor telemetry, calibrations and parameter files.

#include <QWidget>

class Commrt;

namespace Ui {
class ToolSettingPage;
}

class ToolSettingPage : public QWidget
{
    Q_OBJECT

public:
    ToolSettingPage(QWidget *parent, Commrt *link, quint8 language);
    ~ToolSettingPage() override;

    // Nothing on this page follows the parameter block.
    void updatePage();

signals:
    void configurationLoaded();
    void noticeStatusChanged(QString str);

public slots:
    void updateTelemetryInfo();

private:
    Commrt *link;
    Ui::ToolSettingPage *form;
    quint8 languageCode;
};
