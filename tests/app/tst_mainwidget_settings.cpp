// The whole window, as the program builds it, and its "sys.ini": the language read at start, in
// the window's texts, its menu and the toolkit's own, the language menu's switch written for the
// next start, and the saved port's preselection, written again at exit.

#include "dialoganswers.h"
#include "mainwidget.h"
#include "mainwidgetfixture.h"
#include "sysbutton.h"
#include "systemsettings.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <functional>

namespace {

// The three lists run in step, one entry for each action in menu order. An opened that stays false
// tells a menu that never came up from one that came up empty.
struct MenuMarks {
    bool opened = false;
    QStringList texts;
    QList<bool> checked;
    QList<bool> checkable;
};

} // namespace

// Each test writes sys.ini before it builds the window, because the saved language and port are
// read while the window is being built. Resetting the window pointer stands for the program's
// exit, so what is saved then can be read from the file afterwards.
class tst_MainWidgetSettings : public MainWidgetFixture
{
    Q_OBJECT

private slots:
    void languageAtStart_data();
    void languageAtStart();
    void languageSwitch_data();
    void languageSwitch();
    void restartNowStartsTheProgramAgain_data();
    void restartNowStartsTheProgramAgain();

    void portPreselection_data();
    void portPreselection();
    void portSavedAtExitWithoutConnecting();
    void savedPortReachesLinkAtOnce();

private:
    // A fresh QSettings is made for each read, so no test holds one open while the window writes.
    // A key that is not in the file gives an invalid QVariant, which
    // portSavedAtExitWithoutConnecting relies on.
    QVariant readSysIni(const QString &key) const
    {
        return QSettings(sysIniPath(), QSettings::IniFormat).value(key);
    }
    MenuMarks openLanguageMenu(const std::function<void(QMenu *)> &then = {});
};

// Installs an answer for the menu, clicks the language button and hands back what the answer saw.
// The answer has to run during the click: if no menu opens by then, marks comes back empty with
// opened false.
MenuMarks tst_MainWidgetSettings::openLanguageMenu(const std::function<void(QMenu *)> &then)
{
    MenuMarks marks;
    answers->menu = [&marks, then](QMenu &menu) {
        marks.opened = true;
        for (QAction *action : menu.actions()) {
            marks.texts << action->text();
            marks.checked << action->isChecked();
            marks.checkable << action->isCheckable();
        }
        // The pick comes after the copying, so the marks show the menu as it was before an entry
        // was triggered.
        if (then)
            then(&menu);
    };
    QTest::mouseClick(window->findChild<sysButton *>("languageButton"), Qt::LeftButton);
    // The answer holds a reference to the local marks, so it must be gone before this function
    // returns.
    answers->menu = {};
    return marks;
}

void tst_MainWidgetSettings::languageAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("connectText");
    QTest::addColumn<QList<bool>>("marks");
    // A null QString means that no sys.ini is written at all.
    QTest::newRow("no sys.ini") << QString() << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("English") << "0" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("Chinese") << "1" << 1 << QString::fromUtf8("连接") << QList<bool>{false, true};
    QTest::newRow("2 is English") << "2" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("256 is English") << "256" << 0 << "Connect" << QList<bool>{true, false};
    // 257 is 256 + 1, so its low byte is 1, the code for Chinese. Expecting English shows that the
    // stored number is not cut down to a byte; -255 has the same low byte and checks the same for
    // a negative number.
    QTest::newRow("257 is English") << "257" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("-255 is English") << "-255" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("text is English") << "zh" << 0 << "Connect" << QList<bool>{true, false};
}

void tst_MainWidgetSettings::languageAtStart()
{
    QFETCH(QString, stored);
    QFETCH(int, code);
    QFETCH(QString, connectText);
    QFETCH(QList<bool>, marks);
    // The test is for null, not for empty, since null is the table's mark for "no file".
    if (!stored.isNull())
        writeSysIni("System/lang", stored);
    makeWindow({});

    QCOMPARE(int(window->languageCode()), code);
    QCOMPARE(button("connectButton")->text(), connectText);
    const MenuMarks menu = openLanguageMenu();
    QVERIFY(menu.opened);
    QCOMPARE(menu.checked, marks);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(menu.checkable, (QList<bool>{true, true}));
    // The size is checked first because first() and last() need a list that is not empty.
    QCOMPARE(menu.texts.size(), 2);
    QCOMPARE(menu.texts.first(), QString("English"));
    QCOMPARE(menu.texts.last(), code == 1 ? QString::fromUtf8("中文") : QString("Chinese"));

    // The toolkit's own texts follow: a message box's button and a file dialog's labels.
    QMessageBox box(QMessageBox::Information, "title", "text", QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), code == 1 ? QString::fromUtf8("确定") : QString("OK"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), code == 1 ? QString::fromUtf8("取消") : QString("Cancel"));
    QFileDialog dialog;
    // A native dialog would have no QLabel child to look up, so Qt's own dialog is asked for.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto *lookIn = dialog.findChild<QLabel *>("lookInLabel");
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), code == 1 ? QString::fromUtf8("查找范围：") : QString("Look in:"));
}

