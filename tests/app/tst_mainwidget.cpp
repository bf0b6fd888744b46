// The whole window, as the program builds it: "sys.ini" read at start and written at exit, the
// language menu and switch, the saved port's preselection, the page list, the tool bar's
// commands through the link to the simulated gimbal, and the status bar's answers.

#include "contentwidget.h"
#include "dialoganswers.h"
#include "gimbalsim.h"
#include "mainwidget.h"
#include "statuslabel.h"
#include "statuswidget.h"
#include "sysbutton.h"
#include "systemsettings.h"
#include "testprogramfolder.h"
#include "toolsettingpage.h"
#include "toolwidget.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTranslator>

#include <memory>

namespace {

// The longest wait for an answer from the simulated gimbal. The waits end as soon as their
// condition holds, so the full five seconds pass only on a failure.
constexpr int kGimbalTimeoutMs = 5000;

// What the language menu showed while it was open. The three lists run in step, one entry per
// action, and "opened" tells a menu that never appeared from an empty one.
struct MenuMarks {
    bool opened = false;
    QStringList texts;
    QList<bool> checked;
    QList<bool> checkable;
};

} // namespace

// Drives a real window through its object names, with its dialogs answered by the test and its
// files kept in a temporary program folder. The usual order is to write "sys.ini", build the
// window, click and read the two status labels. Destroying the window stands for leaving the
// program, so the tests of saved values do that before they read the file again. Tests that need a
// gimbal go through connectToSimulator or start a GimbalSim themselves.
class tst_MainWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void languageAtStart_data();
    void languageAtStart();
    void languageSwitch_data();
    void languageSwitch();

    void windowShape();
    void windowPictureLooksAsTheWholePicture();
    void everyButtonTextFits_data();
    void everyButtonTextFits();
    void portPreselection_data();
    void portPreselection();
    void portSavedAtExitWithoutConnecting();
    void savedPortReachesLinkAtOnce();

    void pageListSwitchesAndRefreshes();
    void containerRelaysPageSignals();

    void commandsWithoutConnection();
    void connectThroughToolBar();
    void closedPortWhileConnected();
    void loadedConfigurationIsUploaded();
    void writeFlashSendsPendingEditsFirst();
    void writeFlashRefusesLimitsThatCannotHold();
    void portThatWillNotOpen();
    void portInUseSaysWhichProgramHoldsIt();
    void missingManualAndFeedbackProgram();

private:
    // Builds the window as the program does, in the test's program folder, listing these ports.
    void makeWindow(const QStringList &ports);
    QString sysIniPath() const { return folder->sysIniPath(); }
    // The temporary QSettings writes the file when it is destroyed at the end of the statement, so
    // a window built on the next line already finds the value.
    void writeSysIni(const QString &key, const QString &value) const
    {
        QSettings(sysIniPath(), QSettings::IniFormat).setValue(key, value);
    }
    // A key that is not in the file gives an invalid QVariant, which is how a test can tell "never
    // written" from an empty value.
    QVariant readSysIni(const QString &key) const
    {
        return QSettings(sysIniPath(), QSettings::IniFormat).value(key);
    }
    // The labels and buttons are found by object name. Renaming one in the window makes findChild
    // return null here, so both sides must change together.
    QString statusText() const { return window->findChild<QLabel *>("statusLabel")->text(); }
    QString stateText() const { return window->findChild<QLabel *>("stateLabel")->text(); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }
    QComboBox *portSelector() const { return window->findChild<QComboBox *>("portSelector"); }
    MenuMarks openLanguageMenu(const std::function<void(QMenu *)> &then = {});
    void connectToSimulator(GimbalSim &sim, const QStringList &arguments = {});

    // Declared before the window, so that it is also destroyed after it: the window still writes
    // "sys.ini" into this folder as it goes.
    std::unique_ptr<TestProgramFolder> folder;
    DialogAnswers answers;
    std::unique_ptr<mainWidget> window;
};

void tst_MainWidget::init()
{
    folder = std::make_unique<TestProgramFolder>();
    QVERIFY(folder->isValid());
    // Drops the handlers and the recorded messages of the test before, so a count such as
    // messagesAsked.size() starts at zero.
    answers = DialogAnswers();
}

