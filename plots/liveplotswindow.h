#pragma once

// The live plots window: the gimbal's attitude, gyro rates and RC inputs over the last 30 s,
// redrawn at the link's 20 Hz while the window is shown, with a pause, an autoscale switch and
// the recording of every telemetry reply to a CSV file. It takes each reply from the gimbal
// store the moment the link announces it, so a recording misses none. It opens centred over the
// main window the first time, and where the user left it after that.

#include "telemetryhistory.h"
#include "telemetryrecorder.h"
#include "windowplacement.h"

#include <QElapsedTimer>
#include <QMainWindow>

#include <array>
#include <functional>

class Commrt;
class PlotChart;
class QPushButton;

class LivePlotsWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kStatusEverySamples = 10;
    // The name its place is kept under (WindowPlacement).
    static constexpr char kPlacementName[] = "LivePlots";

    // Asks the user for the file to record to; empty when they cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;
    // Tells the user why a recording did not start or stopped.
    using Messenger = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    explicit LivePlotsWindow(Commrt *link, QWidget *parent = nullptr);
    ~LivePlotsWindow() override;

    // The toolkit's save dialog and message box until replaced.
    void setFileChooser(const FileChooser &chooser) { chooseFile = chooser; }
    void setMessenger(const Messenger &messenger) { tell = messenger; }

    bool isRecording() const { return recorder.isRecording(); }
    const TelemetryHistory &history() const { return kept; }
    PlotChart *chart(int index) const { return charts[index]; }
    // How often the charts were redrawn from new samples, for the benchmark.
    qint64 refreshCount() const { return refreshes; }

    // Placed before it is first shown.
    void setVisible(bool visible) override;

public slots:
    void takeTelemetry();
    void onPause();
    void onRecord();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void queueRefresh();
    void refreshCharts();
    void startRecording();
    void stopRecording();
    void showRecordingStatus();

    WindowPlacement placement{QLatin1String(kPlacementName)};
    bool placed = false;
    TelemetryHistory kept;
    TelemetryRecorder recorder;
    QString recordingPath;
    QElapsedTimer clock;
    bool paused = false;
    bool refreshQueued = false;
    qint64 refreshes = 0;
    qint64 shownRows = -1;
    int samplesSinceStatus = 0;

    std::array<PlotChart *, 3> charts{};
    QPushButton *pauseButton = nullptr;
    QPushButton *autoscaleButton = nullptr;
    QPushButton *recordButton = nullptr;
    FileChooser chooseFile;
    Messenger tell;
};