// The box's title follows the running language, while the colour follows the pick: red for
// Chinese, black for English. From "0" with pick 1 this gives a red text under the title "Info". A
// restart is offered only when the pick differs from the running language.
void tst_MainWidgetSettings::languageSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("boxTitle");
    QTest::addColumn<bool>("offersRestart");
    const QString english = "<font color = 'black'>Please restart the application!</font>";
    const QString chinese = QString::fromUtf8("<font color = 'red'>请重启应用程序!</font>");
    QTest::newRow("English to Chinese") << "0" << 1 << "1" << chinese << "Info" << true;
    QTest::newRow("Chinese to English") << "1" << 0 << "0"
                                        << QString::fromUtf8("<font color = 'black'>请重启应用程序!</font>")
                                        << QString::fromUtf8("提示") << true;
    QTest::newRow("English again") << "0" << 0 << "0" << english << "Info" << false;
    QTest::newRow("Chinese again") << "1" << 1 << "1" << chinese << QString::fromUtf8("提示") << false;
    // A stored 2 runs as English, so picking Chinese counts as a change and offers the restart.
    QTest::newRow("from code 2") << "2" << 1 << "1" << chinese << "Info" << true;
}

void tst_MainWidgetSettings::languageSwitch()
{
    QFETCH(QString, stored);
    QFETCH(int, pick);
    QFETCH(QString, written);
    QFETCH(QString, boxText);
    QFETCH(QString, boxTitle);
    QFETCH(bool, offersRestart);
    writeSysIni("System/lang", stored);
    makeWindow({});
    const QString connectBefore = button("connectButton")->text();

    // The pick is an index into the menu's actions, 0 for English and 1 for Chinese, the order
    // languageAtStart checks.
    openLanguageMenu([pick](QMenu *menu) { menu->actions().at(pick)->trigger(); });

    // One box is asked for on every pick, even of the language already in use.
    QCOMPARE(answers->messagesAsked.size(), 1);
    const DialogAnswers::AskedMessage &box = answers->messagesAsked.first();
    QCOMPARE(box.request.text, boxText);
    QCOMPARE(box.request.title, boxTitle);
    QCOMPARE(box.request.icon, QMessageBox::Information);
    if (offersRestart) {
        QCOMPARE(box.request.buttons, QMessageBox::Ok | QMessageBox::Yes);
        QCOMPARE(box.request.defaultButton, QMessageBox::Ok);
    } else {
        // Both sides of QCOMPARE must have the same type, so the single button is turned into a
        // set of flags.
        QCOMPARE(box.request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QVERIFY(!box.hadParent);
    QCOMPARE(readSysIni("System/lang").toString(), written);
    // The switch takes effect at the next start.
    QCOMPARE(button("connectButton")->text(), connectBefore);
    // The expected code comes from the stored text, not from the pick: for "0" with pick 1 the
    // window must still report English.
    QCOMPARE(int(window->languageCode()), int(SystemSettings::languageCode(QVariant(stored))));
}

void tst_MainWidgetSettings::restartNowStartsTheProgramAgain_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("restartText");
    QTest::addColumn<QString>("written");
    QTest::newRow("English to Chinese") << "0" << 1 << "Restart Now" << "1";
    QTest::newRow("Chinese to English") << "1" << 0 << QString::fromUtf8("立即重启") << "0";
}

void tst_MainWidgetSettings::restartNowStartsTheProgramAgain()
{
    QFETCH(QString, stored);
    QFETCH(int, pick);
    QFETCH(QString, restartText);
    QFETCH(QString, written);
    writeSysIni("System/lang", stored);
    makeWindow({});
    QStringList languagesAtRestart;
    window->setRestart([&] { languagesAtRestart << readSysIni("System/lang").toString(); });

    // OK leaves the program running in its language.
    answers->buttons = {QMessageBox::Ok};
    openLanguageMenu([pick](QMenu *menu) { menu->actions().at(pick)->trigger(); });
    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(languagesAtRestart, QStringList());

    // "Restart Now" starts it again once the new language is in sys.ini.
    answers->buttons = {QMessageBox::Yes};
    // The first pick has already put the new code in sys.ini, but the window still runs in the old
    // language, so the same pick offers the restart again.
    openLanguageMenu([pick](QMenu *menu) { menu->actions().at(pick)->trigger(); });
    QCOMPARE(answers->messagesAsked.size(), 2);
    const MessageBoxRequest &box = answers->messagesAsked.last().request;
    QVERIFY(box.buttons.testFlag(QMessageBox::Yes));
    QCOMPARE(box.buttonTexts.size(), 1);
    QCOMPARE(box.buttonTexts.first().first, QMessageBox::Yes);
    QCOMPARE(box.buttonTexts.first().second, restartText);
    // Comparing the whole list also proves that the restart was asked for exactly once.
    QCOMPARE(languagesAtRestart, QStringList{written});
}

// In the selected column "first" stands for whatever entry heads the list; other values are names
// inside the test's folder.
void tst_MainWidgetSettings::portPreselection_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("selected");
    // "gimbal" is the beginning of "gimbal0", so matching by prefix could not tell these two rows
    // apart.
    QTest::newRow("exact name, not the longer one") << "gimbal" << "gimbal";
    QTest::newRow("the longer one") << "gimbal0" << "gimbal0";
    QTest::newRow("not listed") << "elsewhere" << "first";
    // Saved under another name of the same device, as by an older version: the device is
    // selected, and saved again under the name the list gives it.
    QTest::newRow("another name of a listed device") << "sub/../gimbal0" << "gimbal0";
    QTest::newRow("with ./ in it") << "./gimbal" << "gimbal";
    QTest::newRow("nothing saved") << "" << "first";
}