void tst_MainWidget::cleanup()
{
    // The window goes before the folder, because its exit saves the port there.
    window.reset();
    // The window installs its translator for the program's lifetime; each test starts afresh.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    folder.reset();
}

// Builds and shows the window and waits until it is on screen. A failed check in here leaves only
// this helper, and the calling test goes on.
void tst_MainWidget::makeWindow(const QStringList &ports)
{
    // The port list is captured by value, since the window may ask for it long after this call has
    // returned.
    window = std::make_unique<mainWidget>(folder->path(), [ports] { return ports; });
    // Set before the first click, so that menus and message boxes are answered by the test and do
    // not wait for a user.
    window->setDialogs(answers.dialogs());
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window.get()), "the window was not shown");
}

// Clicks the language button with a handler in place that records the menu's actions. The optional
// callback runs after the recording, so the result shows the marks as they were before an entry
// was picked.
MenuMarks tst_MainWidget::openLanguageMenu(const std::function<void(QMenu *)> &then)
{
    MenuMarks marks;
    answers->menu = [&marks, then](QMenu &menu) {
        marks.opened = true;
        for (QAction *action : menu.actions()) {
            marks.texts << action->text();
            marks.checked << action->isChecked();
            marks.checkable << action->isCheckable();
        }
        if (then)
            then(&menu);
    };
    QTest::mouseClick(window->findChild<sysButton *>("languageButton"), Qt::LeftButton);
    // The handler refers to the local "marks" and must not outlive this call.
    answers->menu = {};
    return marks;
}

// Starts the simulator, saves its port as the chosen one, connects and waits for the first state
// report. A failed check returns only from this helper, so callers look at currentTestFailed()
// before they go on.
void tst_MainWidget::connectToSimulator(GimbalSim &sim, const QStringList &arguments)
{
    QVERIFY2(sim.start(arguments), qPrintable(sim.errorString()));
    // Has to come before makeWindow, because the window reads the saved port while it is being
    // built.
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    QCOMPARE(portSelector()->currentText(), sim.portPath());
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
    // "Connected" alone is not enough: the state text shows that the gimbal has answered, so
    // commands sent from here on have a live partner.
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Stop"), kGimbalTimeoutMs);
}

void tst_MainWidget::languageAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("connectText");
    QTest::addColumn<QList<bool>>("marks");
    // A null string means that no file is written at all, unlike a stored empty text.
    QTest::newRow("no sys.ini") << QString() << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("English") << "0" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("Chinese") << "1" << 1 << QString::fromUtf8("连接") << QList<bool>{false, true};
    QTest::newRow("2 is English") << "2" << 0 << "Connect" << QList<bool>{true, false};
    // This row and the next two guard against cutting the number to one byte. 256 would become 0,
    // while 257 and -255 would both become 1 and switch the window to Chinese.
    QTest::newRow("256 is English") << "256" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("257 is English") << "257" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("-255 is English") << "-255" << 0 << "Connect" << QList<bool>{true, false};
    QTest::newRow("text is English") << "zh" << 0 << "Connect" << QList<bool>{true, false};
}

void tst_MainWidget::languageAtStart()
{
    QFETCH(QString, stored);
    QFETCH(int, code);
    QFETCH(QString, connectText);
    QFETCH(QList<bool>, marks);
    if (!stored.isNull())
        writeSysIni("System/lang", stored);
    makeWindow({});

    QCOMPARE(int(window->languageCode()), code);
    QCOMPARE(button("connectButton")->text(), connectText);
    const MenuMarks menu = openLanguageMenu();
    QVERIFY(menu.opened);
    QCOMPARE(menu.checked, marks);
    QCOMPARE(menu.checkable, (QList<bool>{true, true}));
    QCOMPARE(menu.texts.size(), 2);
    QCOMPARE(menu.texts.first(), QString("English"));
    // The Chinese entry is itself translated, while "English" reads the same in both languages.
    QCOMPARE(menu.texts.last(), code == 1 ? QString::fromUtf8("中文") : QString("Chinese"));

    // The toolkit's own texts follow: a message box's button and a file dialog's labels.
    QMessageBox box(QMessageBox::Information, "title", "text", QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), code == 1 ? QString::fromUtf8("确定") : QString("OK"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), code == 1 ? QString::fromUtf8("取消") : QString("Cancel"));
    QFileDialog dialog;
    // A native dialog has no Qt child widgets, so "lookInLabel" exists only when Qt builds the
    // dialog itself.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto *lookIn = dialog.findChild<QLabel *>("lookInLabel");
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), code == 1 ? QString::fromUtf8("查找范围：") : QString("Look in:"));
}

