#include "toolsettingpage.h"

#include "backupbeforechange.h"
#include "backupstore.h"
#include "calibwarningdialog.h"
#include "firmwareversion.h"
#include "commrt.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "importpreviewdialog.h"
#include "linkframe.h"
#include "liveplotswindow.h"
#include "logcategories.h"
#include "parameterchanges.h"
#include "parameterfile.h"
#include "restorebackupdialog.h"
#include "shelllook.h"
#include "ui_toolsettingpage.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const char kHelpDocument[] = "tools.html";
constexpr int kTelemetryDecimals = 1;
// A file with many keys at fault (one of another program, an old version's) names this many.
constexpr qsizetype kFaultsShown = 3;

// The pages' group box look with a rounder title that sits on the frame without margins.
const char kGroupBoxStyle[] =
    "QGroupBox {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #EEEEEE,"
    " stop: 1 #FFFFFF); border: 1px solid gray; border-radius: 4px; margin-top: 1ex;}"
    "QGroupBox::title {subcontrol-origin: margin; subcontrol-position: top center;"
    " padding: 1px 5px; border-radius: 3px; color: white;"
    " background-color: qlineargradient(spread:reflect, x1:0.507, y1:0, x2:0.507, y2:0.772,"
    " stop:0.208955 rgba(74, 74, 74, 255), stop:0.78607 rgba(36, 36, 36, 255));}";

QString telemetryText(double value)
{
    // A still gimbal's noise around zero would otherwise flicker between "0.0" and "-0.0".
    const QString text = QString::number(value, 'f', kTelemetryDecimals);
    return text == QLatin1String("-0.0") ? QStringLiteral("0.0") : text;
}

// Setting the same text again would still lay it out anew, 20 times a second.
void showText(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

double magnitude(const float (&axes)[3])
{
    return std::sqrt(double(axes[0]) * axes[0] + double(axes[1]) * axes[1] + double(axes[2]) * axes[2]);
}

// The parameter file dialog of either direction. It has no parent, so that it stands on its own
// above the frameless main window.
FileDialogRequest parameterFileRequest(const QString &title, bool save)
{
    FileDialogRequest request;
    request.title = title;
    request.nameFilter = ToolSettingPage::tr("ConfigFile(*.conf)");
    request.save = save;
    return request;
}

// A parameter as the basic page and the import preview name it, with its key beside it for
// whoever mends the file; one that no page shows is named by its key alone.
QString parameterText(const ParameterFile::Fault &fault)
{
    const QString name = ParameterChanges::name(fault.row);
    if (name == fault.key)
        return name;
    //: A parameter in a refused file: its name on the basic settings page, then its key in the file.
    return ToolSettingPage::tr("%1 (%2)").arg(name, fault.key);
}

QString faultText(const ParameterFile::Fault &fault)
{
    using Fault = ParameterFile::Fault;
    const QString parameter = parameterText(fault);
    switch (fault.kind) {
    case Fault::Missing:
        return ToolSettingPage::tr("%1 is missing").arg(parameter);
    case Fault::NotAnInteger:
        return ToolSettingPage::tr("the value \"%1\" of %2 is not an integer").arg(fault.value, parameter);
    case Fault::OutOfRange:
        return ToolSettingPage::tr("the value %1 of %2 lies outside %3 to %4")
            .arg(fault.value, parameter)
            .arg(fault.lowest)
            .arg(fault.highest);
    }
    return QString();
}

// The first keys at fault, and how many more there are.
QString faultsText(const QList<ParameterFile::Fault> &faults)
{
    QStringList shown;
    for (qsizetype i = 0; i < faults.size() && i < kFaultsShown; ++i)
        shown.append(faultText(faults[i]));
    QString text = shown.join(ToolSettingPage::tr("; "));
    if (faults.size() > kFaultsShown)
        text += ToolSettingPage::tr(" (and %1 more keys at fault)").arg(faults.size() - kFaultsShown);
    return text;
}

} // namespace

