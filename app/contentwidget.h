#pragma once

// The middle of the window: the three pages, one shown at a time, on the background picture and
// under the program's style sheet. It refreshes the pages and relays two of their signals.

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
    contentWidget(QWidget *parent, Commrt *link, quint8 language);

    int currentPage() const;
    BasicSettingPage *basicSettings() const { return basicPage; }

signals:
    void changeListWidgetSignal(int index);
    void noticeStatusChanged(QString str);
    void displayCloseCOMPort();
    void reconnectAfterUpgrade();

public slots:
    void changePage(QListWidgetItem *current, QListWidgetItem *previous);
    void updateAllPages();
    void configurationLoaded();

private:
    void applyStyleSheet();

    Commrt *link;
    QStackedWidget *pageStack;
    updatesettingpage *updatePage;
    ToolSettingPage *toolsPage;
    BasicSettingPage *basicPage;
};
