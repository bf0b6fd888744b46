#include "mainwidget.h"

#include "basicsettingpage.h"
#include "commrt.h"
#include "contentwidget.h"
#include "documentopener.h"
#include "filelocator.h"
#include "languagecode.h"
#include "linkframe.h"
#include "logcategories.h"
#include "portdescription.h"
#include "portidentity.h"
#include "portpreselection.h"
#include "shelllook.h"
#include "siblingfiles.h"
#include "startup.h"
#include "statuswidget.h"
#include "titlewidget.h"
#include "toolwidget.h"
#include "windowshape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <cstring>
#include <utility>

#include <iterator>

namespace {

const char *const kTranslationFiles[] = {
    "/language/LUMK4R_en.qm",
    "/language/LUMK4R_zh.qm",
};

// The toolkit's own Chinese texts, from the translations it ships.
const char *const kToolkitTranslations[] = {
    "qtbase_zh_CN",
    "qtserialport_zh_CN",
};

} // namespace

mainWidget::mainWidget(QWidget *parent)
    : mainWidget(QCoreApplication::applicationDirPath(), PortSources::systemPorts,
                 std::make_unique<PortWatch>(PortSources::extraPaths()), parent)
{
}

mainWidget::mainWidget(const QString &programFolder, PortSource ports, QWidget *parent)
    : mainWidget(programFolder, std::move(ports), nullptr, parent)
{
}

mainWidget::mainWidget(const QString &programFolder, PortSource ports, std::unique_ptr<PortWatch> watch,
                       QWidget *parent)
    : QWidget(parent)
    , programFolder(programFolder)
    , settings(programFolder)
    , portWatch(std::move(watch))
{
    installTranslator();

    setFixedSize(kWidthPx, kHeightPx);
    setWindowFlags(Qt::FramelessWindowHint);
    picName = QLatin1String(kFramePicture);

    title = new titleWidget(this);
    connectTitleBar();

    tool = new toolWidget(this);
    tool->setFocus();

    status = new statusWidget(this);
    status->setPalette(ShellLook::windowTextPalette(Qt::white));

    commrt = new Commrt(std::move(ports));
    content = new contentWidget(this, commrt, langCode, programFolder);

    qRegisterMetaType<StringList>("StringList");
    connectLink();
    commrt->start(QThread::InheritPriority);
    // The system's ports are listed once the window is on the screen (see paintEvent): asking
    // the system takes longer than drawing the window. Until then the link holds the saved
    // port, so that a window closed at once still keeps it.
    commrt->setPortName(settings.port());

    layOutPieces();
    connectPages();
}

void mainWidget::connectTitleBar()
{
    connect(title, &titleWidget::showMin, this, &mainWidget::showMin);
    connect(title, &titleWidget::showMenu, this, &mainWidget::showLanguage);
    connect(title, &titleWidget::showFeedback, this, &mainWidget::showFeedback);
    connect(title, &titleWidget::showHelp, this, &mainWidget::showHelp);
}

void mainWidget::connectLink()
{
    // The link's thread emits some of these, so every connection with the link is queued.
    connect(tool, &toolWidget::askCommrtThreadUpdateDevices, commrt, &Commrt::refreshDevices, Qt::QueuedConnection);
    connect(commrt, &Commrt::updatePortNames, this, &mainWidget::showPorts, Qt::QueuedConnection);
    if (portWatch)
        connect(portWatch.get(), &PortWatch::changed, commrt, &Commrt::refreshDevices);
    connect(tool, &toolWidget::noticeStatus, status, qOverload<QString>(&statusWidget::statusTextChanged));
    connect(tool, &toolWidget::serialConnect, commrt, &Commrt::connectCom, Qt::QueuedConnection);
    connect(tool, &toolWidget::serialDisconnect, commrt, &Commrt::disconnectCom, Qt::QueuedConnection);
    connect(tool, &toolWidget::portChosen, commrt, &Commrt::portNameChanged, Qt::QueuedConnection);
    connect(commrt, &Commrt::statusChangedText, status, qOverload<quint16>(&statusWidget::statusTextChanged),
            Qt::QueuedConnection);
    connect(commrt, &Commrt::statusChangedOnPort, status,
            qOverload<quint16, const QString &>(&statusWidget::statusTextChanged), Qt::QueuedConnection);
    connect(commrt, &Commrt::gimbalStateChanged, status, &statusWidget::rightStateTextChanged,
            Qt::QueuedConnection);
    connect(commrt, &Commrt::portOpenFailed, status, qOverload<QString>(&statusWidget::statusTextChanged),
            Qt::QueuedConnection);
    connect(tool, &toolWidget::writeFlash, this, &mainWidget::onWriteFlash);
    connect(tool, &toolWidget::runGimbal, this, &mainWidget::onRunGimbal);
    connect(tool, &toolWidget::stopGimbal, this, &mainWidget::onStopGimbal);
}

