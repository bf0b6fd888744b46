#pragma once

// The third page: the connected gimbal and its firmware, flashing a new image through the
// Romflash library while the user follows the run in a message box, and the installed
// software's version with the way to the updater.

#include "softwarecentre.h"
#include "userdialogs.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

class Commrt;
class UpgradeController;

namespace Ui {
class updatesettingpage;
}

class updatesettingpage : public QWidget
{
    Q_OBJECT

public:
    // The product code of the LUM K-4R in the gimbal's replies.
    static constexpr quint8 kProductCode = 27;

    // The updater is looked for in the program's folder.
    updatesettingpage(QWidget *parent, Commrt *link, quint8 language,
                      const QString &programFolder = QCoreApplication::applicationDirPath());
    ~updatesettingpage() override;

    // Refreshes what the page shows of the gimbal, its firmware and the installed software.
    void updatePage();
    // The dialogs the page asks the user through; the toolkit's until replaced.
    void setDialogs(const UserDialogs &replacement) { dialogs = replacement; }
    // Whether the program may close now. While a run is under way the user is asked first:
    // closing stops the run and leaves the gimbal in its boot loader.
    bool mayClose();
    // The program closes without asking: a run under way is stopped as by a cancel.
    void stopForShutdown(const QString &reason);

    // With no event from the library for this long, a run is taken as hung and cancelled;
    // UpgradeRunTracker::watchdogDefaultMs() until set.
    void setWatchdogInterval(int ms);
    // The software centre that updates the program when no updater sits beside it; the desktop's
    // until replaced.
    void setSoftwareCentre(const SoftwareCentre &replacement) { softwareCentre = replacement; }
    // Where the parameters are backed up before an upgrade; the user's data folder until replaced.
    void setBackupFolder(const QString &folder) { backupFolder = folder; }

signals:
    // The page has closed the link's port to hand the line to the flashing library.
    void displayCloseCOMPort();
    // A run has started the gimbal's new firmware: the link connects again, as the user would.
    void reconnectAfterUpgrade();
    // The flashing library holds the line from the start of a run until its "Exit".
    void upgradeRunChanged(bool running);

public slots:
    // The one button: starts an upgrade, or cancels the one under way.
    void startUpgrade();
    void openFirmwareFile();
    void updateSoftware();

private:
    void showProgress(const QString &line);
    void showCancelled();
    void upgradeEnded();
    void newFirmwareStarted();
    // The link found the gimbal waiting in its boot loader instead of running its firmware.
    void showBootLoader(quint32 version);
    // Asks before a run, naming the file, its size and date and the firmware the gimbal runs:
    // true when the user says Yes.
    bool confirmUpgrade();
    void appendPlainText(const QString &text);
    void readPackageList();
    // Without an updater the program is updated with the system's packages: says so, and opens
    // the software centre's page of the program when there is a centre.
    void updateThroughPackages();
    // The device line and the firmware version while only the boot loader answers.
    void showDevice(quint32 loaderVersion);
    // Backs the connected gimbal's parameters up; false, having said why, when that fails.
    bool backUpParameters();

    Commrt *link;
    Ui::updatesettingpage *form;
    UserDialogs dialogs = UserDialogs::toolkit();
    SoftwareCentre softwareCentre = SoftwareCentre::desktop();
    UpgradeController *upgrade;
    QString firmwarePath;
    quint16 currentVersion = 0;
    bool progressShown = false;
    QString textBeforeProgress;
    QString helpBase;
    // Dates as the program's language writes them.
    QLocale dateLocale;
    QString programFolder;
    QString backupFolder;
    // The link reconnects after a run that started the new firmware; the next refresh with the
    // gimbal's parameters read shows its version in the message box.
    bool awaitingNewVersion = false;
};
