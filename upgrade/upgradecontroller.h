#pragma once

// One firmware upgrade after another through the Romflash library, without widgets: starts a run
// on a port as the port list names it, cancels it, gives up on a run that goes silent, and turns
// the library's events into the lines the user reads. The upgrade page shows them; a flasher
// without windows can print them.

#include "upgrademessages.h"

#include <QObject>
#include <QString>

class QTimer;
class RomflashLib;
class UpgradeEvent;

class UpgradeController : public QObject
{
    Q_OBJECT

public:
    enum class StartOutcome {
        Started,
        BadPortName,  // the library cannot be handed this port
    };

    // Owns one library object from here to its destruction, which waits for a run still going,
    // so that nothing is posted to the controller once it is gone.
    explicit UpgradeController(QObject *parent = nullptr);
    ~UpgradeController() override;

    static bool firmwareFileExists(const QString &path);

    // With no event from the library for this long, a run is taken as hung and cancelled: longer
    // than any step of a run may go without one.
    static int watchdogDefaultMs();
    void setWatchdogInterval(int ms);

    // Makes this controller the receiver of the library's events, then starts a run when the
    // port's name is one the library takes. The line must already be free.
    StartOutcome start(const QString &portName, const QString &firmwarePath);
    // Asks the run to stop; its status 1 still arrives and ends it.
    void cancel();
    // The user's cancel: as cancel(), and the run's end says what it leaves the gimbal with.
    void cancelByUser();
    // From start() to the run's end or its cancelling.
    bool isRunning() const { return running; }

    // What one event of the library means to the user; events sent to another receiver are
    // handed on here.
    void take(const UpgradeEvent &upgrade);

signals:
    // A line for the message box, rich text.
    void statusLine(const QString &line);
    // The progress line, plain text, which replaces the previous one.
    void progressLine(const QString &line);
    // The run went silent for too long and has been cancelled; its status 1 is still to come.
    void cancelledAsHung();
    // The run has closed its port and file: status 1.
    void runEnded();
    // After runEnded(): the run wrote the image and started it, so the gimbal runs its new
    // firmware.
    void newFirmwareStarted();

protected:
    bool event(QEvent *e) override;

private:
    void onWatchdog();
    QString portShown(const UpgradeEvent &upgrade) const;

    RomflashLib *lib;
    bool running = false;
    // The port of the latest run as the port list shows it; the library's events name a port by
    // number only, and only on Windows.
    QString portName;
    // Restarted at every event of the run; see watchdogDefaultMs().
    QTimer *watchdog;
    // How far the run got, and whether its port opened, for what its ending means for the gimbal.
    UpgradeMessages::Reached reached = UpgradeMessages::Reached::NothingErased;
    bool portOpened = false;
    bool cancelledByUser = false;
    bool failed = false;
    bool downloadDone = false;
};