void mainWidget::layOutPieces()
{
    auto *layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(tool);
    layout->addWidget(content);
    layout->addWidget(status);
    content->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
}

void mainWidget::connectPages()
{
    connect(commrt, &Commrt::parametersChanged, content, &contentWidget::updateAllPages, Qt::QueuedConnection);
    connect(tool->pageList(), &QListWidget::currentItemChanged, content, &contentWidget::changePage);
    connect(content, &contentWidget::changeListWidgetSignal, this, &mainWidget::changeListWidget);
    connect(content, &contentWidget::noticeStatusChanged, status,
            qOverload<QString>(&statusWidget::statusTextChanged));
    connect(content, &contentWidget::displayCloseCOMPort, tool, &toolWidget::onDisplayCloseCOMPort);
    connect(content, &contentWidget::displayCloseCOMPort, status, &statusWidget::onDisplayCloseCOMPort);
    connect(content, &contentWidget::reconnectAfterUpgrade, tool, &toolWidget::reconnect);
    connect(content, &contentWidget::upgradeRunChanged, tool, &toolWidget::setLineLent);
}

mainWidget::~mainWidget()
{
    // A window closed before it was drawn keeps the port it would have shown.
    if (!listed)
        fillPortSelector();
    settings.setPort(commrt->currentPortName());
    commrt->stop();
    // No event loop runs after the window is gone, so the link goes now, once its thread has
    // ended, and after the pages that hold it.
    commrt->wait();
    delete content;
    delete commrt;
}

void mainWidget::setDialogs(const UserDialogs &replacement)
{
    dialogs = replacement;
    content->setDialogs(replacement);
}

void mainWidget::installTranslator()
{
    langCode = settings.language();
    auto *translator = new QTranslator(qApp);
    if (langCode < std::size(kTranslationFiles))
        (void)translator->load(FileLocator(programFolder, QDir::currentPath())
                                   .besideProgram(QLatin1String(kTranslationFiles[langCode])));
    QCoreApplication::installTranslator(translator);
    if (langCode == LanguageChinese)
        installToolkitTranslations();
}

void mainWidget::installToolkitTranslations()
{
    // The toolkit's own texts (file dialogs, message box buttons, the serial port's reasons)
    // come from its translations, where the system keeps them.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : kToolkitTranslations) {
        auto *toolkit = new QTranslator(qApp);
        if (toolkit->load(QLatin1String(name), folder))
            QCoreApplication::installTranslator(toolkit);
        else
            delete toolkit;
    }
}

void mainWidget::fillPortSelector()
{
    listed = true;
    const StringList names = commrt->availablePortNames();
    tool->showPorts(describePorts(names));

    // A name saved by an older version (a /dev/serial/by-id link, the device's own path) still
    // selects its device, under the name the list gives it now.
    const int index = PortPreselection::savedPortIndex(names, settings.port(), PortPreselection::platformRules(),
                                                       &PortIdentity::deviceKey);
    if (index >= 0) {
        tool->portSelector()->setCurrentIndex(index);
        commrt->setPortName(names.at(index));
    } else {
        // The saved port is not there: the link takes the selector's own choice now rather than
        // when its notice arrives, which a window closed at once would not see.
        commrt->setPortName(tool->selectedPortName());
    }
}

void mainWidget::showPorts(const QStringList &names)
{
    tool->showPorts(describePorts(names));
}

