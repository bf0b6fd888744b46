#include "updatesettingpage.h"

#include "ui_updatesettingpage.h"

#include "commrt.h"
#include "filelocator.h"
#include "firmwarefile.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "packagelist.h"
#include "portnaming.h"
#include "romflashlib.h"
#include "romflashlimits.h"
#include "shelllook.h"
#include "siblingfiles.h"
#include "systemsettings.h"
#include "upgrademessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTextCursor>
#include <QTimer>

namespace {
// Beyond the longest step, the room the page leaves a run before it gives up on it.
constexpr int kWatchdogMarginMs = 5000;
}  // namespace

updatesettingpage::updatesettingpage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , link(link)
    , form(new Ui::updatesettingpage)
    , upgradeLib(nullptr)
    , helpBase(HelpPane::helpBase(language))
    , watchdog(new QTimer(this))
{
    form->setupUi(this);
    form->pushButtonOpenFile->setStyleSheet(QLatin1String(ShellLook::commandButtonStyle()));
    form->pushButtonStartUpgrade->setStyleSheet(QLatin1String(ShellLook::commandButtonStyle()));
    HelpPane::setUp(form->webViewUpgrade, helpBase, QStringLiteral("info.html"));

    connect(form->pushButtonOpenFile, &QPushButton::clicked, this, &updatesettingpage::openFirmwareFile);
    connect(form->pushButtonStartUpgrade, &QPushButton::clicked, this, &updatesettingpage::startUpgrade);
    connect(form->labelSoftwareUpdateOnline, &ClickedLabel::clicked, this, &updatesettingpage::updateSoftware);
    form->labelSoftwareUpdateOnline->setCursor(Qt::PointingHandCursor);

    watchdog->setSingleShot(true);
    watchdog->setInterval(watchdogDefaultMs());
    connect(watchdog, &QTimer::timeout, this, &updatesettingpage::onWatchdog);

    upgradeLib = RomflashLib::createClass();

    confirm = [](QWidget *parent, const QString &title, const QString &question) {
        QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
}

int updatesettingpage::watchdogDefaultMs()
{
    return int(romflash::kLongestStepTimeoutMs) + kWatchdogMarginMs;
}

void updatesettingpage::setWatchdogInterval(int ms)
{
    watchdog->setInterval(ms);
}

updatesettingpage::~updatesettingpage()
{
    // Waits for a run still under way, so that nothing is posted to the page once it is gone.
    RomflashLib::destroyClass(upgradeLib);
    delete form;
}

void updatesettingpage::updatePage()
{
    currentVersion = gimbalTelemetry.firmwareVersion;
    if (link->gimbalProductCode() == kProductCode)
        form->labelDeviceId->setText(tr("LUM K-4R"));
    form->label_11->setText(QString::number(currentVersion / 10.0, 'f', 2));
    readPackageList();
    if (awaitingNewVersion && link->parametersRead()) {
        awaitingNewVersion = false;
        form->textEdit->append(UpgradeMessages::newVersionLine(form->label_11->text()));
    }
}

void updatesettingpage::readPackageList()
{
    const std::optional<QString> version =
        PackageList::installedVersion(FileLocator().inWorkingFolder(QLatin1String(PackageList::kFileName)));
    if (version)
        form->labelSoftwareVersion->setText(*version);
}

void updatesettingpage::openFirmwareFile()
{
    // The file mode stays the toolkit's default, so a name that does not exist may be typed in;
    // startUpgrade() looks for the file.
    QFileDialog dialog(this, tr("Open Firmware"), SystemSettings().folder(QDir::currentPath()),
                       tr("Firmware File(*.syaf2)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        firmwarePath = dialog.selectedFiles().constFirst();
        SystemSettings().setFolderOf(firmwarePath);
    }
    appendPlainText(tr("Firmware File: ") + firmwarePath);
}

void updatesettingpage::startUpgrade()
{
    // A cancelled run's last progress events still rewrite its own progress line; a new run
    // starts a line of its own.
    if (upgrading) {
        cancelledByUser = true;
        cancelUpgrade();
        return;
    }

    progressShown = false;
    form->textEdit->clear();
    // A file the loader would refuse is refused here, before the link gives up the line and
    // the gimbal is switched to its boot loader.
    const FirmwareFile::Problem problem = FirmwareFile::check(firmwarePath);
    if (problem.kind == FirmwareFile::Problem::Missing) {
        appendPlainText(tr("Firmware not exist!"));
        return;
    }
    if (!problem.isNone()) {
        form->textEdit->append(UpgradeMessages::firmwareRefusedLine(problem, QDir::toNativeSeparators(firmwarePath)));
        form->textEdit->append(UpgradeMessages::untouchedLine());
        return;
    }
    if (!confirm(this, tr("Start Upgrade"), upgradeQuestion())) {
        form->textEdit->append(UpgradeMessages::untouchedLine());
        return;
    }

    // The library opens the line itself. The link stays closed afterwards; the user connects
    // again from the tool bar.
    link->closePort();
    emit displayCloseCOMPort();
    // No run is under way here: the button is disabled from a cancel until the run has ended,
    // so neither call is refused.
    upgradeLib->init(this);

    const QString portName = link->currentPortName();
    if (!PortNaming::upgradeNameAcceptable(portName)) {
        appendPlainText(tr("Port name error! Make sure you have select right port!"));
        return;
    }
    upgradePortName = portName;
#ifdef Q_OS_WIN
    upgradeLib->start(PortNaming::windowsPortNumber(portName), firmwarePath);
#else
    upgradeLib->start(portName, firmwarePath);
#endif
    upgrading = true;
    reached = UpgradeMessages::Reached::NothingErased;
    portOpened = false;
    cancelledByUser = false;
    runFailed = false;
    downloadDone = false;
    watchdog->start();
    form->pushButtonStartUpgrade->setText(tr("Cancel"));
}

QString updatesettingpage::upgradeQuestion() const
{
    const QFileInfo file(firmwarePath);
    const QString date = QLocale().toString(file.lastModified(), QLocale::ShortFormat);
    QString question = tr("Flash the firmware file %1 (%2 bytes, %3) into the gimbal?")
                           .arg(QDir::toNativeSeparators(firmwarePath))
                           .arg(file.size())
                           .arg(date);
    question += QLatin1Char('\n');
    // The version comes with every reply, so it is known only while the gimbal answers.
    if (link->isConnected())
        question += tr("The gimbal runs firmware %1 now.").arg(QString::number(gimbalTelemetry.firmwareVersion / 10.0, 'f', 2));
    else
        question += tr("No gimbal answers on the link, so its firmware version is not known.");
    question += QLatin1Char('\n')
                + tr("Keep the gimbal connected and powered until \"Exit\" appears: an upgrade cut short leaves it "
                     "waiting in its boot loader.");
    return question;
}

void updatesettingpage::cancelUpgrade()
{
    watchdog->stop();
    upgradeLib->stop();
    upgrading = false;
    form->pushButtonStartUpgrade->setText(tr("Start Upgrade"));
    // The cancelled run still has to close its port and file. Its status 1 gives the button
    // back, so that no new run is started on top of it.
    form->pushButtonStartUpgrade->setEnabled(false);
}

// The library ends every run by itself; this is for a run that has hung all the same.
void updatesettingpage::onWatchdog()
{
    if (!upgrading)
        return;
    form->textEdit->append(UpgradeMessages::watchdogLine((watchdog->interval() + 999) / 1000));
    form->textEdit->append(UpgradeMessages::adviceLine(reached));
    cancelUpgrade();
}

bool updatesettingpage::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::kEventType)
        return QWidget::event(e);
    showUpgradeStatus(*static_cast<UpgradeEvent *>(e));
    return true;
}