// The picked language chooses the message, and the running one translates it. Picking Chinese
// gives the red Chinese text even in an English window, whereas picking English gives the black
// text in the language still running. The title follows the running language in every row.
void tst_MainWidget::languageSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("boxTitle");
    const QString english = "<font color = 'black'>Please restart the application!</font>";
    const QString chinese = QString::fromUtf8("<font color = 'red'>请重启应用程序!</font>");
    QTest::newRow("English to Chinese") << "0" << 1 << "1" << chinese << "Info";
    QTest::newRow("Chinese to English") << "1" << 0 << "0"
                                        << QString::fromUtf8("<font color = 'black'>请重启应用程序!</font>")
                                        << QString::fromUtf8("提示");
    // Picking the language already in use is no special case: the value is written and the box
    // appears all the same.
    QTest::newRow("English again") << "0" << 0 << "0" << english << "Info";
    QTest::newRow("from code 2") << "2" << 1 << "1" << chinese << "Info";
}

void tst_MainWidget::languageSwitch()
{
    QFETCH(QString, stored);
    QFETCH(int, pick);
    QFETCH(QString, written);
    QFETCH(QString, boxText);
    QFETCH(QString, boxTitle);
    writeSysIni("System/lang", stored);
    makeWindow({});
    const QString connectBefore = button("connectButton")->text();

    // The index in the menu equals the stored code: 0 is English and 1 is Chinese.
    openLanguageMenu([pick](QMenu *menu) { menu->actions().at(pick)->trigger(); });

    // Must pass before first() is called, which needs a list that is not empty.
    QCOMPARE(answers->messagesAsked.size(), 1);
    const DialogAnswers::AskedMessage &box = answers->messagesAsked.first();
    QCOMPARE(box.request.text, boxText);
    QCOMPARE(box.request.title, boxTitle);
    QCOMPARE(box.request.icon, QMessageBox::Information);
    QCOMPARE(box.request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.hadParent);
    // Read while the window is still open, so the choice has to be written when it is picked and
    // not at exit.
    QCOMPARE(readSysIni("System/lang").toString(), written);
    // The switch takes effect at the next start.
    QCOMPARE(button("connectButton")->text(), connectBefore);
    // The window keeps the code it worked out at start. For a stored "2" that is 0, even though
    // the file now says "1".
    QCOMPARE(int(window->languageCode()), int(SystemSettings::languageCode(QVariant(stored))));
}

void tst_MainWidget::everyButtonTextFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "0";
    QTest::newRow("Chinese") << "1";
}

// Measures each visible button that has a text against the width inside its frame, in both
// languages, and gathers the misfits so that one run reports them together.
void tst_MainWidget::everyButtonTextFits()
{
    // A text is cut, or touches the frame, with less room than this on either side.
    constexpr int kRoomPx = 4;
    QFETCH(QString, language);
    writeSysIni("System/lang", language);
    makeWindow({});
    QStringList cut;
    // Buttons on a hidden page are not visible and are skipped, so each of the three pages is
    // brought to the front in turn.
    for (int row = 0; row < 3; ++row) {
        window->findChild<toolWidget *>()->pageList()->setCurrentRow(row);
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            if (!b->isVisible() || b->text().isEmpty())
                continue;
            // A text 60 pixels wide needs 60 + 2 * 4 = 68 pixels. The comparison uses
            // contentsRect, which leaves out the widget's own margins.
            const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 2 * kRoomPx;
            if (needed > b->contentsRect().width())
                cut << QString("%1 \"%2\" needs %3 px, has %4").arg(b->objectName(), b->text()).arg(needed)
                           .arg(b->contentsRect().width());
        }
    }
    // Buttons outside the pages are measured once per page, so a misfit there would otherwise be
    // listed three times.
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

