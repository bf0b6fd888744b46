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
// What a failed run leaves the gimbal with, by how far it got.
inline const QString kNotChanged = QStringLiteral("The gimbal's firmware has not been changed. Check the connection "
                                                  "and the file, then start the upgrade again.");
inline const QString kPartlyWritten = QStringLiteral("The new firmware is only partly written and the gimbal waits in "
                                                     "its boot loader. Start the upgrade again; if the gimbal does "
                                                     "not answer, power it off and on first.");
inline const QString kWrittenNotStarted = QStringLiteral("The new firmware is written but the gimbal has not started "
                                                         "it. Power it off and on; if it does not start, upgrade "
                                                         "again.");
inline const QString kStartUnconfirmed =
    QStringLiteral("Firmware written; the gimbal did not confirm that it started — power it off and on");

// The device word that the simulated loader expects a file to carry, "LK4R".
inline const QByteArray kHeaderWord = QByteArray::fromHex("4c4b3452");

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
