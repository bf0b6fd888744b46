#include "contentwidget.h"

#include "accesskeys.h"
#include "basicsettingpage.h"
#include "commrt.h"
#include "systemsettings.h"
#include "toolsettingpage.h"
#include "updatesettingpage.h"
#include "userdialogs.h"

#include <QDebug>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Wide enough that the background is filled a span of pixels at a time.
constexpr int kBackgroundStripWidthPx = 64;

// The page background picture changes only from top to bottom. Every column being the same, a
// strip of it tiles the same pixels as the whole, in a thirteenth of the memory; any other
// picture is kept whole.
QPixmap pageBackground()
{
    const QImage whole = QImage(QStringLiteral("://images/bg.png")).convertToFormat(QImage::Format_RGB32);
    if (whole.width() <= kBackgroundStripWidthPx)
        return QPixmap::fromImage(whole);
    for (int y = 0; y < whole.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(whole.constScanLine(y));
        for (int x = 1; x < whole.width(); ++x) {
            if (row[x] != row[0])
                return QPixmap::fromImage(whole);
        }
    }
    return QPixmap::fromImage(whole.copy(0, 0, kBackgroundStripWidthPx, whole.height()));
}

} // namespace

contentWidget::contentWidget(QWidget *parent, Commrt *link, quint8 language, const QString &programFolder)
    : QWidget(parent)
    , link(link)
{
    QPalette background;
    background.setBrush(QPalette::All, backgroundRole(), QBrush(pageBackground()));
    setPalette(background);
    setAutoFillBackground(true);

    applyStyleSheet();

    // Each page is built where it stays: a page moved under another parent has every one of
    // its widgets take the style sheet again.
    pageStack = new QStackedWidget(this);
    basicPage = new BasicSettingPage(pageStack, link, language);
    toolsPage = new ToolSettingPage(pageStack, link, language);
    updatePage = new updatesettingpage(pageStack, link, language, programFolder);
    // Every file dialog opens where the user chose a file last, kept in sys.ini.
    const SystemSettings settings(programFolder);
    lastFolder = DialogFolder{
        [settings](const QString &fallback) { return settings.folder(fallback); },
        [settings](const QString &chosenFile) { settings.setFolderOf(chosenFile); },
    };
    setDialogs(UserDialogs::toolkit());

    pageStack->addWidget(basicPage);
    pageStack->addWidget(toolsPage);
    pageStack->addWidget(updatePage);

    auto *row = new QHBoxLayout;
    row->addWidget(pageStack, 1);
    auto *column = new QVBoxLayout;
    column->addLayout(row, 0);
    setLayout(column);

    AccessKeys::give(this);
    addPageShortcuts();

    connect(toolsPage, &ToolSettingPage::configurationLoaded, this, &contentWidget::configurationLoaded);
    connect(basicPage, &BasicSettingPage::noticeStatusChanged, this, &contentWidget::noticeStatusChanged);
    connect(toolsPage, &ToolSettingPage::noticeStatusChanged, this, &contentWidget::noticeStatusChanged);
    connect(updatePage, &updatesettingpage::displayCloseCOMPort, this, &contentWidget::displayCloseCOMPort);
    connect(updatePage, &updatesettingpage::reconnectAfterUpgrade, this, &contentWidget::reconnectAfterUpgrade);
    connect(updatePage, &updatesettingpage::upgradeRunChanged, this, &contentWidget::upgradeRunChanged);
    connect(link, &Commrt::telemetryChanged, basicPage, &BasicSettingPage::updateTelemetryInfo,
            Qt::QueuedConnection);
    connect(link, &Commrt::telemetryChanged, toolsPage, &ToolSettingPage::updateTelemetryInfo,
            Qt::QueuedConnection);
}

void contentWidget::addPageShortcuts()
{
    // Ctrl+1, Ctrl+2 and Ctrl+3 choose the pages in the page list's order, as a click on their
    // icons does.
    for (int page = 0; page < pageStack->count(); ++page) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)), this);
        shortcut->setObjectName(QStringLiteral("pageShortcut%1").arg(page + 1));
        connect(shortcut, &QShortcut::activated, this, [this, page] { emit changeListWidgetSignal(page); });
    }
}

bool contentWidget::mayClose()
{
    return updatePage->mayClose();
}

void contentWidget::stopForShutdown(const QString &reason)
{
    updatePage->stopForShutdown(reason);
}

void contentWidget::applyStyleSheet()
{
    QFile sheet(QStringLiteral("://LUMK4R.qss"));
    if (!sheet.open(QIODevice::ReadOnly)) {
        // The pages are built all the same, in the toolkit's own look. The first line is the one
        // the program has always written, whatever the sheet's name; the second says which.
        qDebug("open app.qss no!");
        qWarning().noquote() << "the page style sheet" << sheet.fileName() << "did not open:" << sheet.errorString()
                             << "- the pages keep the toolkit's look";
        return;
    }
    QByteArray text = sheet.readAll();
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    setStyleSheet(QString::fromLatin1(text));
}

int contentWidget::currentPage() const
{
    return pageStack->currentIndex();
}

void contentWidget::setDialogs(const UserDialogs &dialogs)
{
    const UserDialogs remembering = dialogs.openingIn(lastFolder);
    toolsPage->setDialogs(remembering);
    updatePage->setDialogs(remembering);
}

void contentWidget::changePage(QListWidgetItem *current, QListWidgetItem *previous)
{
    QListWidgetItem *item = current ? current : previous;
    if (!item)
        return;
    pageStack->setCurrentIndex(item->listWidget()->row(item));
    updateAllPages();
}

void contentWidget::updateAllPages()
{
    basicPage->updatePage();
    toolsPage->updatePage();
    updatePage->updatePage();
}

void contentWidget::configurationLoaded()
{
    updateAllPages();
    link->request(WriteParams1);
}