void tst_MainWidgetSettings::portPreselection()
{
    QFETCH(QString, saved);
    QFETCH(QString, selected);
    QTemporaryDir dir;
    const QString gimbal = dir.filePath("gimbal");
    const QStringList extra{gimbal, gimbal + "0"};
    if (!saved.isEmpty())
        writeSysIni("System/Port", saved == "elsewhere" ? dir.filePath("elsewhere") : dir.filePath(saved));
    makeWindow(extra);

    QComboBox *selector = portSelector();
    // The count stays 2 in every row: a saved name that is not listed is not added to the
    // selector.
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->itemText(0), gimbal);
    QCOMPARE(selector->itemText(1), gimbal + "0");
    const QString expected = selected == "first" ? selector->itemText(0) : dir.filePath(selected);
    QCOMPARE(selector->currentText(), expected);

    // The selected name reaches the link through a queued call, and the link saves it at exit.
    QCoreApplication::processEvents();
    window.reset();
    // The fallback is saved too: a stored "elsewhere" is replaced by the first entry's name.
    QCOMPARE(readSysIni("System/Port").toString(), expected);
}

void tst_MainWidgetSettings::portSavedAtExitWithoutConnecting()
{
    QTemporaryDir dir;
    makeWindow({dir.filePath("gimbal")});
    // Building the window writes nothing, so the file found below must come from the exit.
    QVERIFY(!QFile::exists(sysIniPath()));
    const QString current = portSelector()->currentText();
    QCoreApplication::processEvents();
    window.reset();
    QVERIFY(QFile::exists(sysIniPath()));
    QCOMPARE(readSysIni("System/Port").toString(), current);
    // The exit saves the port without adding a language that nobody picked.
    QVERIFY(!readSysIni("System/lang").isValid());
}

void tst_MainWidgetSettings::savedPortReachesLinkAtOnce()
{
    // The selector's own notices reach the link later; the preselection hands it the saved
    // name at once, so a window closed straight away still saves it.
    QTemporaryDir dir;
    const QString gimbal = dir.filePath("gimbal");
    writeSysIni("System/Port", gimbal);
    // The saved port is second in the list, so saving the default first entry instead would fail
    // the test.
    const QStringList ports{dir.filePath("first"), gimbal};
    // The window is closed with no event processing in between, so a name that travels by a queued
    // call would not arrive in time.
    window = std::make_unique<mainWidget>(folder->path(), [ports] { return ports; });
    window.reset();
    QCOMPARE(readSysIni("System/Port").toString(), gimbal);
}

QTEST_MAIN(tst_MainWidgetSettings)
#include "tst_mainwidget_settings.moc"