void tst_MainWidget::windowShape()
{
    makeWindow({});
    // Size, minimum and maximum are all equal, which means that the window cannot be resized.
    QCOMPARE(window->size(), QSize(850, 600));
    QCOMPARE(window->minimumSize(), QSize(850, 600));
    QCOMPARE(window->maximumSize(), QSize(850, 600));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // The corners are cut off, the rest stays.
    QTRY_VERIFY2(!window->mask().isEmpty(), "the window got no rounded mask");
    const QRegion mask = window->mask();
    // The last pixel of a window 850 by 600 is (849, 599), as coordinates start at zero.
    for (const QPoint corner : {QPoint(0, 0), QPoint(849, 0), QPoint(0, 599), QPoint(849, 599)})
        QVERIFY(!mask.contains(corner));
    // Five pixels along an edge the outline must already be whole, which limits how much a corner
    // may lose. 844 is the same distance from the right end: 849 - 5.
    for (const QPoint inside : {QPoint(5, 0), QPoint(0, 5), QPoint(425, 300), QPoint(844, 599)})
        QVERIFY(mask.contains(inside));

    QTest::mouseClick(window->findChild<sysButton *>("minButton"), Qt::LeftButton);
    QVERIFY(window->isMinimized());
}

void tst_MainWidget::windowPictureLooksAsTheWholePicture()
{
    makeWindow({});
    // The window's own painting, without the pieces on it, against the whole picture drawn as
    // the window's outline; the rows the pages cover and the cut-off corners are left out.
    QImage drawn(window->size(), QImage::Format_RGB32);
    // Red shows up any spot that the window leaves unpainted, since the reference picture starts
    // out white.
    drawn.fill(Qt::red);
    // Without the DrawChildren flag the child widgets are left out, so only the window's own
    // painting lands in the image.
    window->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QImage whole(window->size(), QImage::Format_RGB32);
    {
        // The inner block ends this painter before the loop below opens another one on the same
        // image.
        QPainter painter(&whole);
        painter.fillRect(whole.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QBrush(QPixmap(":/images/frame.png")));
        painter.setPen(Qt::black);
        painter.drawRoundedRect(whole.rect(), mainWidget::kCornerRadiusPx, mainWidget::kCornerRadiusPx,
                                Qt::AbsoluteSize);
    }
    const QRect pages = window->findChild<contentWidget *>()->geometry();
    // The pages cover rows 125 to 559, which leaves the top 125 rows and the bottom 40 to be
    // compared.
    QCOMPARE(pages, QRect(0, 125, 850, 435));
    QTRY_VERIFY2(!window->mask().isEmpty(), "the window got no rounded mask");
    // Needs the mask, hence the wait above: with an empty mask the whole window would count as cut
    // off and nothing would be compared.
    const QRegion unseen = QRegion(pages) + (QRegion(window->rect()) - window->mask());
    // Both images get the same black areas, so differences under the pages or outside the outline
    // cannot fail the comparison.
    for (QImage *image : {&drawn, &whole}) {
        QPainter painter(image);
        painter.setClipRegion(unseen);
        painter.fillRect(image->rect(), Qt::black);
    }
    QVERIFY2(drawn == whole, "the window's picture differs from the whole picture outside the pages");
}

// In the "selected" column "first" is not a port name but stands for whichever entry leads the
// list. The names "gimbal" and "gimbal0" share a beginning, so a match by prefix would not be
// enough.
void tst_MainWidget::portPreselection_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("selected");
    QTest::newRow("exact name, not the longer one") << "gimbal" << "gimbal";
    QTest::newRow("the longer one") << "gimbal0" << "gimbal0";
    QTest::newRow("not listed") << "elsewhere" << "first";
    QTest::newRow("nothing saved") << "" << "first";
}

