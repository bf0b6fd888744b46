// The window's pieces on their own: the status bar's tables, the title bar's drag area, the
// picture buttons, the clickable label and the tool bar's toggle.

#include "clickedlabel.h"
#include "commrt.h"
#include "contentwidget.h"
#include "languagecode.h"
#include "statuswidget.h"
#include "sysbutton.h"
#include "titlewidget.h"
#include "mainwidget.h"
#include "toolwidget.h"
#include "windowshape.h"

#include <algorithm>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// The event goes straight to the given widget, even where a child covers the point or the point
// lies outside it. The first button is the one that changed, NoButton for a move; buttons are
// those held after the event. The global position is worked out from where the widget stands now,
// which matters once a drag has moved it.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Sending the event by hand makes the result independent of where the real pointer is.
void sendEnter(QWidget *widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void sendLeave(QWidget *widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Keyboard focus and shortcuts need an active window. The result is false if activation does not
// come in time, so callers check it before they send keys.
bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A word is returned when no widget has the focus, so a failed comparison reads clearly and no
// null pointer is followed.
QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("nothing");
}

// The label must exist under that name, since the pointer found is used without a check.
QString labelText(QWidget *parent, const char *name)
{
    return parent->findChild<QLabel *>(name)->text();
}

// A title bar at the top of an 850-pixel-wide window, as the main window holds it. The window
// stands inside a screen-sized widget, so that its moves are seen at once on every platform.
struct TitleBarWindow {
    QWidget screen;
    // Both pointers are owned through Qt's parent chain: the screen deletes the window, and the
    // window deletes the bar. Nothing else may delete them.
    QWidget *window;
    titleWidget *bar;

    TitleBarWindow()
    {
        screen.resize(1200, 900);
        window = new QWidget(&screen);
        window->setFixedSize(850, 600);
        bar = new titleWidget(window);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        // The stretch takes up the spare height, so the bar stays at the top.
        layout->addStretch();
        window->move(100, 100);
        // Showing comes last because children that exist by then are shown with their parent,
        // while later ones would stay hidden.
        screen.show();
    }
};

} // namespace

// Each test builds its own widgets, so no state passes from one to the next. Signals are counted
// with spies, and label texts, positions and grabbed pictures are read back directly. Tests that
// need the keyboard call activate first.
class tst_ShellWidgets : public QObject
{
    Q_OBJECT

private slots:
    void windowShapeIsTheRoundedRectanglePainted_data();
    void windowShapeIsTheRoundedRectanglePainted();
    void statusCodes_data();
    void statusCodes();
    void codesThatNameThePortShowWithIt_data();
    void codesThatNameThePortShowWithIt();
    void gimbalStates_data();
    void gimbalStates();
    void freeTextAndClosedPort();

    void dragArea_data();
    void dragArea();
    void rightButtonDoesNotDrag();
    void doubleClick();
    void titleButtonsEmit();

    void sysButtonStates();
    void sysButtonPictureSizes();
    void clickedLabelUnderlines();
    void titleBarTabAndSpaceReachEveryButton();
    void languageWordOpensTheMenuAndNeverDrags();
    void altKeysPressTheToolBarButtons_data();
    void altKeysPressTheToolBarButtons();
    void buttonKeepsItsTextAndShowsItsKeyUnderlined_data();
    void buttonKeepsItsTextAndShowsItsKeyUnderlined();
    void everyControlShowsWhereTheKeyboardIs_data();
    void everyControlShowsWhereTheKeyboardIs();

    void toggle();
    void closedPortNotice();
    void portComboRefill();
    void pageList();

    void pageBackgroundLooksAsTheWholePicture();
};

