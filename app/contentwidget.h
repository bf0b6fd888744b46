#pragma once

// The middle of the window: the three pages, one shown at a time, on the background picture and
// under the program's style sheet. It refreshes the pages and relays some of their signals,
// and holds the window's keys to the pages and to the pages' main buttons. A page other than the
// basic one is built the first time it is shown.

#include "dialogfolder.h"
#include "userdialogs.h"

#include <QCoreApplication>
#include <QWidget>

class BasicSettingPage;
class Commrt;
class QListWidgetItem;
class QStackedWidget;
class ToolSettingPage;
class updatesettingpage;

class contentWidget : public QWidget
{
    Q_OBJECT

public:
    // The upgrade page looks for the updater in the program's folder.
    contentWidget(QWidget *parent, Commrt *link, quint8 language,
                  const QString &programFolder = QCoreApplication::applicationDirPath());

    // The pages in the page list's order.
    static constexpr int kBasicPage = 0;
    static constexpr int kToolsPage = 1;
    static constexpr int kUpgradePage = 2;
    static constexpr int kPageCount = 3;

    int currentPage() const;
    // Shows the page at this place in the page list, building it the first time.
    void showPage(int index);
    BasicSettingPage *basicSettings() const { return basicPage; }
    // Whether the program may close now; the upgrade page asks the user during a run.
    bool mayClose();
    // The program closes without asking anyone: a signal or the end of the session.
    void stopForShutdown(const QString &reason);
    // The dialogs the pages ask the user through; their file dialogs open where the user chose
    // a file last.
    void setDialogs(const UserDialogs &dialogs);

signals:
    void changeListWidgetSignal(int index);
    void noticeStatusChanged(QString str);
    void displayCloseCOMPort();
    void reconnectAfterUpgrade();
    void upgradeRunChanged(bool running);

public slots:
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);
    void updateAllPages();
    void configurationLoaded();

private:
    void applyStyleSheet();
    void addPageShortcuts();
    // The page at this place in the page list, built now if it never was.
    QWidget *page(int index);
    ToolSettingPage *tools();
    updatesettingpage *upgrade();

    Commrt *link;
    quint8 language;
    QString programFolder;
    QStackedWidget *pageStack;
    updatesettingpage *updatePage = nullptr;
    ToolSettingPage *toolsPage = nullptr;
    BasicSettingPage *basicPage;
    DialogFolder lastFolder;
    // What setDialogs gave, as the pages use them, for the pages still to be built as well.
    UserDialogs pageDialogs;
};
