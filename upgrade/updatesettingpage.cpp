#include "updatesettingpage.h"

#include "ui_updatesettingpage.h"

#include "backupbeforechange.h"
#include "backupstore.h"
#include "commrt.h"
#include "filelocator.h"
#include "firmwarefile.h"
#include "firmwareversion.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "languagecode.h"
#include "packagelist.h"
#include "portnaming.h"
#include "shelllook.h"
#include "siblingfiles.h"
#include "upgradecontroller.h"
#include "upgrademessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextCursor>

updatesettingpage::updatesettingpage(QWidget *parent, Commrt *link, quint8 language,
                                     const QString &programFolder)
    : QWidget(parent)
    , link(link)
    , form(new Ui::updatesettingpage)
    , upgrade(new UpgradeController(this))
    , helpBase(HelpPane::helpBase(language))
    , dateLocale(language == LanguageChinese ? QLocale(QLocale::Chinese, QLocale::China)
                                             : QLocale(QLocale::English, QLocale::UnitedStates))
    , programFolder(programFolder)
    , backupFolder(BackupStore::defaultFolder())
{
    form->setupUi(this);
    form->pushButtonOpenFile->setStyleSheet(QLatin1String(ShellLook::commandButtonStyle()));
    form->pushButtonStartUpgrade->setStyleSheet(QLatin1String(ShellLook::commandButtonStyle()));
    HelpPane::setUp(form->webViewUpgrade, helpBase, QStringLiteral("info.html"));

    connect(form->pushButtonOpenFile, &QPushButton::clicked, this, &updatesettingpage::openFirmwareFile);
    connect(form->pushButtonStartUpgrade, &QPushButton::clicked, this, &updatesettingpage::startUpgrade);
    connect(form->labelSoftwareUpdateOnline, &ClickedLabel::clicked, this, &updatesettingpage::updateSoftware);
    form->labelSoftwareUpdateOnline->setCursor(Qt::PointingHandCursor);

    connect(upgrade, &UpgradeController::statusLine, form->textEdit, &QTextEdit::append);
    connect(upgrade, &UpgradeController::progressLine, this, &updatesettingpage::showProgress);
    connect(upgrade, &UpgradeController::cancelledAsHung, this, &updatesettingpage::showCancelled);
    connect(upgrade, &UpgradeController::runEnded, this, &updatesettingpage::upgradeEnded);
    connect(upgrade, &UpgradeController::newFirmwareStarted, this, &updatesettingpage::newFirmwareStarted);
    connect(link, &Commrt::bootLoaderFound, this, &updatesettingpage::showBootLoader, Qt::QueuedConnection);
    // A page first shown while a boot loader waits says so, as it does when one is found.
    if (const std::optional<quint32> loader = link->bootLoaderVersion())
        showBootLoader(*loader);
}

void updatesettingpage::setWatchdogInterval(int ms)
{
    upgrade->setWatchdogInterval(ms);
}

updatesettingpage::~updatesettingpage()
{
    // Waits for a run still under way, so that nothing reaches the page once it is gone.
    delete upgrade;
    delete form;
}

void updatesettingpage::updatePage()
{
    if (const std::optional<quint32> loader = link->bootLoaderVersion()) {
        showDevice(*loader);
        readPackageList();
        return;
    }
    currentVersion = gimbalTelemetry.firmwareVersion;
    if (link->gimbalProductCode() == kProductCode)
        form->labelDeviceId->setText(tr("LUM K-4R"));
    // Only a gimbal that answers has a version to show: until one has, the dashes stay, and
    // once it is gone the page keeps the last one it gave.
    if (link->isConnected())
        form->label_11->setText(FirmwareVersion::text(quint8(currentVersion)));
    readPackageList();
    if (awaitingNewVersion && link->parametersRead()) {
        awaitingNewVersion = false;
        form->textEdit->append(UpgradeMessages::newVersionLine(form->label_11->text()));
    }
}

void updatesettingpage::showDevice(quint32 loaderVersion)
{
    form->labelDeviceId->setText(tr("Boot loader %1").arg(loaderVersion));
    form->label_11->setText(tr("none"));
}