void mainWidget::installRoundedMask()
{
    setMask(WindowShape::rounded(size(), kCornerRadiusPx));
    maskSize = size();
}

void mainWidget::keepFramePicture()
{
    const QRect covered = content->geometry();
    if (!framePicture.isNull() && framePictureName == picName
        && (framePictureGap.isEmpty() || framePictureGap == covered))
        return;
    framePictureName = picName;
    framePictureGap = QRect();
    QImageReader reader(picName);
    const QSize whole = reader.size();
    if (!content->isVisible() || !content->autoFillBackground() || covered.x() != 0
        || covered.width() != whole.width() || covered.y() < 0 || covered.bottom() >= whole.height()) {
        framePicture = QPixmap::fromImage(reader.read());
        return;
    }
    framePictureGap = covered;
    // The window's own frame comes with those rows drawn apart too, a quarter of the picture.
    if (picName == QLatin1String(kFramePicture)) {
        QImage edges{QLatin1String(kFrameEdgesPicture)};
        if (edges.size() == QSize(whole.width(), whole.height() - covered.height())) {
            framePicture = QPixmap::fromImage(std::move(edges));
            return;
        }
    }
    const QImage picture = reader.read();
    QImage kept(picture.width(), picture.height() - covered.height(), picture.format());
    const qsizetype rowBytes = picture.bytesPerLine();
    for (int y = 0; y < kept.height(); ++y) {
        const int from = y < covered.y() ? y : y + covered.height();
        std::memcpy(kept.scanLine(y), picture.constScanLine(from), size_t(rowBytes));
    }
    framePicture = QPixmap::fromImage(std::move(kept));
}

void mainWidget::paintEvent(QPaintEvent *event)
{
    if (!portListAsked) {
        portListAsked = true;
        QTimer::singleShot(0, this, &mainWidget::fillPortSelector);
    }
    // The window's size is fixed, so its rounded mask is made once.
    if (maskSize != size())
        installRoundedMask();
    keepFramePicture();

    // Every change of a see-through child repaints the window behind it, 20 times a second
    // while the gimbal's readings move: only that part of the picture is drawn.
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    const QRect outline(0, 0, width(), height());
    QBrush picture(framePicture);
    if (framePictureGap.isEmpty()) {
        painter.setBrush(picture);
        painter.drawRoundedRect(outline, kCornerRadiusPx, kCornerRadiusPx, Qt::AbsoluteSize);
        return;
    }
    // Above the pages the kept rows are where they were in the picture; below, a gap lower.
    const QRect above(0, 0, width(), framePictureGap.y());
    const QRect below(0, framePictureGap.bottom() + 1, width(), height() - framePictureGap.bottom() - 1);
    painter.setClipRegion(event->region() & above);
    painter.setBrush(picture);
    painter.drawRoundedRect(outline, kCornerRadiusPx, kCornerRadiusPx, Qt::AbsoluteSize);
    picture.setTransform(QTransform::fromTranslate(0, framePictureGap.height()));
    painter.setClipRegion(event->region() & below);
    painter.setBrush(picture);
    painter.drawRoundedRect(outline, kCornerRadiusPx, kCornerRadiusPx, Qt::AbsoluteSize);
}

void mainWidget::showHelp()
{
    const QString manual = SiblingFiles::manualPath(programFolder, langCode);
    if (manual.isEmpty())
        return;
    if (!QFileInfo::exists(manual)) {
        status->statusTextChanged(tr("The manual %1 is not installed.").arg(manual));
        return;
    }
    DocumentOpener::open(manual, this, [this, manual] {
        MessageBoxRequest problem;
        problem.icon = QMessageBox::Warning;
        problem.title = tr("Help");
        problem.text = tr("The manual could not be opened: no program on this computer opens PDF files.");
        problem.informativeText = tr("The manual is %1. Install a PDF viewer, or open it with one.")
                                      .arg(QDir::toNativeSeparators(manual));
        dialogs.showMessage(this, problem);
    });
}

void mainWidget::showMin()
{
    showMinimized();
}

