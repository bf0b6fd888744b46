#pragma once

// Brings the real main window, connected to the simulated gimbal, into the states the user
// manual shows and saves each as a PNG: the basic settings page with the gimbal's values, the
// tools page with live telemetry, the sensor calibration's question, a refused parameter file,
// and firmware upgrades: one under way, the same finished, and one the boot loader gave up.
// Every wait is bounded; the first one that runs out ends the session with a message naming
// what did not happen.

#include <QPixmap>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class GimbalSim;
class QPixmap;
class QWidget;
class mainWidget;

class ShotDirector
{
public:
    // Pictures go to outputFolder; the window speaks language (0 English, 1 Chinese).
    ShotDirector(const QString &outputFolder, quint8 language);
    ~ShotDirector();
    ShotDirector(const ShotDirector &) = delete;
    ShotDirector &operator=(const ShotDirector &) = delete;

    // Takes every picture. False, with errorString() saying why, when a state was not reached.
    bool run();
    QString errorString() const { return error; }

private:
    bool connectToGimbal();
    bool shootBasicPage();
    bool shootToolsPage();
    bool shootCalibrationQuestion();
    bool shootRefusedImport();
    bool shootUpgrade();

    bool waitFor(const std::function<bool()> &condition, int timeoutMs, const QString &what);
    bool save(const QPixmap &picture, const char *name);
    // The window with a dialog drawn over its middle, as the user sees it.
    QPixmap windowWithDialog(QWidget *dialog);
    // The window's dialogs, answered here at once: a file dialog with the next file, a question
    // with Yes, a dialog or a message box pictured over the window and then closed.
    void answerDialogs();
    QPixmap pictureOfDialog(QWidget &dialog);
    // Presses Start Upgrade, whose question is answered Yes.
    bool startUpgrade();
    void showPage(int row);
    QString labelText(const char *name) const;

    QString folder;
    quint8 language;
    QString error;
    std::unique_ptr<GimbalSim> sim;
    // The window's program folder: the translations beside this tool, and a "sys.ini" of this
    // session's own.
    QTemporaryDir programFolder;
    std::unique_ptr<mainWidget> window;
    // The file the next file dialog is answered with, and the last dialog's picture.
    QString nextFile;
    int fileDialogs = 0;
    int questions = 0;
    QPixmap dialogShot;
};