void updatesettingpage::showBootLoader(quint32 version)
{
    showDevice(version);
    if (upgrade->isRunning())
        return;
    // Left there by this program's last run, the gimbal may well hold its whole firmware still:
    // what that run said to do is said again.
    const UpgradeRunTracker &last = upgrade->lastRun();
    if (last.isOver() && last.waitsInBootLoader()) {
        form->textEdit->append(QStringLiteral("<h6><font color=#ff0000>%1</font></h6>")
                                   .arg(tr("The gimbal is waiting in its boot loader (version %1).").arg(version)));
        form->textEdit->append(UpgradeMessages::richLine(last.advice()));
        return;
    }
    form->textEdit->append(QStringLiteral("<h6><font color=#ff0000>%1</font></h6>")
                               .arg(tr("The gimbal is waiting in its boot loader (version %1): its firmware is missing "
                                       "or incomplete. Open its firmware file and press Start Upgrade.")
                                        .arg(version)));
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
    // Any name may be chosen, even of no file; startUpgrade() looks for the file.
    FileDialogRequest request;
    request.title = tr("Open Firmware");
    request.folder = QDir::currentPath();
    request.nameFilter = tr("Firmware File(*.syaf2)");
    const QString chosen = dialogs.chooseFile(this, request);
    if (!chosen.isEmpty())
        firmwarePath = chosen;
    appendPlainText(tr("Firmware File: ") + firmwarePath);
}