ToolSettingPage::ToolSettingPage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , link(link)
    , form(new Ui::ToolSettingPage)
    , backupFolder(BackupStore::defaultFolder())
{
    form->setupUi(this);

    HelpPane::setUp(form->webView, HelpPane::helpBase(language), QString::fromLatin1(kHelpDocument));

    // Through groupBoxSensor the look reaches the acceleration and attitude boxes as well.
    for (QWidget *box : {form->groupBoxConfig, form->groupBoxSensor, form->groupBoxGyro})
        box->setStyleSheet(QString::fromLatin1(kGroupBoxStyle));
    for (QWidget *button : {form->pushButtonExportParameters, form->pushButtonImportParameters,
                            form->pushButtonRestoreBackup, form->pushButtonCalibSensor,
                            form->pushButtonCalibAngle, form->pushButtonLivePlots})
        button->setStyleSheet(QString::fromLatin1(ShellLook::commandButtonStyle()));

    connect(form->pushButtonExportParameters, &QPushButton::clicked, this, &ToolSettingPage::onExportParameters);
    connect(form->pushButtonImportParameters, &QPushButton::clicked, this, &ToolSettingPage::onImprotParameters);
    connect(form->pushButtonRestoreBackup, &QPushButton::clicked, this, &ToolSettingPage::onRestoreBackup);
    connect(form->pushButtonCalibSensor, &QPushButton::clicked, this, &ToolSettingPage::onCalibSensor);
    connect(form->pushButtonCalibAngle, &QPushButton::clicked, this, &ToolSettingPage::onCalibAngle);
    connect(form->pushButtonLivePlots, &QPushButton::clicked, this, &ToolSettingPage::onLivePlots);
}

ToolSettingPage::~ToolSettingPage()
{
    delete form;
}

void ToolSettingPage::onExportParameters()
{
    const QString chosen = dialogs.chooseFile(nullptr, parameterFileRequest(tr("Save Config File"), true));
    if (chosen.isEmpty())
        return;
    const QString path = ParameterFile::exportFileName(chosen);
    // The dialog asked about the name the user typed; a backup already under the name the file
    // gets is not replaced without asking.
    if (path != chosen && QFileInfo(path).isFile() && !confirmReplace(path))
        return;
    // Only this thread writes the block, so reading it needs no lock.
    const ParameterFile::Problem problem = ParameterFile::write(path, ParameterFile::takeFrom(gimbalParam));
    // A user who believes a backup exists must not be wrong about it.
    if (!problem.isNone()) {
        qCWarning(lcParameters).noquote() << "export to" << path << "failed:" << problem.reason;
        showFileProblem(tr("Export Parameters"), tr("The parameters were not saved."), path, problem);
        return;
    }
    qCInfo(lcParameters).noquote() << "parameters exported to" << path;
    // The dialog may have added ".conf": the user learns the name the file has.
    emit noticeStatusChanged(tr("Parameters exported to %1").arg(QDir::toNativeSeparators(path)));
}