void tst_MainWidget::portPreselection()
{
    QFETCH(QString, saved);
    QFETCH(QString, selected);
    QTemporaryDir dir;
    const QString gimbal = dir.filePath("gimbal");
    const QStringList extra{gimbal, gimbal + "0"};
    // The unlisted port also gets a full path in the temporary folder, so it differs from the
    // listed ones only in its last part.
    if (!saved.isEmpty())
        writeSysIni("System/Port", saved == "elsewhere" ? dir.filePath("elsewhere") : dir.filePath(saved));
    makeWindow(extra);

    QComboBox *selector = portSelector();
    // Exactly the two given ports, in the given order: a saved port that is not listed is not
    // added to the selector.
    QCOMPARE(selector->count(), 2);
    QCOMPARE(selector->itemText(0), gimbal);
    QCOMPARE(selector->itemText(1), gimbal + "0");
    const QString expected = selected == "first" ? selector->itemText(0) : dir.filePath(selected);
    QCOMPARE(selector->currentText(), expected);

    // The selected name reaches the link through a queued call, and the link saves it at exit.
    QCoreApplication::processEvents();
    // Leaving the program is what writes the port, so the file is read only after this.
    window.reset();
    QCOMPARE(readSysIni("System/Port").toString(), expected);
}

void tst_MainWidget::portSavedAtExitWithoutConnecting()
{
    QTemporaryDir dir;
    makeWindow({dir.filePath("gimbal")});
    // Building and showing the window must not create the file. Only then does finding it below
    // prove that the exit wrote it.
    QVERIFY(!QFile::exists(sysIniPath()));
    const QString current = portSelector()->currentText();
    QCoreApplication::processEvents();
    window.reset();
    QVERIFY(QFile::exists(sysIniPath()));
    QCOMPARE(readSysIni("System/Port").toString(), current);
    // Only the port was saved: a user who never picked a language gets no language entry.
    QVERIFY(!readSysIni("System/lang").isValid());
}

void tst_MainWidget::savedPortReachesLinkAtOnce()
{
    // The selector's own notices reach the link later; the preselection hands it the saved
    // name at once, so a window closed straight away still saves it.
    QTemporaryDir dir;
    const QString gimbal = dir.filePath("gimbal");
    writeSysIni("System/Port", gimbal);
    // The saved port is second in the list. If the preselection did not hand it over, the first
    // entry could be saved in its place.
    const QStringList ports{dir.filePath("first"), gimbal};
    // Built without makeWindow on purpose: waiting for the window to appear runs the event loop,
    // which would deliver the queued notices and hide what is tested here.
    window = std::make_unique<mainWidget>(folder->path(), [ports] { return ports; });
    window.reset();
    QCOMPARE(readSysIni("System/Port").toString(), gimbal);
}

void tst_MainWidget::pageListSwitchesAndRefreshes()
{
    makeWindow({});
    auto *content = window->findChild<contentWidget *>();
    QListWidget *pages = window->findChild<QListWidget *>("pageList");
    QCOMPARE(content->currentPage(), 0);

    const QRegularExpression refreshed("^basic updatePage:\\d+$");
    // This is a check as well as a filter: Qt Test fails the test when an announced message does
    // not come. One call covers one message, so it is repeated before each switch.
    QTest::ignoreMessage(QtDebugMsg, refreshed);
    pages->setCurrentRow(1);
    QCOMPARE(content->currentPage(), 1);

    QTest::ignoreMessage(QtDebugMsg, refreshed);
    pages->setCurrentRow(2);
    QCOMPARE(content->currentPage(), 2);

    // The container asks for a row; the list switches the page.
    QTest::ignoreMessage(QtDebugMsg, refreshed);
    // The page is not set directly. The signal moves the list's current row, and that change
    // switches the page, so both are compared.
    emit content->changeListWidgetSignal(0);
    QCOMPARE(pages->currentRow(), 0);
    QCOMPARE(content->currentPage(), 0);

    // The list lost its current item: the previous one's page is shown.
    QTest::ignoreMessage(QtDebugMsg, refreshed);
    // The arguments are the current and the previous item, as in the list's own change signal. A
    // null current item must not be used to find the page.
    content->changePage(nullptr, pages->item(1));
    QCOMPARE(content->currentPage(), 1);
}