// Each error code is the matching success code plus 128: 2 is the stop command uploaded and 130,
// which is 2 + 128, its error. Only 254 and 255 also empty the gimbal's state.
void tst_ShellWidgets::statusCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("clearsState");
    QTest::newRow("1") << 1 << "Gimbal Run CMD Uploaded" << false;
    QTest::newRow("2") << 2 << "Gimbal Stop CMD Uploaded" << false;
    QTest::newRow("3") << 3 << "Parameters Saved OK" << false;
    QTest::newRow("4") << 4 << "Angles Calibrated OK" << false;
    QTest::newRow("5") << 5 << "Sensors Calibrated OK" << false;
    // 6 and 134 lie one past the ends of the two runs, and must leave the earlier text alone.
    QTest::newRow("6 changes nothing") << 6 << "before" << false;
    QTest::newRow("129") << 129 << "Gimbal Run CMD Error" << false;
    QTest::newRow("130") << 130 << "Gimbal Stop CMD Error" << false;
    QTest::newRow("131") << 131 << "Save Flash CMD Error" << false;
    QTest::newRow("132") << 132 << "Angles Calibrated Error" << false;
    QTest::newRow("133") << 133 << "Sensor Calib CMD Error" << false;
    QTest::newRow("134 changes nothing") << 134 << "before" << false;
    QTest::newRow("251") << 251 << "<h6><font color=#ff0000>Parameters Uploading...</font></h6>" << false;
    QTest::newRow("252") << 252 << "Parameters Uploaded" << false;
    QTest::newRow("253") << 253 << "Connected" << false;
    QTest::newRow("254") << 254 << "Unconnected" << true;
    QTest::newRow("255") << 255 << "Disconnected" << true;
    QTest::newRow("0 changes nothing") << 0 << "before" << false;
    QTest::newRow("1000 changes nothing") << 1000 << "before" << false;
}

void tst_ShellWidgets::statusCodes()
{
    QFETCH(int, code);
    QFETCH(QString, status);
    QFETCH(bool, clearsState);
    statusWidget bar;
    // Both labels are filled first, so that "changes nothing" and "cleared" can be told apart from
    // a label that was empty all along.
    bar.statusTextChanged(QString("before"));
    bar.rightStateTextChanged(2);
    // The cast chooses the overload for codes; the QString one above shows free text.
    bar.statusTextChanged(quint16(code));
    QCOMPARE(labelText(&bar, "statusLabel"), status);
    QCOMPARE(labelText(&bar, "stateLabel"), clearsState ? QString() : QString("Gimbal State : Run"));
}

// 257 is 256 + 1 and 258 is 256 + 2, so cut to a byte they would read as the run and stop codes.
// The rows without a port expect "before", which rules that out.
void tst_ShellWidgets::codesThatNameThePortShowWithIt_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("clearsState");
    QTest::newRow("257") << 257 << "ttyUSB0"
                         << QString::fromUtf8("No gimbal answers on ttyUSB0. Check that the gimbal is switched on, that its "
                                              "cable is plugged in and that ttyUSB0 is its port. Still waiting for it…")
                         << false;
    QTest::newRow("258") << 258 << "ttyUSB0" << QString::fromUtf8("Waiting for the gimbal on ttyUSB0…") << false;
    QTest::newRow("257 without its port changes nothing") << 257 << QString() << "before" << false;
    QTest::newRow("258 without its port changes nothing") << 258 << QString() << "before" << false;
    // A code whose text names no port shows the same text when a port is passed along.
    QTest::newRow("255 with a port") << 255 << "ttyUSB0" << "Disconnected" << true;
}

void tst_ShellWidgets::codesThatNameThePortShowWithIt()
{
    QFETCH(int, code);
    QFETCH(QString, port);
    QFETCH(QString, status);
    QFETCH(bool, clearsState);
    statusWidget bar;
    bar.statusTextChanged(QString("before"));
    bar.rightStateTextChanged(2);
    // An empty port in the table means the call with the code alone, not a call with an empty
    // name.
    if (port.isEmpty())
        bar.statusTextChanged(quint16(code));
    else
        bar.statusTextChanged(quint16(code), port);
    QCOMPARE(labelText(&bar, "statusLabel"), status);
    QCOMPARE(labelText(&bar, "stateLabel"), clearsState ? QString() : QString("Gimbal State : Run"));
}

void tst_ShellWidgets::gimbalStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Gimbal State : Stop";
    QTest::newRow("1") << 1 << "Gimbal State : Pause";
    QTest::newRow("2") << 2 << "Gimbal State : Run";
    QTest::newRow("3") << 3 << "Gimbal State : UnusualStop";
    // 4 is the first value past the known states. It must leave the "Pause" that the test sets
    // beforehand.
    QTest::newRow("4 changes nothing") << 4 << "Gimbal State : Pause";
    QTest::newRow("255 changes nothing") << 255 << "Gimbal State : Pause";
}

