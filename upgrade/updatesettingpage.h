#pragma once

// The third page: the connected gimbal and its firmware, flashing a new image through the
// Romflash library while the user follows the run in a message box, and the installed
// software's version with the way to the updater.

#include <QWidget>

#include <functional>
#include <memory>

class Commrt;
struct DialogFolder;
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

    updatesettingpage(QWidget *parent, Commrt *link, quint8 language);
    ~updatesettingpage() override;

    // Refreshes what the page shows of the gimbal, its firmware and the installed software.
    void updatePage();

    // With no event from the library for this long, a run is taken as hung and cancelled.
    static int watchdogDefaultMs();
    void setWatchdogInterval(int ms);

    // Asks the user to confirm the upgrade: true to go on. The toolkit's question box until
    // replaced (a test answers at once).
    using Confirmation = std::function<bool(QWidget *parent, const QString &title, const QString &question)>;
    void setConfirmation(Confirmation ask) { confirm = std::move(ask); }
    // Where the firmware dialog opens; the working directory until the shell gives one.
    void setDialogFolder(const DialogFolder &folder);

signals:
    // The page has closed the link's port to hand the line to the flashing library.
    void displayCloseCOMPort();
    // A run has started the gimbal's new firmware: the link connects again, as the user would.
    void reconnectAfterUpgrade();

public slots:
    // The one button: starts an upgrade, or cancels the one under way.
    void startUpgrade();
    void openFirmwareFile();
    void updateSoftware();

protected:
    // Takes the library's progress events sent to the page.
    bool event(QEvent *e) override;

private:
    void showProgress(const QString &line);
    void showCancelled();
    void upgradeEnded();
    void newFirmwareStarted();
    // The question before a run: the file, its size and date, the firmware the gimbal runs.
    QString upgradeQuestion() const;
    void appendPlainText(const QString &text);
    void readPackageList();

    Commrt *link;
    Ui::updatesettingpage *form;
    UpgradeController *upgrade;
    QString firmwarePath;
    quint16 currentVersion = 0;
    bool progressShown = false;
    QString textBeforeProgress;
    QString helpBase;
    // The link reconnects after a run that started the new firmware; the next refresh with the
    // gimbal's parameters read shows its version in the message box.
    bool awaitingNewVersion = false;
    Confirmation confirm;
    std::unique_ptr<DialogFolder> dialogFolder;
};