bool ToolSettingPage::confirmReplace(const QString &path)
{
    MessageBoxRequest question;
    question.icon = QMessageBox::Question;
    question.title = tr("Export Parameters");
    question.text = tr("The file %1 already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(path));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    return dialogs.showMessage(this, question) == QMessageBox::Yes;
}

bool ToolSettingPage::gimbalReadyForImport()
{
    // An import goes to the gimbal at once. Without one it would sit in the store until the
    // next connection reads the gimbal's own values over it; before that first read it would
    // race with it.
    QString why;
    if (!link->isConnected())
        why = tr("No gimbal is connected. An imported file is sent to the gimbal at once: connect the gimbal, "
                 "then import the file.");
    else if (!link->parametersRead())
        why = tr("The gimbal's parameters are still being read: import the file again in a moment.");
    if (why.isEmpty())
        return true;
    MessageBoxRequest notice;
    notice.icon = QMessageBox::Warning;
    notice.title = tr("Import Parameters");
    notice.text = why;
    notice.informativeText = tr("Nothing was imported: the parameters are unchanged.");
    dialogs.showMessage(this, notice);
    return false;
}

void ToolSettingPage::onImprotParameters()
{
    if (!gimbalReadyForImport())
        return;
    const QString path = dialogs.chooseFile(nullptr, parameterFileRequest(tr("Open Config File"), false));
    if (path.isEmpty())
        return;
    applyParameterFile(path, tr("Import Parameters"));
}

void ToolSettingPage::onRestoreBackup()
{
    // A restore is an import: it goes to the gimbal at once.
    if (!gimbalReadyForImport())
        return;
    const BackupStore store(backupFolder);
    const QList<BackupStore::Entry> backups = store.list();
    if (backups.isEmpty()) {
        tell(tr("Restore Backup"), tr("There is no backup in %1 yet.").arg(QDir::toNativeSeparators(store.folder())),
             tr("The gimbal's parameters are backed up before every import and every firmware upgrade."));
        return;
    }
    const ParameterFile::Values current = ParameterFile::takeFrom(gimbalParam);
    QList<RestoreBackupDialog::Row> rows;
    for (const BackupStore::Entry &backup : backups) {
        ParameterFile::Values values;
        const bool readable = ParameterFile::read(backup.path, values).isNone();
        rows.append({backup.path, backup.taken, FirmwareVersion::text(backup.firmwareVersion),
                     readable ? ParameterChanges::summary(ParameterChanges::between(current, values))
                              : tr("Cannot be read")});
    }
    RestoreBackupDialog list(this, rows);
    if (dialogs.runDialog(list) != QDialog::Accepted || list.chosenPath().isEmpty())
        return;
    applyParameterFile(list.chosenPath(), tr("Restore Backup"));
}

void ToolSettingPage::applyParameterFile(const QString &path, const QString &title)
{
    ParameterFile::Values values;
    const ParameterFile::Problem problem = ParameterFile::read(path, values);
    // Whatever is wrong with the file, the gimbal keeps its settings: nothing is stored or uploaded.
    if (!problem.isNone()) {
        qCWarning(lcParameters).noquote() << "import of" << path << "refused: problem" << int(problem.kind)
                                          << problem.key << problem.value << problem.reason;
        showFileProblem(title, tr("Nothing was imported: the parameters are unchanged."), path, problem);
        return;
    }
    // Only this thread writes the block, so reading it needs no lock.
    ImportPreviewDialog preview(this, path, ParameterChanges::between(ParameterFile::takeFrom(gimbalParam), values));
    if (dialogs.runDialog(preview) != QDialog::Accepted)
        return;
    // The gimbal may have gone while the user chose the file or looked at the changes.
    if (!gimbalReadyForImport())
        return;
    if (!backUpCurrentParameters(title))
        return;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        ParameterFile::storeInto(values, gimbalParam);
    }
    qCInfo(lcParameters).noquote() << "parameters imported from" << path;
    emit configurationLoaded();
}

bool ToolSettingPage::backUpCurrentParameters(const QString &title)
{
    const QString failure = BackupBeforeChange::take(backupFolder);
    if (failure.isEmpty())
        return true;
    // Without the backup the user could not go back, so nothing changes.
    tell(title, failure, tr("Nothing was imported: the parameters are unchanged."));
    return false;
}

void ToolSettingPage::tell(const QString &title, const QString &text, const QString &consequence)
{
    MessageBoxRequest notice;
    notice.icon = QMessageBox::Warning;
    notice.title = title;
    notice.text = text;
    notice.informativeText = consequence;
    dialogs.showMessage(this, notice);
}