void mainWidget::showLanguage()
{
    auto *menu = new QMenu(this);
    QAction *english = menu->addAction(tr("English"));
    QAction *chinese = menu->addAction(tr("Chinese"));
    english->setCheckable(true);
    chinese->setCheckable(true);
    english->setChecked(langCode == LanguageEnglish);
    chinese->setChecked(langCode == LanguageChinese);
    connect(english, &QAction::triggered, this, &mainWidget::langChangeToEn);
    connect(chinese, &QAction::triggered, this, &mainWidget::langChangeToZh);
    dialogs.runMenu(*menu, mapToGlobal(QPoint(kLanguageMenuX, kLanguageMenuY)));
    menu->deleteLater();
}

void mainWidget::closeForShutdown(const QString &reason)
{
    if (shuttingDown)
        return;
    shuttingDown = true;
    qCInfo(lcLink).noquote() << reason << "- the program closes";
    content->stopForShutdown(reason);
    // Kept now as well: a session that ends may not wait for the window to be destroyed.
    settings.setPort(commrt->currentPortName());
    QApplication::quit();
}

void mainWidget::closeEvent(QCloseEvent *event)
{
    if (shuttingDown || content->mayClose())
        event->accept();
    else
        event->ignore();
}

void mainWidget::showFeedback()
{
    // Its window opens over this one, until the user puts it elsewhere.
    const QString problem = SiblingFiles::startDetached(SiblingFiles::feedbackProgramPath(programFolder),
                                                        SiblingFiles::centreOverArguments(frameGeometry()));
    if (!problem.isEmpty())
        status->statusTextChanged(problem);
}

void mainWidget::setPicName(QString name)
{
    picName = name;
    update();
}

void mainWidget::langChangeToEn()
{
    settings.setLanguage(LanguageEnglish);
    showRestartNotice(tr("<font color = 'black'>Please restart the application!</font>"), LanguageEnglish);
}

void mainWidget::langChangeToZh()
{
    settings.setLanguage(LanguageChinese);
    showRestartNotice(QString::fromUtf8("<font color = 'red'>请重启应用程序!</font>"), LanguageChinese);
}

void mainWidget::showRestartNotice(const QString &text, quint8 chosen)
{
    MessageBoxRequest notice;
    notice.icon = QMessageBox::Information;
    notice.title = tr("Info");
    notice.text = text;
    // The language in force chosen again: a restart would change nothing.
    if (chosen != langCode) {
        notice.buttons = QMessageBox::Ok | QMessageBox::Yes;
        notice.defaultButton = QMessageBox::Ok;
        notice.buttonTexts = {{QMessageBox::Yes, tr("Restart Now")}};
    }
    if (dialogs.showMessage(nullptr, notice) == QMessageBox::Yes)
        restart();
}

void mainWidget::restartProgram()
{
    // An upgrade under way may keep the window open; then nothing restarts.
    if (!close())
        return;
    Startup::restartWhenEnded();
    QApplication::quit();
}

void mainWidget::bringToFront()
{
    qCInfo(lcLink) << "another start of the program asked for the window";
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool mainWidget::gimbalConnected()
{
    // A command pressed without a gimbal is not kept for later: it would run, unasked, on the
    // next connection.
    if (commrt->isConnected())
        return true;
    status->statusTextChanged(tr("Not connected"));
    return false;
}

void mainWidget::onWriteFlash()
{
    if (!gimbalConnected())
        return;
    BasicSettingPage *basic = content->basicSettings();
    // "Parameters Saved OK" must mean the values on the page: limits that cannot hold are not
    // saved, and edits not yet sent go to the gimbal before the save.
    const QString problem = basic->limitsProblem();
    if (!problem.isEmpty()) {
        status->statusTextChanged(problem);
        return;
    }
    if (basic->takePendingEdits())
        commrt->uploadThenCommand(CommandSaveToFlash);
    else
        commrt->setGimbalCommand(CommandSaveToFlash);
    status->statusTextChanged(tr("Write flash now..."));
}

void mainWidget::onRunGimbal()
{
    if (gimbalConnected())
        commrt->setGimbalCommand(CommandRun);
}

void mainWidget::onStopGimbal()
{
    if (gimbalConnected())
        commrt->setGimbalCommand(CommandStop);
}

void mainWidget::changeListWidget(int index)
{
    tool->pageList()->setCurrentRow(index);
}
