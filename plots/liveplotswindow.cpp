#include "liveplotswindow.h"

#include "commrt.h"
#include "plotchart.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

constexpr int kDefaultWidthPx = 900;
constexpr int kDefaultHeightPx = 720;

// Fixed ranges that hold what the gimbal reports in normal use; autoscale narrows them.
constexpr PlotChart::Scale kAttitudeScale{-180.0, 180.0, 4.0};
constexpr PlotChart::Scale kRateScale{-500.0, 500.0, 4.0};
constexpr PlotChart::Scale kRcScale{-128.0, 128.0, 20.0};

QString askForRecordingFile(QWidget *parent)
{
    const QString suggested = QDir::home().filePath(
        QStringLiteral("telemetry-%1.csv").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QString path = QFileDialog::getSaveFileName(parent, LivePlotsWindow::tr("Record Telemetry"), suggested,
                                                LivePlotsWindow::tr("CSV files (*.csv)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".csv");
    return path;
}

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

} // namespace

LivePlotsWindow::LivePlotsWindow(Commrt *link, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , chooseFile(askForRecordingFile)
    , tell(showWarning)
{
    setObjectName(QStringLiteral("livePlotsWindow"));
    setWindowTitle(tr("Live Plots"));
    resize(kDefaultWidthPx, kDefaultHeightPx);
    clock.start();

    using Curve = PlotChart::Curve;
    charts[0] = new PlotChart(tr("Attitude"), tr("Angle (degree)"),
                              {Curve{tr("Roll"), [](const TelemetrySample &s) { return double(s.roll); }},
                               Curve{tr("Tilt"), [](const TelemetrySample &s) { return double(s.tilt); }},
                               Curve{tr("Pan"), [](const TelemetrySample &s) { return double(s.pan); }}},
                              kAttitudeScale);
    charts[1] = new PlotChart(tr("Gyroscope"), tr("Rate (degree/s)"),
                              {Curve{tr("X"), [](const TelemetrySample &s) { return double(s.gyro[0]); }},
                               Curve{tr("Y"), [](const TelemetrySample &s) { return double(s.gyro[1]); }},
                               Curve{tr("Z"), [](const TelemetrySample &s) { return double(s.gyro[2]); }}},
                              kRateScale);
    charts[2] = new PlotChart(tr("RC Inputs"), tr("Position"),
                              {Curve{tr("Tilt"), [](const TelemetrySample &s) { return double(s.rcTilt); }},
                               Curve{tr("Mode"), [](const TelemetrySample &s) { return double(s.rcMode); }},
                               Curve{tr("Pan"), [](const TelemetrySample &s) { return double(s.rcPan); }}},
                              kRcScale);
    charts[0]->setObjectName(QStringLiteral("chartAttitude"));
    charts[1]->setObjectName(QStringLiteral("chartGyro"));
    charts[2]->setObjectName(QStringLiteral("chartRc"));

    pauseButton = new QPushButton(tr("Pause"));
    pauseButton->setObjectName(QStringLiteral("pushButtonPause"));
    autoscaleButton = new QPushButton(tr("Autoscale"));
    autoscaleButton->setObjectName(QStringLiteral("pushButtonAutoscale"));
    autoscaleButton->setCheckable(true);
    autoscaleButton->setChecked(true);
    recordButton = new QPushButton(tr("Record…"));
    recordButton->setObjectName(QStringLiteral("pushButtonRecord"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pauseButton);
    buttons->addWidget(autoscaleButton);
    buttons->addStretch(1);
    buttons->addWidget(recordButton);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(buttons);
    for (PlotChart *chart : charts)
        layout->addWidget(chart, 1);
    setCentralWidget(central);
    statusBar()->setSizeGripEnabled(true);

    connect(pauseButton, &QPushButton::clicked, this, &LivePlotsWindow::onPause);
    connect(recordButton, &QPushButton::clicked, this, &LivePlotsWindow::onRecord);
    connect(autoscaleButton, &QPushButton::toggled, this, [this](bool on) {
        for (PlotChart *chart : charts)
            chart->setAutoscale(on);
        queueRefresh();
    });
    // Direct: the link announces each reply in this thread right after storing it, so the
    // store still holds that reply's values when they are taken.
    connect(link, &Commrt::telemetryChanged, this, &LivePlotsWindow::takeTelemetry, Qt::DirectConnection);
}

LivePlotsWindow::~LivePlotsWindow()
{
    recorder.stop();
    // Still open when the program ends: kept as it stands.
    if (isVisible())
        placement.keep(*this);
}

void LivePlotsWindow::setVisible(bool visible)
{
    if (visible && !placed) {
        placed = true;
        const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
        placement.place(*this, over ? over->frameGeometry() : QRect());
    }
    QMainWindow::setVisible(visible);
}

void LivePlotsWindow::takeTelemetry()
{
    const TelemetrySample sample = TelemetrySample::fromStore(gimbalTelemetry, clock.elapsed());
    kept.append(sample);
    queueRefresh();
    if (!recorder.isRecording())
        return;
    if (!recorder.write(sample)) {
        const qint64 rows = recorder.rows();
        stopRecording();
        tell(this, tr("Record Telemetry"),
             tr("The recording stopped: cannot write %1: %2. The %3 rows recorded before stay in the file.")
                 .arg(QDir::toNativeSeparators(recordingPath), recorder.errorString())
                 .arg(rows));
        return;
    }
    // The count is shown twice a second: a status bar redrawn at every reply costs more than
    // the recording itself.
    if (++samplesSinceStatus >= kStatusEverySamples)
        showRecordingStatus();
}

void LivePlotsWindow::queueRefresh()
{
    // The charts are redrawn when the gimbal has said something new, in the same turn of the
    // event loop, rather than on a clock of their own that would wake the program once more
    // between two replies. Replies read together are drawn once. Nothing is drawn while the
    // window is away; the history and a recording go on.
    if (refreshQueued || paused || !isVisible())
        return;
    refreshQueued = true;
    QMetaObject::invokeMethod(this, &LivePlotsWindow::refreshCharts, Qt::QueuedConnection);
}

void LivePlotsWindow::refreshCharts()
{
    refreshQueued = false;
    if (paused || !isVisible())
        return;
    for (PlotChart *chart : charts)
        chart->showHistory(kept);
    ++refreshes;
}

void LivePlotsWindow::onPause()
{
    paused = !paused;
    pauseButton->setText(paused ? tr("Resume") : tr("Pause"));
    queueRefresh();
}

void LivePlotsWindow::onRecord()
{
    if (recorder.isRecording())
        stopRecording();
    else
        startRecording();
}

void LivePlotsWindow::startRecording()
{
    const QString path = chooseFile(this);
    if (path.isEmpty())
        return;
    // Unbuffered: every row is in the file once written, and a failed one can be cut off.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        tell(this, tr("Record Telemetry"),
             tr("Cannot record to %1: %2.").arg(QDir::toNativeSeparators(path), file->errorString()));
        return;
    }
    recordingPath = path;
    if (!recorder.start(std::move(file), clock.elapsed())) {
        tell(this, tr("Record Telemetry"),
             tr("Cannot record to %1: %2.").arg(QDir::toNativeSeparators(path), recorder.errorString()));
        return;
    }
    recordButton->setText(tr("Stop Recording"));
    showRecordingStatus();
}

void LivePlotsWindow::stopRecording()
{
    const qint64 rows = recorder.rows();
    recorder.stop();
    recordButton->setText(tr("Record…"));
    shownRows = -1;
    statusBar()->showMessage(tr("Recorded %1 rows to %2").arg(rows).arg(QDir::toNativeSeparators(recordingPath)));
}

void LivePlotsWindow::showRecordingStatus()
{
    samplesSinceStatus = 0;
    shownRows = recorder.rows();
    statusBar()->showMessage(tr("Recording to %1: %2 rows").arg(QDir::toNativeSeparators(recordingPath)).arg(shownRows));
}

void LivePlotsWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    queueRefresh();
}

void LivePlotsWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    placement.keep(*this);
}

void LivePlotsWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window ends a recording: the button that stops it goes with the window.
    if (recorder.isRecording())
        stopRecording();
    QMainWindow::closeEvent(event);
}