void tst_MainWidget::containerRelaysPageSignals()
{
    makeWindow({});
    auto *tools = window->findChild<ToolSettingPage *>();
    // Emitted on the page itself, so the text has to pass through the container to reach the
    // status bar.
    emit tools->noticeStatusChanged("Calibrate Sensor Now...");
    QCOMPARE(statusText(), QString("Calibrate Sensor Now..."));

    // The port was closed for an upgrade while the toggle was off: no disconnect is asked for.
    auto *content = window->findChild<contentWidget *>();
    QSignalSpy disconnects(window->findChild<toolWidget *>(), &toolWidget::serialDisconnect);
    emit content->displayCloseCOMPort();
    QCOMPARE(statusText(), QString("Unconnected"));
    QCOMPARE(button("connectButton")->text(), QString("Connect"));
    QCOMPARE(disconnects.count(), 0);
}

void tst_MainWidget::commandsWithoutConnection()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    for (const char *name : {"writeFlashButton", "runButton", "stopButton"}) {
        // Cleared before each click, so that a message left by the button before cannot pass for
        // this one's.
        window->findChild<statusWidget *>()->statusTextChanged(QString());
        QTest::mouseClick(button(name), Qt::LeftButton);
        QVERIFY2(statusText() == "Not connected", name);
    }
    QCOMPARE(stateText(), QString());
    QVERIFY(sim.trace().isEmpty());

    // Nothing was kept for the next connection: the gimbal neither runs nor saves.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Stop"), kGimbalTimeoutMs);
    // The last argument is the number of matching entries to wait for. Five polls give a command
    // that had been kept back time to show up before its absence is checked.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("request").toInt() == 33;
    }, kGimbalTimeoutMs, 5), "the link never came to poll the gimbal's telemetry");
    // Command 3 is the save and 1 the run. An entry without a command reads as 0 and so matches
    // neither.
    QVERIFY(sim.trace([](const QJsonObject &e) {
                    const int command = e.value("command").toInt();
                    return e.value("dir") == "rx" && (command == 1 || command == 3);
                }).isEmpty());
    QCOMPARE(stateText(), QString("Gimbal State : Stop"));
}

void tst_MainWidget::connectThroughToolBar()
{
    GimbalSim sim;
    // The parameters arrive with the first reply and refresh the pages.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    // The expected refresh message is announced before this call, because the parameters can
    // arrive while the helper is still waiting.
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(button("connectButton")->text(), QString("Disconnect"));
    QVERIFY(!portSelector()->isEnabled());

    QTest::mouseClick(button("runButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Run"), kGimbalTimeoutMs);

    QTest::mouseClick(button("writeFlashButton"), Qt::LeftButton);
    // Compared without waiting: the click itself sets this text, and the answer from the gimbal
    // replaces it later.
    QCOMPARE(statusText(), QString("Write flash now..."));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Parameters Saved OK"), kGimbalTimeoutMs);
    QVERIFY(!sim.trace([](const QJsonObject &e) {
                    return e.value("dir") == "rx" && e.value("command").toInt() == 3;
                }).isEmpty());

    QTest::mouseClick(button("stopButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Stop"), kGimbalTimeoutMs);

    // The same button connects and disconnects, so this second click closes the link.
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Disconnected"), kGimbalTimeoutMs);
    QCOMPARE(stateText(), QString());
    QCOMPARE(button("connectButton")->text(), QString("Connect"));
    QVERIFY(portSelector()->isEnabled());
}

void tst_MainWidget::closedPortWhileConnected()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    auto *content = window->findChild<contentWidget *>();
    emit content->displayCloseCOMPort();
    // The tool bar changes back at once, without waiting for the link to report the closed port.
    QCOMPARE(button("connectButton")->text(), QString("Connect"));
    QVERIFY(portSelector()->isEnabled());
    // "Unconnected" at once, then the link's own "Disconnected".
    QCOMPARE(statusText(), QString("Unconnected"));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Disconnected"), kGimbalTimeoutMs);
    QCOMPARE(stateText(), QString());
}