void updatesettingpage::startUpgrade()
{
    // A cancelled run's last progress events still rewrite its own progress line; a new run
    // starts a line of its own.
    if (upgrade->isRunning()) {
        upgrade->cancelByUser();
        showCancelled();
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
    // A name the library cannot open is refused while the link still has the line.
    if (!PortNaming::upgradeNameAcceptable(link->currentPortName())) {
        appendPlainText(tr("Port name error! Make sure you have select right port!"));
        return;
    }
    if (!confirmUpgrade()) {
        form->textEdit->append(UpgradeMessages::untouchedLine());
        return;
    }

    if (!backUpParameters())
        return;

    // The library opens the line itself. After a run that started the new firmware the link
    // connects again; otherwise the user does, from the tool bar.
    const bool inBootLoader = link->bootLoaderVersion().has_value();
    link->closePort();
    emit displayCloseCOMPort();
    if (upgrade->start(link->currentPortName(), firmwarePath, inBootLoader)
        == UpgradeController::StartOutcome::BadPortName) {
        appendPlainText(tr("Port name error! Make sure you have select right port!"));
        return;
    }
    form->pushButtonStartUpgrade->setText(tr("Cancel"));
    emit upgradeRunChanged(true);
}

bool updatesettingpage::backUpParameters()
{
    // Without a gimbal on the link (one already waiting in its boot loader) there are no
    // parameters to keep, and the upgrade must still be possible.
    if (!link->isConnected())
        return true;
    // Until the first read the store does not hold the gimbal's values; a backup of them would
    // be of nothing the gimbal has.
    if (!link->parametersRead()) {
        form->textEdit->append(QStringLiteral("<h6><font color=#ff0000>%1</font></h6>")
                                   .arg(tr("The gimbal's parameters are still being read, so they cannot be backed "
                                           "up yet: start the upgrade again in a moment.")));
        form->textEdit->append(UpgradeMessages::untouchedLine());
        return false;
    }
    const QString failure = BackupBeforeChange::take(backupFolder, QStringLiteral("the upgrade"));
    if (failure.isEmpty())
        return true;
    form->textEdit->append(QStringLiteral("<h6><font color=#ff0000>%1</font></h6>").arg(failure.toHtmlEscaped()));
    form->textEdit->append(UpgradeMessages::untouchedLine());
    return false;
}

bool updatesettingpage::confirmUpgrade()
{
    const QFileInfo file(firmwarePath);
    // In the program's language, whatever the system's is.
    const QString date = dateLocale.toString(file.lastModified(), QLocale::ShortFormat);
    QString question = tr("Flash the firmware file %1 (%2 bytes, %3) into the gimbal?")
                           .arg(QDir::toNativeSeparators(firmwarePath))
                           .arg(file.size())
                           .arg(date);
    question += QLatin1Char('\n');
    // The version comes with every reply, so it is known only while the gimbal answers.
    if (const std::optional<quint32> loader = link->bootLoaderVersion())
        question += tr("The gimbal waits in its boot loader (version %1): its firmware is missing or incomplete.")
                        .arg(*loader);
    else if (link->isConnected())
        question += tr("The gimbal runs firmware %1 now.").arg(FirmwareVersion::text(gimbalTelemetry.firmwareVersion));
    else
        question += tr("No gimbal answers on the link, so its firmware version is not known.");
    question += QLatin1Char('\n')
                + tr("Keep the gimbal connected and powered until \"Exit\" appears: an upgrade cut short leaves it "
                     "waiting in its boot loader.");

    MessageBoxRequest ask;
    ask.icon = QMessageBox::Question;
    ask.title = tr("Start Upgrade");
    ask.text = question;
    ask.buttons = QMessageBox::Yes | QMessageBox::No;
    ask.defaultButton = QMessageBox::No;
    return dialogs.showMessage(this, ask) == QMessageBox::Yes;
}

void updatesettingpage::stopForShutdown(const QString &reason)
{
    upgrade->stopForShutdown(reason);
}

bool updatesettingpage::mayClose()
{
    if (!upgrade->isRunning())
        return true;
    MessageBoxRequest ask;
    ask.icon = QMessageBox::Warning;
    ask.title = tr("Upgrade Under Way");
    ask.text = tr("A firmware upgrade is under way. Closing the program now stops it, and the gimbal is left "
                  "waiting in its boot loader until it is upgraded again.\nClose the program anyway?");
    ask.buttons = QMessageBox::Yes | QMessageBox::No;
    ask.defaultButton = QMessageBox::No;
    return dialogs.showMessage(this, ask) == QMessageBox::Yes;
}

void updatesettingpage::newFirmwareStarted()
{
    // The gimbal runs its new firmware: the link takes the line back, and the version the
    // gimbal then reports is shown.
    form->textEdit->append(UpgradeMessages::reconnectingLine());
    awaitingNewVersion = true;
    emit reconnectAfterUpgrade();
}

void updatesettingpage::showCancelled()
{
    form->pushButtonStartUpgrade->setText(tr("Start Upgrade"));
    // The cancelled run still has to close its port and file. Its status 1 gives the button
    // back, so that no new run is started on top of it.
    form->pushButtonStartUpgrade->setEnabled(false);
}

void updatesettingpage::upgradeEnded()
{
    form->pushButtonStartUpgrade->setText(tr("Start Upgrade"));
    form->pushButtonStartUpgrade->setEnabled(true);
    progressShown = false;
    emit upgradeRunChanged(false);
}

void updatesettingpage::showProgress(const QString &line)
{
    if (!progressShown) {
        textBeforeProgress = form->textEdit->toPlainText();
        progressShown = true;
    }
    // Rewritten in place at every block; the lines above it lose their colours.
    form->textEdit->setPlainText(textBeforeProgress + QLatin1Char('\n') + line);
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
    const QString problem = SiblingFiles::startDetached(SiblingFiles::updaterProgramPath(programFolder));
#ifdef Q_OS_WIN
    // The updater is optional: when it is missing or will not start, the click does nothing.
    (void)problem;
#else
    if (!problem.isEmpty())
        updateThroughPackages();
#endif
}

void updatesettingpage::updateThroughPackages()
{
    form->textEdit->append(UpgradeMessages::packageManagerLine());
    if (softwareCentre.isInstalled() && softwareCentre.open(SoftwareCentre::programPage()))
        form->textEdit->append(UpgradeMessages::softwareCentreOpenedLine());
    else
        form->textEdit->append(UpgradeMessages::noSoftwareCentreLine());
}
