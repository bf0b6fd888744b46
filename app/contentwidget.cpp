#include "contentwidget.h"

#include "accesskeys.h"
#include "basicsettingpage.h"
#include "commrt.h"
#include "shelllook.h"
#include "systemsettings.h"
#include "toolsettingpage.h"
#include "updatesettingpage.h"
#include "userdialogs.h"

#include <QDebug>
#include <QImage>
#include <QPixmap>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The page background changes only from top to bottom: the picture is a strip of it, which
// tiles the page. Opaque, so that tiling it copies pixels without blending them.
QPixmap pageBackground()
{
    return QPixmap::fromImage(QImage(QStringLiteral("://images/bg.png")).convertToFormat(QImage::Format_RGB32));
}

} // namespace

contentWidget::contentWidget(QWidget *parent, Commrt *link, quint8 language, const QString &programFolder)
    : QWidget(parent)
    , link(link)
    , language(language)
    , programFolder(programFolder)
{
    QPalette background;
    background.setBrush(QPalette::All, backgroundRole(), QBrush(pageBackground()));
    setPalette(background);
    setAutoFillBackground(true);

    applyStyleSheet();

    // Each page is built where it stays: a page moved under another parent has every one of
    // its widgets take the style sheet again. The basic page is the one the window opens on;
    // the others are built the first time they are shown, so that the window opens sooner and
    // holds only the pages the user has looked at.
    pageStack = new QStackedWidget(this);
    basicPage = new BasicSettingPage(pageStack, link, language);
    pageStack->addWidget(basicPage);
    // Every file dialog opens where the user chose a file last, kept in sys.ini.
    const SystemSettings settings(programFolder);
    lastFolder = DialogFolder{
        [settings](const QString &fallback) { return settings.folder(fallback); },
        [settings](const QString &chosenFile) { settings.setFolderOf(chosenFile); },
    };
    setDialogs(UserDialogs::toolkit());

    auto *row = new QHBoxLayout;
    row->addWidget(pageStack, 1);
    auto *column = new QVBoxLayout;
    column->addLayout(row, 0);
    setLayout(column);

    AccessKeys::give(basicPage);
    addPageShortcuts();

    connect(basicPage, &BasicSettingPage::noticeStatusChanged, this, &contentWidget::noticeStatusChanged);
    connect(link, &Commrt::telemetryChanged, basicPage, &BasicSettingPage::updateTelemetryInfo,
            Qt::QueuedConnection);
}

QWidget *contentWidget::page(int index)
{
    switch (index) {
    case kToolsPage:
        return tools();
    case kUpgradePage:
        return upgrade();
    default:
        return basicPage;
    }
}

ToolSettingPage *contentWidget::tools()
{
    if (toolsPage)
        return toolsPage;
    toolsPage = new ToolSettingPage(pageStack, link, language);
    toolsPage->setDialogs(pageDialogs);
    pageStack->addWidget(toolsPage);
    AccessKeys::give(toolsPage);
    connect(toolsPage, &ToolSettingPage::configurationLoaded, this, &contentWidget::configurationLoaded);
    connect(toolsPage, &ToolSettingPage::noticeStatusChanged, this, &contentWidget::noticeStatusChanged);
    connect(link, &Commrt::telemetryChanged, toolsPage, &ToolSettingPage::updateTelemetryInfo,
            Qt::QueuedConnection);
    return toolsPage;
}

updatesettingpage *contentWidget::upgrade()
{
    if (updatePage)
        return updatePage;
    updatePage = new updatesettingpage(pageStack, link, language, programFolder);
    updatePage->setDialogs(pageDialogs);
    pageStack->addWidget(updatePage);
    AccessKeys::give(updatePage);
    connect(updatePage, &updatesettingpage::displayCloseCOMPort, this, &contentWidget::displayCloseCOMPort);
    connect(updatePage, &updatesettingpage::reconnectAfterUpgrade, this, &contentWidget::reconnectAfterUpgrade);
    connect(updatePage, &updatesettingpage::upgradeRunChanged, this, &contentWidget::upgradeRunChanged);
    return updatePage;
}

void contentWidget::addPageShortcuts()
{
    // Ctrl+1, Ctrl+2 and Ctrl+3 choose the pages in the page list's order, as a click on their
    // icons does.
    for (int page = 0; page < kPageCount; ++page) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)), this);
        shortcut->setObjectName(QStringLiteral("pageShortcut%1").arg(page + 1));
        connect(shortcut, &QShortcut::activated, this, [this, page] { emit changeListWidgetSignal(page); });
    }
}

bool contentWidget::mayClose()
{
    // No upgrade can be under way on a page never shown.
    return !updatePage || updatePage->mayClose();
}

void contentWidget::stopForShutdown(const QString &reason)
{
    if (updatePage)
        updatePage->stopForShutdown(reason);
}

void contentWidget::applyStyleSheet()
{
    QString problem;
    const QString sheet = ShellLook::pageStyleSheet(&problem);
    if (!problem.isEmpty()) {
        // The pages are built all the same, in the toolkit's own look. The first line is the one
        // the program has always written, whatever the sheet's name; the second says which.
        qDebug("open app.qss no!");
        qWarning().noquote() << "the page style sheet" << QLatin1String(ShellLook::kPageStyleSheetPath)
                             << "did not open:" << problem << "- the pages keep the toolkit's look";
        return;
    }
    setStyleSheet(sheet);
}

int contentWidget::currentPage() const
{
    const QWidget *shown = pageStack->currentWidget();
    if (toolsPage && shown == toolsPage)
        return kToolsPage;
    if (updatePage && shown == updatePage)
        return kUpgradePage;
    return kBasicPage;
}

void contentWidget::setDialogs(const UserDialogs &dialogs)
{
    pageDialogs = dialogs.openingIn(lastFolder);
    if (toolsPage)
        toolsPage->setDialogs(pageDialogs);
    if (updatePage)
        updatePage->setDialogs(pageDialogs);
}

void contentWidget::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    QListWidgetItem *item = current ? current : previous;
    if (!item)
        return;
    showPage(item->listWidget()->row(item));
}

void contentWidget::showPage(int index)
{
    pageStack->setCurrentWidget(page(index));
    updateAllPages();
}

void contentWidget::updateAllPages()
{
    basicPage->updatePage();
    if (toolsPage)
        toolsPage->updatePage();
    if (updatePage)
        updatePage->updatePage();
}

void contentWidget::configurationLoaded()
{
    updateAllPages();
    link->request(WriteParams1);
}
