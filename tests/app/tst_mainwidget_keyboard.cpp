// The whole window from the keyboard alone: Tab through the title bar, the page list and the
// tool bar in the order they read, the page keys Ctrl+1 to Ctrl+3, the main buttons' Alt keys,
// and the word "Language" opening the language menu as the globe does.

#include "contentwidget.h"
#include "mainwidget.h"
#include "mainwidgetfixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

class tst_MainWidgetKeyboard : public MainWidgetFixture
{
    Q_OBJECT

private slots:
    void tabGoesThroughTitleBarPageListAndToolBarAsTheyRead();
    void arrowKeysOnThePageListChooseThePage();
    void pageKeysChooseThePages_data();
    void pageKeysChooseThePages();
    void altKeysPressTheMainButtonsOfTheShownPage_data();
    void altKeysPressTheMainButtonsOfTheShownPage();
    void languageWordOpensTheLanguageMenu();

private:
    void makeActiveWindow();
    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("nothing");
    }
    contentWidget *pages() const { return window->findChild<contentWidget *>(); }
    QListWidget *pageList() const { return window->findChild<QListWidget *>("pageList"); }
};

void tst_MainWidgetKeyboard::makeActiveWindow()
{
    makeWindow({});
    window->activateWindow();
    QVERIFY2(QTest::qWaitForWindowActive(window.get()), "the window did not become active");
}

void tst_MainWidgetKeyboard::tabGoesThroughTitleBarPageListAndToolBarAsTheyRead()
{
    makeActiveWindow();
    // The window opens with the keyboard on the first step, Connect.
    QTRY_COMPARE(focusName(), QString("connectButton"));
    const QStringList reading{"languageButton", "helpButton", "feedbackButton", "minButton",
                              "closeButton", "pageList", "runButton", "stopButton", "portSelector",
                              "refreshButton", "writeFlashButton", "connectButton"};

    // The focus chain from the first control, as Tab follows it past what it cannot reach.
    QWidget *first = window->findChild<QWidget *>(reading.first());
    QStringList chain;
    for (QWidget *w = first; chain.size() < reading.size(); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            chain << w->objectName();
        QVERIFY2(w->nextInFocusChain() != first, qPrintable("the chain ends after " + chain.join(", ")));
    }
    QCOMPARE(chain, reading);

    // And the keys themselves.
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), reading.first());
    for (qsizetype i = 1; i < reading.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), reading.at(i));
    }
    // Shift+Tab goes back the same way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(), reading.at(reading.size() - 2));
}

void tst_MainWidgetKeyboard::arrowKeysOnThePageListChooseThePage()
{
    makeActiveWindow();
    pageList()->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QString("pageList"));
    QTest::keyClick(pageList(), Qt::Key_Right);
    QCOMPARE(pages()->currentPage(), 1);
    QTest::keyClick(pageList(), Qt::Key_Right);
    QCOMPARE(pages()->currentPage(), 2);
    QTest::keyClick(pageList(), Qt::Key_Left);
    QCOMPARE(pages()->currentPage(), 1);
}

void tst_MainWidgetKeyboard::pageKeysChooseThePages_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("from the page list") << "pageList";
    QTest::newRow("from the port selector") << "portSelector";
    QTest::newRow("from the title bar") << "helpButton";
}

void tst_MainWidgetKeyboard::pageKeysChooseThePages()
{
    QFETCH(QString, focused);
    makeActiveWindow();
    window->findChild<QWidget *>(focused)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), focused);
    const struct { Qt::Key key; int page; } presses[] = {{Qt::Key_2, 1}, {Qt::Key_3, 2}, {Qt::Key_1, 0}, {Qt::Key_3, 2}};
    for (const auto &press : presses) {
        QTest::keyClick(QApplication::focusWidget(), press.key, Qt::ControlModifier);
        QCOMPARE(pages()->currentPage(), press.page);
        // The page list shows the page chosen, as a click on its icon does.
        QCOMPARE(pageList()->currentRow(), press.page);
    }
}

void tst_MainWidgetKeyboard::altKeysPressTheMainButtonsOfTheShownPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("key");
    // What the button asks first: the title of its file dialog, or "a message"; empty: nothing.
    QTest::addColumn<QString>("firstAsked");

    QTest::newRow("Alt+E exports on the Tool page") << 1 << int(Qt::Key_E) << "Save Config File";
    // With no gimbal to import into, the import says so before it asks for a file.
    QTest::newRow("Alt+I imports on the Tool page") << 1 << int(Qt::Key_I) << "a message";
    QTest::newRow("Alt+E does nothing on the Basic page") << 0 << int(Qt::Key_E) << "";
    QTest::newRow("Alt+I does nothing on the Info page") << 2 << int(Qt::Key_I) << "";
    QTest::newRow("Alt+O opens a firmware file on the Info page") << 2 << int(Qt::Key_O) << "Open Firmware";
    QTest::newRow("Alt+O does nothing on the Tool page") << 1 << int(Qt::Key_O) << "";
}

void tst_MainWidgetKeyboard::altKeysPressTheMainButtonsOfTheShownPage()
{
    QFETCH(int, page);
    QFETCH(int, key);
    QFETCH(QString, firstAsked);
    makeActiveWindow();
    pageList()->setCurrentRow(page);
    QTest::keyClick(window.get(), Qt::Key(key), Qt::AltModifier);
    QStringList expected;
    if (firstAsked.isEmpty()) {
        // A button presses itself a moment after its key, in the order of the keys: a key known
        // to work, pressed next, shows that the first one pressed nothing.
        QTest::keyClick(window.get(), Qt::Key_3, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
        expected << "Open Firmware";
    } else {
        expected << firstAsked;
    }
    const auto asked = [this] {
        QStringList titles;
        for (const DialogAnswers::AskedFile &file : answers->filesAsked)
            titles << file.request.title;
        for (qsizetype i = 0; i < answers->messagesAsked.size(); ++i)
            titles << "a message";
        return titles;
    };
    QTRY_COMPARE_WITH_TIMEOUT(asked().size(), expected.size(), 2000);
    QCOMPARE(asked(), expected);
}

void tst_MainWidgetKeyboard::languageWordOpensTheLanguageMenu()
{
    makeActiveWindow();
    QStringList offered;
    answers->menu = [&offered](QMenu &menu) {
        for (QAction *action : menu.actions())
            offered << action->text();
    };
    QTest::mouseClick(window->findChild<QLabel *>("languageLabel"), Qt::LeftButton);
    QCOMPARE(answers->menusRun, 1);
    QCOMPARE(offered, (QStringList{"English", "Chinese"}));
    answers->menu = {};
}

QTEST_MAIN(tst_MainWidgetKeyboard)
#include "tst_mainwidget_keyboard.moc"