void tst_ShellWidgets::gimbalStates()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    statusWidget bar;
    bar.statusTextChanged(QString("status"));
    bar.rightStateTextChanged(1);
    bar.rightStateTextChanged(quint8(state));
    QCOMPARE(labelText(&bar, "stateLabel"), text);
    // The two labels are independent: a new state leaves the status text as it was.
    QCOMPARE(labelText(&bar, "statusLabel"), QString("status"));
}

void tst_ShellWidgets::freeTextAndClosedPort()
{
    statusWidget bar;
    // A new bar shows nothing in either label until it is told something.
    QCOMPARE(labelText(&bar, "statusLabel"), QString());
    QCOMPARE(labelText(&bar, "stateLabel"), QString());
    QCOMPARE(bar.height(), statusWidget::kHeightPx);

    bar.rightStateTextChanged(0);
    bar.statusTextChanged(QString("Calibrate Sensor Now..."));
    QCOMPARE(labelText(&bar, "statusLabel"), QString("Calibrate Sensor Now..."));
    QCOMPARE(labelText(&bar, "stateLabel"), QString("Gimbal State : Stop"));

    // The closed-port notice has the same effect as code 254: "Unconnected" on one side and no
    // state on the other.
    bar.onDisplayCloseCOMPort();
    QCOMPARE(labelText(&bar, "statusLabel"), QString("Unconnected"));
    QCOMPARE(labelText(&bar, "stateLabel"), QString());
}

void tst_ShellWidgets::dragArea_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<bool>("drags");
    QTest::newRow("left edge") << 0 << true;
    QTest::newRow("on the title label") << 40 << true;
    // The window is 850 wide and the button area takes the right-most 170 pixels, so 850 - 170 =
    // 680 is the first x that does not drag and 679 the last that does.
    QTest::newRow("x = 679") << 679 << true;
    QTest::newRow("x = 680") << 680 << false;
    QTest::newRow("on the close button") << 840 << false;
}

void tst_ShellWidgets::dragArea()
{
    QFETCH(int, pressX);
    QFETCH(bool, drags);
    TitleBarWindow w;
    QCOMPARE(w.bar->width(), 850);
    QCOMPARE(w.bar->height(), titleWidget::kHeightPx);
    const QPoint start = w.window->pos();

    const QPoint press(pressX, 5);
    // The press is sent to the bar even at x = 840, where a button would normally take it, so the
    // row checks the bar's own limit.
    sendMouse(w.bar, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w.bar, QEvent::MouseMove, press + QPoint(-30, 12), Qt::NoButton, Qt::LeftButton);
    // With a drag the window goes from (100, 100) to (70, 112); without one it stays put.
    QCOMPARE(w.window->pos(), drags ? start + QPoint(-30, 12) : start);
    sendMouse(w.bar, QEvent::MouseButtonRelease, press + QPoint(-30, 12), Qt::LeftButton, Qt::NoButton);

    // After the release, moving does nothing.
    const QPoint afterRelease = w.window->pos();
    // The left button is still reported as held, so only the earlier release can be what stops
    // this move.
    sendMouse(w.bar, QEvent::MouseMove, press + QPoint(-50, 20), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w.window->pos(), afterRelease);
}

void tst_ShellWidgets::rightButtonDoesNotDrag()
{
    TitleBarWindow w;
    const QPoint start = w.window->pos();
    sendMouse(w.bar, QEvent::MouseButtonPress, QPoint(100, 5), Qt::RightButton, Qt::RightButton);
    sendMouse(w.bar, QEvent::MouseMove, QPoint(140, 25), Qt::NoButton, Qt::RightButton);
    // A move with only the right button held leaves the window where it is.
    QCOMPARE(w.window->pos(), start);
    // The drag was started by the right press: holding the left button now moves the window.
    sendMouse(w.bar, QEvent::MouseMove, QPoint(140, 25), Qt::NoButton, Qt::LeftButton);
    // The distance is measured from the right press: (140, 25) - (100, 5) = (40, 20).
    QCOMPARE(w.window->pos(), start + QPoint(40, 20));
}