void tst_MainWidget::loadedConfigurationIsUploaded()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    auto *tools = window->findChild<ToolSettingPage *>();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    // Stands in for loading a file: the test needs no dialog and no configuration on disk, only
    // the upload that follows the signal.
    emit tools->configurationLoaded();
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("request").toInt() == 1;
    }, kGimbalTimeoutMs), "the gimbal got no parameter write");
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Parameters Uploaded"), kGimbalTimeoutMs);
}

namespace {

// An empty result means that the simulator has no state file, or an empty one, which the refusal
// test takes as proof that nothing was saved.
QByteArray savedBlock(const GimbalSim &sim)
{
    QFile state(sim.filePath("state.bin"));
    return state.open(QIODevice::ReadOnly) ? state.readAll() : QByteArray();
}

// Types a value into a spin box as the user does, without Return.
void typeInto(QSpinBox *box, int value)
{
    box->setFocus();
    // Selecting the whole text first makes the typed digits replace the old value. Without Return
    // the edit stays pending, which is the state the flash tests need.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
}

} // namespace

void tst_MainWidget::writeFlashSendsPendingEditsFirst()
{
    GimbalSim sim;
    // The option makes the simulator keep its saved block in a file that the test can read.
    connectToSimulator(sim, {"--state", sim.filePath("state.bin")});
    if (QTest::currentTestFailed())
        return;
    auto *torque = window->findChild<QSpinBox *>("spinBoxMotorTorquePan");
    // The spin box can be typed into only once the page is enabled, which happens some time after
    // the connection.
    QTRY_VERIFY2_WITH_TIMEOUT(torque->isEnabled(), "the basic page never became editable", kGimbalTimeoutMs);
    typeInto(torque, 135);
    // The style sheet marks an edit that has not been sent, so a change after the click shows that
    // the page has let go of it.
    const QString pending = torque->styleSheet();
    // Remembers the length of the trace, so that traffic from the connection is not mistaken for
    // the result of the click.
    const qsizetype mark = sim.trace().size();

    QTest::mouseClick(button("writeFlashButton"), Qt::LeftButton);
    QCOMPARE(statusText(), QString("Write flash now..."));
    QVERIFY(torque->styleSheet() != pending);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Parameters Saved OK"), kGimbalTimeoutMs);
    // What was saved is what the page showed.
    const QByteArray saved = savedBlock(sim);
    QCOMPARE(saved.size(), 47);
    // Read as unsigned, because 135 does not fit a signed byte and would come out as -121.
    QCOMPARE(int(quint8(saved[34])), 135);
    // The save came after both parts of the block.
    const QList<QJsonObject> trace = sim.trace();
    qsizetype secondPart = -1;
    qsizetype save = -1;
    for (qsizetype i = mark; i < trace.size(); ++i) {
        if (trace[i].value("dir") != "rx")
            continue;
        // Request 2 carries the second part of the block. Only the first match is kept, both here
        // and for the save.
        if (secondPart < 0 && trace[i].value("request").toInt() == 2)
            secondPart = i;
        if (save < 0 && trace[i].value("command").toInt() == 3)
            save = i;
    }
    // The first condition is needed too: with secondPart still at -1, any save found would count
    // as later.
    QVERIFY2(secondPart >= 0 && save > secondPart, "the save did not follow the upload");
}

