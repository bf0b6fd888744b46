#pragma once

// What the upgrade page's tests share: a program folder and a data folder of their own, the
// window built in it with the simulated gimbal's port listed, the page's controls as the user
// finds them, firmware files, and the message box's lines as the user sees them.
// A test class derives from UpgradePageFixture; its initTestCase, init and cleanup run for it.

#include "dialoganswers.h"
#include "gimbalsim.h"
#include "mainwidget.h"
#include "testprogramfolder.h"
#include "updatesettingpage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>
#include <memory>

inline constexpr int kGimbalTimeoutMs = 5000;
inline constexpr int kRunTimeoutMs = 20000;

inline const QString kDeviceDashes(22, QLatin1Char('-'));
inline const QString kVersionDashes(17, QLatin1Char('-'));
inline const QString kBlack = QStringLiteral("#000000");
inline const QString kRed = QStringLiteral("#ff0000");
// What a failed run leaves the gimbal with, by how far it got, and what the user does next.
inline const QString kStillRunsIt = QStringLiteral("The gimbal's firmware has not been changed and the gimbal still "
                                                   "runs it: connect again to use it as before, or start the upgrade "
                                                   "again.");
inline const QString kWaitsWithItsFirmware = QStringLiteral("The gimbal's firmware has not been changed, but the "
                                                            "gimbal now waits in its boot loader, so connecting finds "
                                                            "only the boot loader. Switch the gimbal off and on to "
                                                            "start its firmware, then connect again.");
inline const QString kStillNoFirmware = QStringLiteral("The gimbal still has no whole firmware and waits in its boot "
                                                       "loader. Start the upgrade again with the firmware made for "
                                                       "it; if the boot loader does not answer, switch the gimbal off "
                                                       "and on first.");
inline const QString kPartlyWritten = QStringLiteral("The old firmware is erased and the new one only partly written: "
                                                     "the gimbal waits in its boot loader and works again only once it "
                                                     "is upgraded. Start the upgrade again; if the boot loader does not "
                                                     "answer, switch the gimbal off and on first.");
inline const QString kWrittenNotStarted = QStringLiteral("The new firmware is written but the gimbal has not started "
                                                         "it. Switch the gimbal off and on to start it, then connect "
                                                         "again; if it does not start, upgrade again.");
// What a fault asks of the user besides; %1 stands for the port as the port list names it.
inline const QString kCheckThePort = QStringLiteral("Check that %1 is the gimbal's port, that the gimbal's cable is "
                                                    "plugged in and that no other program uses the port.");
inline const QString kCheckTheCable =
    QStringLiteral("Check that the gimbal is powered and that the cable and the USB adapter between the computer "
                   "and the gimbal are plugged in.");
inline const QString kNoLoaderAnswered = QStringLiteral("No boot loader answered on %1. Check that the gimbal is "
                                                        "powered and its cable plugged in; if it still does not "
                                                        "answer, start the upgrade again and switch the gimbal off and "
                                                        "on while the upgrade waits for it.");
inline const QString kOtherDevice = QStringLiteral("The boot loader refused this image: the file may be for another "
                                                   "device. Choose the firmware made for the LUM K-4R.");
inline const QString kOtherLoader = QStringLiteral("The gimbal's boot loader is not of the version this program "
                                                   "flashes through, so this program cannot upgrade it.");
// The LUM K-4R's boot loader takes images of up to 240 KiB; %1 stands for the image's bytes.
inline const QString kTooLarge = QStringLiteral("The image has %1 bytes; the gimbal takes images of at most 245760 "
                                                "bytes. Choose the firmware file made for the LUM K-4R.");
inline const QString kStartUnconfirmed =
    QStringLiteral("Firmware written; the gimbal did not confirm that it started — power it off and on");

// The device word that the simulated loader expects a file to carry, "LK4R".
inline const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();

// A firmware file of `fileBytes`: the header word, then image data drawn from `seed`.
QByteArray firmwareImage(int fileBytes, quint32 seed = 1);

bool writeFile(const QString &path, const QByteArray &contents);

std::function<bool(const QJsonObject &)> traceEvent(const char *name);

// The message box's lines and the colour of each, as the user sees them.
struct MessageLines {
    QStringList texts;
    QStringList colours;
    QList<int> headingLevels;  // 0 for a plain line
};

MessageLines messageLines(const QTextEdit *box);

class UpgradePageFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // Builds the window in the test's program folder with these ports listed and `selected`
    // preselected through "sys.ini".
    void makeWindow(const QStringList &ports, const QString &selected = QString());
    // Starts the simulator, connects the window to it and shows the upgrade page.
    void connectToSimulator(GimbalSim &sim, const QStringList &arguments = {});
    void showUpgradePage();
    // Chooses this file in the page's file dialog; a null path cancels the dialog.
    void chooseFirmware(const QString &path);
    // Writes `contents` into the simulator's folder and chooses it on the page.
    QString chooseFirmware(GimbalSim &sim, const QByteArray &contents);
    QByteArray flashed(const GimbalSim &sim) const;

    // Presses Start Upgrade to start a run; the question before it is answered with `answer`.
    void startUpgrade(QMessageBox::StandardButton answer = QMessageBox::Yes);

    updatesettingpage *page() const { return window->findChild<updatesettingpage *>(); }
    QTextEdit *messageBox() const { return page()->findChild<QTextEdit *>("textEdit"); }
    QPushButton *upgradeButton() const { return page()->findChild<QPushButton *>("pushButtonStartUpgrade"); }
    QString pageLabel(const char *name) const { return page()->findChild<QLabel *>(name)->text(); }
    QString statusText() const { return window->findChild<QLabel *>("statusLabel")->text(); }
    QPushButton *connectButton() const { return window->findChild<QPushButton *>("connectButton"); }
    bool exitShown() const { return messageLines(messageBox()).texts.contains("Exit"); }

    std::unique_ptr<TestProgramFolder> folder;
    DialogAnswers answers;
    std::unique_ptr<mainWidget> window;
    // The user's data folder for this run, with the backups in it.
    QTemporaryDir dataHome;
};