void tst_ShellWidgets::doubleClick()
{
    TitleBarWindow w;
    QSignalSpy showMax(w.bar, &titleWidget::showMax);
    sendMouse(w.bar, QEvent::MouseButtonDblClick, QPoint(40, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(showMax.count(), 1);
    // x = 700 lies past the drag area's end at 680, so the count must stay at 1.
    sendMouse(w.bar, QEvent::MouseButtonDblClick, QPoint(700, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(showMax.count(), 1);
    QCOMPARE(w.window->size(), QSize(850, 600));
}

void tst_ShellWidgets::titleButtonsEmit()
{
    TitleBarWindow w;
    QSignalSpy menu(w.bar, &titleWidget::showMenu);
    QSignalSpy help(w.bar, &titleWidget::showHelp);
    QSignalSpy feedback(w.bar, &titleWidget::showFeedback);
    QSignalSpy min(w.bar, &titleWidget::showMin);
    QTest::mouseClick(w.bar->findChild<sysButton *>("languageButton"), Qt::LeftButton);
    QTest::mouseClick(w.bar->findChild<sysButton *>("helpButton"), Qt::LeftButton);
    QTest::mouseClick(w.bar->findChild<sysButton *>("feedbackButton"), Qt::LeftButton);
    QTest::mouseClick(w.bar->findChild<sysButton *>("minButton"), Qt::LeftButton);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(help.count(), 1);
    QCOMPARE(feedback.count(), 1);
    QCOMPARE(min.count(), 1);

    // The buttons sit in the right-most 170 pixels, the labels read as given.
    for (auto *button : w.bar->findChildren<sysButton *>())
        QVERIFY2(button->geometry().left() >= 850 - titleWidget::kButtonAreaWidthPx
                     || button->objectName() == "languageButton",
                 qPrintable(button->objectName()));
    QStringList texts;
    for (auto *label : w.bar->findChildren<QLabel *>())
        texts << label->text();
    // The spaces are part of the texts. The labels come in the order of the bar's child list, so
    // creating them in another order would fail here.
    QCOMPARE(texts, (QStringList{"    LUM K-4R  ", " Language", "Help "}));
}

// Walks the button through its states with hand-made events. The state follows enter, leave, press
// and release, and the click belongs to the release, whatever the pointer did in between.
void tst_ShellWidgets::sysButtonStates()
{
    QWidget window;
    auto *button = new sysButton("sys_button_min.png", "Min", &window);
    window.show();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QCOMPARE(button->state(), int(sysButton::Normal));
    QCOMPARE(button->toolTip(), QString("Min"));

    sendEnter(button);
    QCOMPARE(button->state(), int(sysButton::Hovered));
    sendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(button->state(), int(sysButton::Pressed));
    // A press alone does not click.
    QCOMPARE(clicked.count(), 0);

    // Pressed, moved off and released outside: the click still happens.
    sendLeave(button);
    // Leaving resets the look at once, though the mouse button is still down.
    QCOMPARE(button->state(), int(sysButton::Normal));
    sendMouse(button, QEvent::MouseButtonRelease, QPoint(200, 90), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toBool(), false);
    // A release sets the hovered look even though this one happened outside the button.
    QCOMPARE(button->state(), int(sysButton::Hovered));

    // Any mouse button presses and clicks.
    sendMouse(button, QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton, Qt::RightButton);
    QCOMPARE(button->state(), int(sysButton::Pressed));
    sendMouse(button, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::RightButton, Qt::NoButton);
    QCOMPARE(clicked.count(), 2);
}

void tst_ShellWidgets::sysButtonPictureSizes()
{
    struct Expected {
        const char *picture;
        QSize size;
    };
    const Expected expected[] = {
        {"title_bar_menu.png", {33, 22}},     {"title_bar_feedback.png", {33, 22}},
        {"title_bar_help.png", {33, 22}},     {"sys_button_min.png", {33, 22}},
        {"sys_button_close.png", {47, 22}},
    };
    for (const Expected &e : expected) {
        // The size is read straight after construction, without showing the button, so it has to
        // be set by then.
        sysButton button(e.picture, QString());
        QCOMPARE(button.size(), e.size);
    }
    // A picture that cannot be loaded gives a button of no size, and nothing else happens.
    sysButton missing("no_such_picture.png", QString());
    QCOMPARE(missing.size(), QSize(0, 0));
}

void tst_ShellWidgets::clickedLabelUnderlines()
{
    ClickedLabel label;
    label.setText("abc");
    QSignalSpy clicked(&label, &ClickedLabel::clicked);
    // The colour is checked in the disabled group as well, where a style would otherwise grey the
    // text.
    QCOMPARE(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 255));

    sendEnter(&label);
    // The underline is put into the text itself, so text() holds the tags while the pointer is
    // over the label.
    QCOMPARE(label.text(), QString("<u>abc</u>"));
    sendLeave(&label);
    QCOMPARE(label.text(), QString("abc"));

    sendMouse(&label, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::RightButton, Qt::NoButton);
    // One release is enough: there was no press before it, and it was the right button.
    QCOMPARE(clicked.count(), 1);
}

void tst_ShellWidgets::titleBarTabAndSpaceReachEveryButton()
{
    TitleBarWindow w;
    QVERIFY2(activate(&w.screen), "the window did not become active");
    QSignalSpy menu(w.bar, &titleWidget::showMenu);
    QSignalSpy help(w.bar, &titleWidget::showHelp);
    QSignalSpy feedback(w.bar, &titleWidget::showFeedback);
    QSignalSpy min(w.bar, &titleWidget::showMin);
    auto *language = w.bar->findChild<sysButton *>("languageButton");
    // The walk starts from a known button; each Tab below moves on from wherever the focus is
    // then.
    language->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), QString("languageButton"));
    QTest::keyClick(language, Qt::Key_Space);
    QCOMPARE(menu.count(), 1);

    // Left to right as they read, help before feedback.
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        // The focused widget is looked up again for each key, because Tab has just changed it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    QCOMPARE(reached, (QStringList{"helpButton", "feedbackButton", "minButton", "closeButton"}));
    QCOMPARE(help.count(), 1);
    QCOMPARE(feedback.count(), 1);
    QCOMPARE(min.count(), 1);
}

void tst_ShellWidgets::languageWordOpensTheMenuAndNeverDrags()
{
    TitleBarWindow w;
    QSignalSpy menu(w.bar, &titleWidget::showMenu);
    auto *word = w.bar->findChild<QLabel *>("languageLabel");
    QCOMPARE(word->text(), QString(" Language"));
    // The word lies inside the drag area, so a press that got through to the bar would begin a
    // drag.
    QVERIFY(w.bar->inDragArea(word->geometry().right()));
    const QPoint start = w.window->pos();
    sendMouse(word, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    // The pointer moves by (3, 1) with the button held, which would shift the window if the word
    // let the drag through.
    sendMouse(word, QEvent::MouseMove, QPoint(8, 6), Qt::NoButton, Qt::LeftButton);
    sendMouse(word, QEvent::MouseButtonRelease, QPoint(8, 6), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.window->pos(), start);
    // The small move does not spoil the click, since the release is still on the word.
    QCOMPARE(menu.count(), 1);

    // Let go away from the word: no menu.
    sendMouse(word, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    sendMouse(word, QEvent::MouseButtonRelease, QPoint(5, 40), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(w.window->pos(), start);
}

void tst_ShellWidgets::altKeysPressTheToolBarButtons_data()
{
    QTest::addColumn<int>("key");
    // The signal is kept as text, made by SIGNAL(), so that one column can name different signals
    // and the spy can take it from the row.
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("Alt+C connects") << int(Qt::Key_C) << QByteArray(SIGNAL(serialConnect()));
    QTest::newRow("Alt+R runs the gimbal") << int(Qt::Key_R) << QByteArray(SIGNAL(runGimbal()));
    QTest::newRow("Alt+S stops it") << int(Qt::Key_S) << QByteArray(SIGNAL(stopGimbal()));
    QTest::newRow("Alt+W writes the flash") << int(Qt::Key_W) << QByteArray(SIGNAL(writeFlash()));
}

void tst_ShellWidgets::altKeysPressTheToolBarButtons()
{
    QFETCH(int, key);
    QFETCH(QByteArray, signal);
    toolWidget bar;
    QVERIFY2(activate(&bar), "the tool bar did not become active");
    QSignalSpy pressed(&bar, signal.constData());
    QSignalSpy connects(&bar, &toolWidget::serialConnect);
    // The key goes to the bar, not to a button, so it works only if the bar passes it on as a
    // shortcut.
    QTest::keyClick(&bar, Qt::Key(key), Qt::AltModifier);
    // The button may act a little after the key, so the count is waited for.
    QTRY_COMPARE(pressed.count(), 1);
    if (key == Qt::Key_C) {
        QCOMPARE(bar.findChild<QPushButton *>("connectButton")->text(), QString("Disconnect"));
        // The same key goes back.
        QSignalSpy disconnects(&bar, &toolWidget::serialDisconnect);
        QTest::keyClick(&bar, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(disconnects.count(), 1);
        QCOMPARE(bar.findChild<QPushButton *>("connectButton")->text(), QString("Connect"));
    } else {
        // The other keys must not touch the connection.
        QCOMPARE(connects.count(), 0);
    }
}

// In the drawnAs column "&" marks the letter to underline, as Qt writes it: "&Run Gimbal"
// underlines the R.
void tst_ShellWidgets::buttonKeepsItsTextAndShowsItsKeyUnderlined_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawnAs");
    QTest::addColumn<int>("key");  // with Alt, as the button's tip names it
    QTest::newRow("Connect") << "connectButton" << "Connect" << "&Connect" << int(Qt::Key_C);
    QTest::newRow("Run Gimbal") << "runButton" << "Run Gimbal" << "&Run Gimbal" << int(Qt::Key_R);
    QTest::newRow("Stop Gimbal") << "stopButton" << "Stop Gimbal" << "&Stop Gimbal" << int(Qt::Key_S);
    QTest::newRow("Write Flash") << "writeFlashButton" << "Write Flash" << "&Write Flash" << int(Qt::Key_W);
}

// Two things must hold together: text() stays without the mark, and the picture equals that of a
// button whose text has it.
void tst_ShellWidgets::buttonKeepsItsTextAndShowsItsKeyUnderlined()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QString, drawnAs);
    QFETCH(int, key);
    toolWidget bar;
    bar.show();
    auto *shown = bar.findChild<QPushButton *>(button);
    QCOMPARE(shown->text(), text);
    // The tip is the key's name as the platform writes it, which on many systems is "Alt+C" for
    // the first row.
    QCOMPARE(shown->toolTip(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))).toString(QKeySequence::NativeText));

    // The same button written with the toolkit's own mark, and without it.
    const auto lookAlike = [&bar, shown](const QString &written) {
        QPushButton other(written, &bar);
        // Style sheet, font and size are copied so that the text's mark is the only difference
        // left between the pictures.
        other.setStyleSheet(shown->styleSheet());
        other.setFont(shown->font());
        other.setFixedSize(shown->size());
        return other.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage drawn = shown->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // This checks the comparison itself: with a style that draws no underline both look-alikes
    // would be equal, and the next line would prove nothing.
    QVERIFY2(lookAlike(drawnAs) != lookAlike(text), "the style here underlines no letter");
    QVERIFY2(drawn == lookAlike(drawnAs), "the key's letter is not underlined as the toolkit underlines it");
}

void tst_ShellWidgets::everyControlShowsWhereTheKeyboardIs_data()
{
    QTest::addColumn<QString>("bar");       // "title", "tool" or "pages"
    QTest::addColumn<QString>("control");   // an object name, or the class of the first one shown
    QTest::newRow("title bar's language button") << "title" << "languageButton";
    QTest::newRow("title bar's close button") << "title" << "closeButton";
    QTest::newRow("page list") << "tool" << "pageList";
    QTest::newRow("port selector") << "tool" << "portSelector";
    QTest::newRow("refresh button") << "tool" << "refreshButton";
    QTest::newRow("Connect") << "tool" << "connectButton";
    QTest::newRow("combo box on a page") << "pages" << "QComboBox";
    QTest::newRow("number box on a page") << "pages" << "QSpinBox";
    QTest::newRow("check box on a page") << "pages" << "QCheckBox";
}

// Grabs the control without the focus, with it and without it again. The first two pictures must
// differ and the last must equal the first, so the focus mark both appears and goes away.
void tst_ShellWidgets::everyControlShowsWhereTheKeyboardIs()
{
    QFETCH(QString, bar);
    QFETCH(QString, control);
    std::unique_ptr<TitleBarWindow> title;
    std::unique_ptr<QWidget> host;
    Commrt link;
    QWidget *window = nullptr;
    if (bar == "title") {
        title = std::make_unique<TitleBarWindow>();
        window = &title->screen;
    } else {
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        if (bar == "tool") {
            // The layout gives the new bar to the host, which then deletes it.
            layout->addWidget(new toolWidget);
        } else {
            // The pages' own controls wait, disabled, for a gimbal; these stand in for them under
            // the pages' style sheet.
            auto *pages = new contentWidget(nullptr, &link, LanguageEnglish);
            layout->addWidget(pages);
            auto *combo = new QComboBox(pages);
            combo->addItems({"Normal", "Follow"});
            combo->move(10, 10);
            (new QSpinBox(pages))->move(200, 10);
            (new QCheckBox("Invert", pages))->move(300, 10);
        }
        host->resize(850, 500);
        window = host.get();
    }
    QVERIFY2(activate(window), "the window did not become active");
    // The name is tried as an object name first; only if that finds nothing does the loop take it
    // as a class name.
    QWidget *target = window->findChild<QWidget *>(control);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // The class must match exactly, and hidden or disabled controls are passed over because
        // they cannot take the focus.
        if (!target && w->isVisible() && w->isEnabled() && w->metaObject()->className() == control)
            target = w;
    }
    QVERIFY2(target, "no such control is shown");
    // A control that Tab skips would fail here, even if setFocus could still reach it.
    QVERIFY(target->focusPolicy() & Qt::TabFocus);

    // The window gives its first control the focus when it is shown.
    target->clearFocus();
    QTRY_VERIFY2(!target->hasFocus(), "the control kept the focus");
    const QImage away = target->grab().toImage();
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(target->hasFocus(), "the control did not take the focus");
    const QImage here = target->grab().toImage();
    QVERIFY2(here != away, "the control looks the same with the keyboard on it");
    target->clearFocus();
    QTRY_VERIFY2(!target->hasFocus(), "the control kept the focus");
    // Equal pictures also show that the difference above came from the focus and not from some
    // other change in between.
    QVERIFY2(target->grab().toImage() == away, "the control does not look as before once the keyboard left");
}

