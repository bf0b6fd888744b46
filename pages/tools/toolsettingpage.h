#pragma once

// The second page: the gimbal's sensor telemetry, the backup and restore of its parameters in
// a file, and the calibrations of its sensors and angles.

#include "userdialogs.h"

#include <QWidget>

class Commrt;
class LivePlotsWindow;

namespace Ui {
class ToolSettingPage;
}

namespace ParameterFile {
struct Problem;
}

class ToolSettingPage : public QWidget
{
    Q_OBJECT

public:
    ToolSettingPage(QWidget *parent, Commrt *link, quint8 language);
    ~ToolSettingPage() override;

    // Nothing on this page follows the parameter block.
    void updatePage();
    // The dialogs the page asks the user through; the toolkit's until replaced.
    void setDialogs(const UserDialogs &replacement) { dialogs = replacement; }

signals:
    // A parameter file is in gimbalParam; the container refreshes the pages and uploads it.
    void configurationLoaded();
    void noticeStatusChanged(QString str);

public slots:
    void onExportParameters();
    void onImprotParameters();
    void updateTelemetryInfo();
    void onCalibSensor();
    void onCalibAngle();
    // Opens the live plots in a window of their own, the same one each time.
    void onLivePlots();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // True with a gimbal connected; otherwise says so.
    bool gimbalConnected();
    // True when an import can go to the gimbal now; otherwise tells the user why not.
    bool gimbalReadyForImport();
    // Asks whether an existing file may be replaced by the export.
    bool confirmReplace(const QString &path);
    // Tells the user why a file was not written or read, and that nothing changed.
    void showFileProblem(const QString &title, const QString &consequence, const QString &path,
                         const ParameterFile::Problem &problem);

    Commrt *link;
    Ui::ToolSettingPage *form;
    LivePlotsWindow *livePlots = nullptr;
    UserDialogs dialogs = UserDialogs::toolkit();
};