void ToolSettingPage::showFileProblem(const QString &title, const QString &consequence, const QString &path,
                                      const ParameterFile::Problem &problem)
{
    using Problem = ParameterFile::Problem;
    const QString file = QDir::toNativeSeparators(path);
    QString text;
    switch (problem.kind) {
    case Problem::None:
        return;
    case Problem::CannotWrite:
        text = tr("Cannot write the file %1: %2.")
                   .arg(file, problem.reason.isEmpty() ? tr("it could not be saved") : problem.reason);
        break;
    case Problem::CannotRead:
        text = tr("Cannot read the file %1: %2.")
                   .arg(file, problem.reason.isEmpty() ? tr("it could not be opened") : problem.reason);
        break;
    case Problem::NotIni:
        text = tr("The file %1 is not a parameter file: it is not in INI format.").arg(file);
        break;
    case Problem::NoParameters:
        text = tr("The file %1 holds none of the gimbal's parameters.").arg(file);
        break;
    case Problem::Missing:
    case Problem::NotAnInteger:
    case Problem::OutOfRange:
        text = tr("In the file %1, %2.").arg(file, faultsText(problem.faults));
        break;
    }
    MessageBoxRequest notice;
    notice.icon = QMessageBox::Warning;
    notice.title = title;
    notice.text = text;
    notice.informativeText = consequence;
    dialogs.showMessage(this, notice);
}

void ToolSettingPage::updateTelemetryInfo()
{
    // An announcement queued before the link closed or lost the gimbal changes nothing.
    if (!link->isConnected())
        return;
    // Behind another page of the window nobody sees the readings; showing the page brings them.
    if (isHidden() && window()->isVisible())
        return;
    const GimbalTelemetry &t = gimbalTelemetry;
    showText(form->lineEditGyroX, telemetryText(t.gyro[0]));
    showText(form->lineEditGyroY, telemetryText(t.gyro[1]));
    showText(form->lineEditGyroZ, telemetryText(t.gyro[2]));
    showText(form->lineEditGyroMod, telemetryText(magnitude(t.gyro)));
    showText(form->lineEditAccX, telemetryText(t.accel[0]));
    showText(form->lineEditAccY, telemetryText(t.accel[1]));
    showText(form->lineEditAccZ, telemetryText(t.accel[2]));
    showText(form->lineEditAccMod, telemetryText(magnitude(t.accel)));
    showText(form->lineEditPitch, telemetryText(t.pitch));
    showText(form->lineEditRoll, telemetryText(t.roll));
    showText(form->lineEditHeading, telemetryText(t.heading));
}

void ToolSettingPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The readings change 20 times a second. They paint every pixel of their own (a border
    // and the base colour), so they are repainted alone, without the gradient group boxes and
    // the page behind them. Set here, after the style sheet has polished them, since polishing
    // takes the attribute away.
    for (QLineEdit *reading : {form->lineEditGyroX, form->lineEditGyroY, form->lineEditGyroZ, form->lineEditGyroMod,
                               form->lineEditAccX, form->lineEditAccY, form->lineEditAccZ, form->lineEditAccMod,
                               form->lineEditPitch, form->lineEditRoll, form->lineEditHeading})
        reading->setAttribute(Qt::WA_OpaquePaintEvent);
    updateTelemetryInfo();
}

bool ToolSettingPage::gimbalConnected()
{
    if (link->isConnected())
        return true;
    emit noticeStatusChanged(tr("Not connected"));
    return false;
}

void ToolSettingPage::onCalibSensor()
{
    // Without a gimbal there is nothing to ask about; one lost while the question was open is
    // not told to calibrate either.
    if (!gimbalConnected())
        return;
    CalibWarningDialog warning;
    if (dialogs.runDialog(warning) != QDialog::Accepted || !gimbalConnected())
        return;
    link->setGimbalCommand(CommandCalibrateSensors);
    emit noticeStatusChanged(tr("Calibrate Sensor Now..."));
}

void ToolSettingPage::onLivePlots()
{
    // A window of its own beside the fixed main window; it goes with the page.
    if (!livePlots)
        livePlots = new LivePlotsWindow(link, this);
    livePlots->show();
    livePlots->raise();
    livePlots->activateWindow();
}

void ToolSettingPage::onCalibAngle()
{
    if (!gimbalConnected())
        return;
    link->setGimbalCommand(CommandCalibrateAngles);
    emit noticeStatusChanged(tr("Calibrate Gimbal Angles Now..."));
}