// No link is attached: the text, the selector and isConnectRequested follow the clicks alone,
// without waiting for a port to open.
void tst_ShellWidgets::toggle()
{
    toolWidget bar;
    QSignalSpy connectSpy(&bar, &toolWidget::serialConnect);
    QSignalSpy disconnectSpy(&bar, &toolWidget::serialDisconnect);
    auto *button = bar.findChild<QPushButton *>("connectButton");
    QCOMPARE(button->text(), QString("Connect"));
    QVERIFY(bar.portSelector()->isEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(disconnectSpy.count(), 0);
    QCOMPARE(button->text(), QString("Disconnect"));
    // The port cannot be changed while a connection is asked for.
    QVERIFY(!bar.portSelector()->isEnabled());
    QVERIFY(bar.isConnectRequested());

    QTest::mouseClick(button, Qt::LeftButton);
    // The second click must only disconnect, so the connect count stays at 1.
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(disconnectSpy.count(), 1);
    QCOMPARE(button->text(), QString("Connect"));
    QVERIFY(bar.portSelector()->isEnabled());
    QVERIFY(!bar.isConnectRequested());
}

void tst_ShellWidgets::closedPortNotice()
{
    toolWidget bar;
    QSignalSpy disconnectSpy(&bar, &toolWidget::serialDisconnect);
    auto *button = bar.findChild<QPushButton *>("connectButton");

    bar.onDisplayCloseCOMPort();
    // With the toggle off the notice has nothing to undo, and must not ask for a disconnect.
    QCOMPARE(disconnectSpy.count(), 0);
    QCOMPARE(button->text(), QString("Connect"));

    QTest::mouseClick(button, Qt::LeftButton);
    bar.onDisplayCloseCOMPort();
    // With the toggle on, the notice turns it back as a second click would, and asks for the
    // disconnect once.
    QCOMPARE(disconnectSpy.count(), 1);
    QCOMPARE(button->text(), QString("Connect"));
    QVERIFY(bar.portSelector()->isEnabled());
    QVERIFY(!bar.isConnectRequested());
}

void tst_ShellWidgets::portComboRefill()
{
    toolWidget bar;
    QSignalSpy texts(&bar, &toolWidget::portChosen);
    bar.updatePortCombo({"ttyS0", "ttyUSB0"});
    QCOMPARE(bar.portSelector()->count(), 2);
    QCOMPARE(bar.portSelector()->currentText(), QString("ttyS0"));
    // Only the last notice is compared, so a refill may send more than one on the way to its final
    // choice.
    QCOMPARE(texts.last().first().toString(), QString("ttyS0"));

    bar.updatePortCombo({});
    QCOMPARE(bar.portSelector()->count(), 0);
    // Emptying the list is reported as well, with an empty name, so a listener does not keep the
    // old port.
    QCOMPARE(texts.last().first().toString(), QString());

    QSignalSpy refresh(&bar, &toolWidget::askCommrtThreadUpdateDevices);
    QTest::mouseClick(bar.findChild<QPushButton *>("refreshButton"), Qt::LeftButton);
    // The button only sends a request; the list is filled by whoever answers with updatePortCombo.
    QCOMPARE(refresh.count(), 1);
}

void tst_ShellWidgets::pageList()
{
    toolWidget bar;
    QSignalSpy run(&bar, &toolWidget::runGimbal);
    QSignalSpy stop(&bar, &toolWidget::stopGimbal);
    QSignalSpy flash(&bar, &toolWidget::writeFlash);
    QTest::mouseClick(bar.findChild<QPushButton *>("runButton"), Qt::LeftButton);
    QTest::mouseClick(bar.findChild<QPushButton *>("stopButton"), Qt::LeftButton);
    QTest::mouseClick(bar.findChild<QPushButton *>("writeFlashButton"), Qt::LeftButton);
    QCOMPARE(run.count(), 1);
    QCOMPARE(stop.count(), 1);
    QCOMPARE(flash.count(), 1);

    QListWidget *list = bar.pageList();
    QCOMPARE(list->count(), 3);
    // The first page is current from the start, without a click.
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(list->item(0)->text(), QString("Basic"));
    QCOMPARE(list->item(1)->text(), QString("Tool"));
    QCOMPARE(list->item(2)->text(), QString("Info"));
    QCOMPARE(list->iconSize(), QSize(50, 50));
    // An icon whose picture failed to load would be null.
    QVERIFY(!list->item(2)->icon().isNull());
    QCOMPARE(bar.height(), toolWidget::kHeightPx);
}

void tst_ShellWidgets::pageBackgroundLooksAsTheWholePicture()
{
    Commrt link;
    contentWidget content(nullptr, &link, LanguageEnglish);
    content.resize(850, 2 * 438 + 17);
    // This picture is taken before the palette is replaced below, as it is what the new background
    // is compared with.
    const QImage kept = content.grab().toImage();
    // The picture is a strip of the background; the page's whole width has each of its rows
    // drawn across, as the background itself changes only from top to bottom.
    const QImage strip = QImage(":/images/bg.png").convertToFormat(QImage::Format_ARGB32);
    QImage across(content.width(), strip.height(), QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(across.scanLine(y));
        // The whole row takes the colour of the strip's first pixel, so the comparison holds only
        // while each row of the strip has a single colour.
        std::fill(row, row + across.width(), strip.pixel(0, y));
    }
    QPalette whole = content.palette();
    // The brush is set for all colour groups, so the result does not depend on whether the widget
    // is active.
    whole.setBrush(QPalette::All, content.backgroundRole(), QBrush(QPixmap::fromImage(across)));
    content.setPalette(whole);
    QVERIFY2(content.grab().toImage() == kept, "the pages' background differs from the background drawn across them");
}

void tst_ShellWidgets::windowShapeIsTheRoundedRectanglePainted_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");
    QTest::newRow("the window") << QSize(850, 600) << int(mainWidget::kCornerRadiusPx);
    QTest::newRow("odd sizes") << QSize(851, 37) << 5;
    QTest::newRow("just the corners") << QSize(14, 14) << 5;
    QTest::newRow("narrower than its corners") << QSize(13, 40) << 5;
    QTest::newRow("larger corners") << QSize(200, 120) << 12;
}

// The shape is compared with what the painter really draws, so the mask and the painted outline
// cannot drift apart by even a pixel.
void tst_ShellWidgets::windowShapeIsTheRoundedRectanglePainted()
{
    QFETCH(QSize, size);
    QFETCH(int, radius);
    QBitmap painted(size);
    // A new bitmap's contents are undefined, so it is cleared before the rectangle is drawn.
    painted.fill(Qt::color0);
    {
        QPainter painter(&painted);
        painter.setBrush(Qt::color1);
        // The pen draws in the set colour too, so the outline's own pixels count as part of the
        // shape.
        painter.setPen(Qt::color1);
        painter.drawRoundedRect(painted.rect(), radius, radius, Qt::AbsoluteSize);
    }
    const QRegion shape = WindowShape::rounded(size, radius);
    // A region made from a bitmap holds exactly its color1 pixels.
    QCOMPARE(shape, QRegion(painted));
    // Without this, two plain rectangles would also compare equal.
    QVERIFY2(!shape.contains(QPoint(0, 0)), "a corner pixel is inside the shape");
}

QTEST_MAIN(tst_ShellWidgets)
#include "tst_shellwidgets.moc"