void tst_MainWidget::writeFlashRefusesLimitsThatCannotHold()
{
    GimbalSim sim;
    connectToSimulator(sim, {"--state", sim.filePath("state.bin")});
    if (QTest::currentTestFailed())
        return;
    auto *tiltMinimum = window->findChild<QSpinBox *>("spinBoxPitchAngleMin");
    QTRY_VERIFY2_WITH_TIMEOUT(tiltMinimum->isEnabled(), "the basic page never became editable", kGimbalTimeoutMs);
    // 80 is above the simulated gimbal's highest tilt of 45, so the pair cannot hold.
    typeInto(tiltMinimum, 80);
    const qsizetype mark = sim.trace().size();

    QTest::mouseClick(button("writeFlashButton"), Qt::LeftButton);
    QCOMPARE(statusText(), QString("The lowest tilt angle (80) is above the highest (45): the tilt limits are not "
                                   "sent until the lowest is at most the highest."));
    // Counts the messages received so far and waits for four more. That shows the link is still
    // running, and it gives a wrongly sent save time to appear in the trace.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs,
                              int(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx"; }).size()) + 4),
             "the link stopped polling the gimbal");
    for (qsizetype i = mark; i < sim.trace().size(); ++i)
        QVERIFY2(sim.trace()[i].value("command").toInt() != 3, "the gimbal was told to save");
    QVERIFY(savedBlock(sim).isEmpty());
}

void tst_MainWidget::portThatWillNotOpen()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no-such-adapter");
    writeSysIni("System/Port", missing);
    makeWindow({missing});
    QCOMPARE(portSelector()->currentText(), missing);
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    // Only the start of the message is compared, because the reason after the colon comes from the
    // system and can differ.
    QTRY_VERIFY2_WITH_TIMEOUT(statusText().startsWith("Cannot open " + missing + ": "),
                              qPrintable("no open failure in the status bar: " + statusText()), kGimbalTimeoutMs);
    // The toggle stays on after a failed open, so the button still offers to disconnect.
    QCOMPARE(button("connectButton")->text(), QString("Disconnect"));
}

void tst_MainWidget::portInUseSaysWhichProgramHoldsIt()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QSerialPort other(sim.portPath());
    // The test itself takes the port before the window tries to, which makes this very process the
    // holder named in the message.
    QVERIFY2(other.open(QIODevice::ReadWrite), qPrintable(other.errorString()));
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_VERIFY2(statusText().startsWith("Cannot open " + sim.portPath() + ": "), qPrintable(statusText()));

    // The expected text has the form "name (process 1234)", built from this test's own file name
    // and process number.
    const QString holder = QString("%1 (process %2)")
                               .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(QCoreApplication::applicationPid());
    QVERIFY2(statusText().endsWith(" The port is in use by " + holder + ": close that program, then connect again."),
             qPrintable(statusText()));
    // The bar is too short for all of it; the tool tip holds every word.
    auto *label = window->findChild<StatusLabel *>("statusLabel");
    QVERIFY(label->isCut());
    // The tool tip is rich text, so it is turned back into plain text before it is compared with
    // the label.
    QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), statusText());
    // Being refused the port must also mean that nothing was sent through it.
    for (const QJsonObject &e : sim.trace())
        QVERIFY2(e.value("dir") != "rx", "the gimbal was sent something");
}

void tst_MainWidget::missingManualAndFeedbackProgram()
{
    makeWindow({});
    // The test's program folder holds no manual, so the click ends in a message that names the
    // file looked for.
    QTest::mouseClick(window->findChild<sysButton *>("helpButton"), Qt::LeftButton);
    QVERIFY2(statusText().contains("Manual/LUM-K-4R-en.pdf"), qPrintable(statusText()));
    QTest::mouseClick(window->findChild<sysButton *>("feedbackButton"), Qt::LeftButton);
    QVERIFY2(statusText().contains(QDir::toNativeSeparators(folder->path())),
             qPrintable(statusText()));
    QVERIFY2(statusText().contains("Voxline"), qPrintable(statusText()));

    // A stored 257 is English: Help looks for the English manual.
    window.reset();
    // Cut to one byte, 257 would be 1 and Help would look for the Chinese manual.
    writeSysIni("System/lang", "257");
    makeWindow({});
    QTest::mouseClick(window->findChild<sysButton *>("helpButton"), Qt::LeftButton);
    QVERIFY2(statusText().contains("Manual/LUM-K-4R-en.pdf"), qPrintable(statusText()));
}

// Unlike the file locator's test, this one shows widgets and therefore needs a full application
// object.
QTEST_MAIN(tst_MainWidget)
#include "tst_mainwidget.moc"
