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

    // Nothing to reload: the page shows no parameters, and its readings follow telemetryChanged().
    void updatePage() {}
    // The dialogs the page asks the user through; the toolkit's until replaced.
    void setDialogs(const UserDialogs &replacement) { dialogs = replacement; }
    // Where the automatic backups go; the user's data folder until replaced.
    void setBackupFolder(const QString &folder) { backupFolder = folder; }

signals:
    // A parameter file is in gimbalParam; the container refreshes the pages and uploads it.
    void configurationLoaded();
    void noticeStatusChanged(QString str);

public slots:
    void onExportParameters();
    void onImprotParameters();
    // Lists the automatic backups and applies the one the user picks, as an import does.
    void onRestoreBackup();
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
    // Shows what the file would change and, once the user applies it, backs the current values
    // up and stores the file's; the container then uploads them.
    void applyParameterFile(const QString &path, const QString &title);
    // Writes the current parameter block as a backup; false, having told the user, when it
    // cannot be written.
    bool backUpCurrentParameters(const QString &title);
    void tell(const QString &title, const QString &text, const QString &consequence);
    // Asks whether an existing file may be replaced by the export.
    bool confirmReplace(const QString &path);
    // Tells the user why a file was not written or read, and that nothing changed.
    void showFileProblem(const QString &title, const QString &consequence, const QString &path,
                         const ParameterFile::Problem &problem);

    Commrt *link;
    Ui::ToolSettingPage *form;
    QString backupFolder;
    LivePlotsWindow *livePlots = nullptr;
    UserDialogs dialogs = UserDialogs::toolkit();
};