void updatesettingpage::showUpgradeStatus(const UpgradeEvent &upgrade)
{
    if (upgrading)
        watchdog->start();
    if (upgrade.status == UpgradeEraseBegins)
        reached = UpgradeMessages::Reached::Erasing;
    else if (upgrade.status == UpgradeAppHeadWritten)
        reached = UpgradeMessages::Reached::Written;
    if (upgrade.status == UpgradeProgress) {
        showProgress(upgrade.progress);
        return;
    }
#ifdef Q_OS_WIN
    const QString port = QStringLiteral("COM%1").arg(upgrade.portNumber);
#else
    const QString port = upgradePortName;
#endif
    // A port that opened and then failed was lost during the run, not refused.
    const QString line = upgrade.status == UpgradePortOpenFailed && portOpened
                             ? UpgradeMessages::portLostLine(port)
                             : UpgradeMessages::statusLine(upgrade.status, port);
    if (!line.isEmpty())
        form->textEdit->append(line);
    portOpened = portOpened || upgrade.status == UpgradePortOpened;
    if (upgrade.status == UpgradeWrongDevice)
        form->textEdit->append(UpgradeMessages::wrongDeviceLine());
    if (UpgradeMessages::endsInFailure(upgrade.status))
        form->textEdit->append(UpgradeMessages::adviceLine(reached));
    runFailed = runFailed || UpgradeMessages::endsInFailure(upgrade.status)
                || upgrade.status == UpgradeAppStartUnconfirmed;
    downloadDone = downloadDone || upgrade.status == UpgradeDownloadDone;

    if (upgrade.status == UpgradeEnded)
        endRun();
}

void updatesettingpage::endRun()
{
    watchdog->stop();
    form->pushButtonStartUpgrade->setText(tr("Start Upgrade"));
    form->pushButtonStartUpgrade->setEnabled(true);
    progressShown = false;
    upgrading = false;
    // After the run's last event, so that no late progress line rewrites these.
    if (cancelledByUser) {
        cancelledByUser = false;
        insertBeforeLastLine(UpgradeMessages::cancelledLine());
        insertBeforeLastLine(UpgradeMessages::adviceLine(reached));
        return;
    }
    if (downloadDone && !runFailed) {
        // The gimbal runs its new firmware: the link takes the line back, and the version the
        // gimbal then reports is shown.
        form->textEdit->append(UpgradeMessages::reconnectingLine());
        awaitingNewVersion = true;
        emit reconnectAfterUpgrade();
    }
}

void updatesettingpage::insertBeforeLastLine(const QString &richText)
{
    // Above "Exit", which ends every run's lines.
    QTextCursor cursor(form->textEdit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.insertHtml(richText);
}

void updatesettingpage::showProgress(qint32 percent)
{
    if (!progressShown) {
        textBeforeProgress = form->textEdit->toPlainText();
        progressShown = true;
    }
    // Rewritten in place at every block; the lines above it lose their colours.
    form->textEdit->setPlainText(textBeforeProgress + QLatin1Char('\n') + UpgradeMessages::progressLine(percent));
    form->textEdit->moveCursor(QTextCursor::End);
}

void updatesettingpage::appendPlainText(const QString &text)
{
    QTextCursor cursor(form->textEdit->document());
    cursor.movePosition(QTextCursor::End);
    if (!form->textEdit->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(text);
    form->textEdit->setTextCursor(cursor);
}

void updatesettingpage::updateSoftware()
{
    // The updater is optional: when it is missing or will not start, the click does nothing.
    (void)SiblingFiles::startDetached(SiblingFiles::updaterProgramPath(QCoreApplication::applicationDirPath()));
}
