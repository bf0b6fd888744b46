// The basic settings page's controls, against the simulated gimbal: the byte of the block each
// one writes and shows again when the store changes, the reverse boxes' two values, the channel
// lists, a stored byte out of a control's range, the keys a spin box keeps, the wheel that only a
// chosen control takes, and the controls kept from editing until each connection's first read.

#include "basicpagefixture.h"
#include "basicsettingpage.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "languagecode.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

namespace {

// One notch of the wheel, away from the user, over the middle of the widget.
void turnWheel(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // The 120 is one notch in eighths of a degree, that is 15 degrees. Sent this way, the event
    // still passes through QApplication, which gives focus to a widget whose policy is WheelFocus
    // before it sees the turn.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// The number a control shows: a spin box's value or a combo box's index. The widget must be one of
// the two, as the second cast is used without a check.
int valueOf(QWidget *widget)
{
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return spin->value();
    return qobject_cast<QComboBox *>(widget)->currentIndex();
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a _data partner once for
// each row of its table. The page, its link and the access to the stored block come from the
// fixture.
class tst_BasicSettingPageControls : public BasicPageFixture
{
    Q_OBJECT

private slots:
    void controlWritesItsByte_data();
    void controlWritesItsByte();
    void otherKeysReachTheSpinBox();
    void reverseBoxStoresMinusOneThenOne();
    void channelListNamesEveryChannel();
    void outOfRangeByteShowsLimitAndStays();
    void wheelChangesOnlyTheChosenControl_data();
    void wheelChangesOnlyTheChosenControl();
    void controlsWaitForTheFirstReadOfEachConnection();
};

// The value column is what the control is set to, the stored column the same as an unsigned byte.
// A negative angle is stored in two's complement: -90 gives 256 - 90 = 166, which is 0xa6.
void tst_BasicSettingPageControls::controlWritesItsByte_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");

    QTest::newRow("receiver type") << "comboBoxReceiverType" << 0 << 1 << 1;
    QTest::newRow("default mode") << "comboBoxDefaultMode" << 1 << 1 << 1;
    QTest::newRow("tilt control mode") << "comboBoxPitchArMode" << 3 << 1 << 1;
    QTest::newRow("roll max rate") << "spinBoxRollMaxRate" << 4 << 200 << 200;
    QTest::newRow("tilt max rate") << "spinBoxPitchMaxRate" << 5 << 17 << 17;
    QTest::newRow("pan max rate") << "spinBoxHeadingMaxRate" << 6 << 0 << 0;
    QTest::newRow("tilt max angle") << "spinBoxPitchAngleMax" << 9 << 125 << 125;
    QTest::newRow("tilt min angle") << "spinBoxPitchAngleMin" << 10 << -90 << 0xa6;
    QTest::newRow("pan max angle") << "spinBoxPanAngleMax" << 11 << 125 << 125;
    QTest::newRow("pan min angle") << "spinBoxPanAngleMin" << 12 << -125 << 0x83;
    QTest::newRow("roll init angle") << "spinBoxRollAngleZero" << 13 << -35 << 0xdd;
    QTest::newRow("tilt init angle") << "spinBoxPitchAngleZero" << 14 << -1 << 0xff;
    QTest::newRow("pan init angle") << "spinBoxHeadingAngleZero" << 15 << 40 << 40;
    // The reverse boxes are clicked, not set, so their value column goes unused. The 255 they
    // store is -1 as a byte.
    QTest::newRow("tilt reversed") << "checkBoxTiltRev" << 16 << 1 << 255;
    QTest::newRow("mode reversed") << "checkBoxModeRev" << 17 << 1 << 255;
    QTest::newRow("pan reversed") << "checkBoxPanRev" << 18 << 1 << 255;
    QTest::newRow("tilt channel") << "comboBoxTiltChannel" << 24 << 7 << 7;
    QTest::newRow("mode channel") << "comboBoxModeChannel" << 25 << 18 << 18;
    QTest::newRow("pan channel") << "comboBoxPanChannel" << 26 << 3 << 3;
    QTest::newRow("roll torque") << "spinBoxMotorTorqueRoll" << 32 << 150 << 150;
    QTest::newRow("tilt torque") << "spinBoxMotorTorqueTilt" << 33 << 1 << 1;
    QTest::newRow("pan torque") << "spinBoxMotorTorquePan" << 34 << 99 << 99;
}

void tst_BasicSettingPageControls::controlWritesItsByte()
{
    QFETCH(QString, control);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(int, stored);

    // Start from a value the control does not show, so that setting it is a change.
    storeByte(byte, 0x55);
    refresh();
    // Further requests must have gone out before the count is taken, so that an upload left from
    // the setup is not mistaken for one caused by the control.
    QVERIFY2(linkHasCycled(2), "the link did not go on sending requests");
    const int before = uploads();
    QWidget *widget = child<QWidget>(qPrintable(control));
    // Setting a spin box or a combo box emits its change signal only if the value differs from the
    // one shown. The check box gets a real click, 10 pixels from its left edge, where the
    // indicator is, since the widget can be wider than its text.
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(value);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(value);
    else
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
    QCOMPARE(int(storedByte(byte)), stored);

    // A spin box waits for Return, highlighted alone; the other controls upload at once.
    const bool isSpinBox = qobject_cast<QSpinBox *>(widget) != nullptr;
    // For a combo box or a check box the comparison with the widget is false for every spin box,
    // so the loop then demands that none is highlighted.
    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet() == kHighlightStyle, box == widget);
    // An upload that should not happen needs time to show itself; without these cycles the
    // unchanged count for a spin box would prove nothing.
    QVERIFY2(linkHasCycled(2), "the link did not go on sending requests");
    QCOMPARE(uploads(), before + (isSpinBox ? 0 : 1));

    // Read back: the control shows the value again after the store has been elsewhere.
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // Move the box off its value so that only the refresh can bring it back: 1 goes to 2,
        // anything else to 1. This edit changes the stored byte too, so the byte is put back
        // before the refresh. In the -1 row, 0xff must be read as signed to pass.
        spin->setValue(value == 1 ? 2 : 1);
        storeByte(byte, quint8(stored));
        refresh();
        QCOMPARE(spin->value(), value);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // No combo box row uses index 0, so the list is sure to leave its value in between.
        storeByte(byte, 0);
        refresh();
        storeByte(byte, quint8(stored));
        refresh();
        QCOMPARE(combo->currentIndex(), value);
    } else {
        auto *box = qobject_cast<QCheckBox *>(widget);
        // A stored 1 means not reversed and must leave the box clear, although it is not zero.
        storeByte(byte, 1);
        refresh();
        QVERIFY(!box->isChecked());
        storeByte(byte, quint8(stored));
        refresh();
        QVERIFY(box->isChecked());
    }
}

void tst_BasicSettingPageControls::otherKeysReachTheSpinBox()
{
    auto *spin = child<QSpinBox>("spinBoxMotorTorqueTilt");
    storeByte(33, 100);
    refresh();
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 101);
    QCOMPARE(int(storedByte(33)), 101);
    // A step can leave the whole number selected. End drops the selection, so that Backspace takes
    // only the last digit and 101 becomes 10.
    QTest::keyClick(spin, Qt::Key_End);
    QTest::keyClick(spin, Qt::Key_Backspace);
    QCOMPARE(spin->text(), QString("10"));
    // The byte follows each keystroke, without waiting for Return or for the focus to leave.
    QCOMPARE(int(storedByte(33)), 10);
}

void tst_BasicSettingPageControls::reverseBoxStoresMinusOneThenOne()
{
    storeByte(16, 0);
    refresh();
    auto *box = child<QCheckBox>("checkBoxTiltRev");
    QVERIFY(!box->isChecked());
    const QPoint onTheBox(10, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, onTheBox);
    QCOMPARE(int(storedByte(16)), 255);
    QTest::mouseClick(box, Qt::LeftButton, {}, onTheBox);
    // Clearing the box stores 1, not the 0 it started from: 0 is shown as clear but is not what a
    // click writes.
    QCOMPARE(int(storedByte(16)), 1);
}

void tst_BasicSettingPageControls::channelListNamesEveryChannel()
{
    auto *combo = child<QComboBox>("comboBoxModeChannel");
    // Eighteen channels and the unmapped entry at index 0, so that an index is also the byte
    // stored for it.
    QCOMPARE(combo->count(), 19);
    QCOMPARE(combo->itemText(0), QString("UnMapping"));
    QCOMPARE(combo->itemText(1), QString("Channel 1"));
    QCOMPARE(combo->itemText(18), QString("Channel 18"));

    // Start away from index 0; choosing the entry already shown would emit no change and write
    // nothing.
    storeByte(25, 5);
    refresh();
    combo->setCurrentIndex(combo->findText("UnMapping"));
    QCOMPARE(int(storedByte(25)), 0);
    combo->setCurrentIndex(combo->findText("Channel 18"));
    QCOMPARE(int(storedByte(25)), 18);
}

void tst_BasicSettingPageControls::outOfRangeByteShowsLimitAndStays()
{
    // Both bytes lie past what their controls can show: 250 is over the rate's limit of 200, and
    // 40 is over the last channel index, 18. The spin box stops at its limit, while the combo box
    // selects nothing.
    storeByte(4, 250);
    storeByte(24, 40);
    refresh();
    QCOMPARE(child<QSpinBox>("spinBoxRollMaxRate")->value(), 200);
    QCOMPARE(child<QComboBox>("comboBoxTiltChannel")->currentIndex(), -1);
    // Showing 200 changes the spin box, yet that must not count as an edit, or merely opening the
    // page would overwrite the gimbal's setting.
    QCOMPARE(int(storedByte(4)), 250);
    QCOMPARE(int(storedByte(24)), 40);
}

void tst_BasicSettingPageControls::wheelChangesOnlyTheChosenControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("turned");  // after one notch away from the user
    QTest::newRow("torque") << "spinBoxMotorTorquePan" << 34 << 90 << 91;
    QTest::newRow("limit") << "spinBoxPitchAngleMax" << 9 << 40 << 41;
    // A combo box goes to the previous entry when the wheel turns away from the user, so its index
    // falls where a spin box's value rises.
    QTest::newRow("channel") << "comboBoxTiltChannel" << 24 << 2 << 1;
    QTest::newRow("receiver") << "comboBoxReceiverType" << 0 << 1 << 0;
}

void tst_BasicSettingPageControls::wheelChangesOnlyTheChosenControl()
{
    QFETCH(QString, control);
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(int, turned);
    storeByte(byte, quint8(stored));
    refresh();
    QWidget *widget = child<QWidget>(qPrintable(control));
    // StrongFocus takes focus by Tab and by click but not by the wheel. With WheelFocus the first
    // turn would itself choose the control.
    QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);
    page->activateWindow();
    // A widget has the focus only while its window is the active one, so the focus checks below
    // depend on this.
    QVERIFY2(QTest::qWaitForWindowActive(page.get()), "the page never became the active window");
    child<QWidget>("spinBoxRollMaxRate")->setFocus();
    if (control == "spinBoxRollMaxRate")
        child<QWidget>("spinBoxPitchMaxRate")->setFocus();
    QVERIFY2(linkHasCycled(2), "the link did not go on sending requests");
    const int before = uploads();

    // Passing over it on the way down the page.
    turnWheel(widget);
    QCOMPARE(valueOf(widget), stored);
    QCOMPARE(int(storedByte(byte)), stored);
    QVERIFY(!widget->hasFocus());
    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet(), QString());
    QVERIFY2(linkHasCycled(2), "the link did not go on sending requests");
    QCOMPARE(uploads(), before);

    // Chosen, it takes the wheel.
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    turnWheel(widget);
    QCOMPARE(valueOf(widget), turned);
    QCOMPARE(int(storedByte(byte)), turned);
}

void tst_BasicSettingPageControls::controlsWaitForTheFirstReadOfEachConnection()
{
    GimbalSim other;
    // The delayed replies hold open the time between the connection and the end of the first read,
    // which the checks below must fall into.
    QVERIFY2(other.start({"--reply-delay-ms", "1000"}), qPrintable(other.errorString()));
    // Byte 34 is the pan torque; 123 is looked for in its spin box once the read is done.
    QVERIFY(other.control("param 34 123").startsWith("ok"));
    // The page on a link of its own, whose gimbal is slow to answer.
    Commrt slowLink;
    slowLink.start();
    BasicSettingPage slowPage(nullptr, &slowLink, LanguageEnglish);
    // Queued, the update runs from the event loop of the page's own thread, as widgets require,
    // even if the link emits from another.
    connect(&slowLink, &Commrt::parametersChanged, &slowPage, &BasicSettingPage::updatePage, Qt::QueuedConnection);
    // This accepts one such message, and the test fails if none arrives, so the page must have
    // been updated.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    const auto editable = [&slowPage] {
        QStringList states;
        for (QWidget *w : slowPage.findChildren<QWidget *>()) {
            if (qobject_cast<QSpinBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
                states << QString("%1 %2").arg(w->objectName()).arg(w->isEnabled());
        }
        return states;
    };
    const auto allAre = [&editable](bool enabled) {
        for (const QString &state : editable()) {
            if (!state.endsWith(enabled ? " 1" : " 0"))
                return false;
        }
        return true;
    };
    // The 22 controls match the rows of controlWritesItsByte_data. The count also matters because
    // allAre returns true for an empty list.
    QCOMPARE(editable().size(), 13 + 6 + 3);
    QVERIFY2(allAre(false), qPrintable(editable().join(", ")));

    slowLink.setPortName(other.portPath());
    slowLink.connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(slowLink.isConnected(), "the link did not connect to the slow gimbal", kGimbalTimeoutMs);
    // The gimbal has answered, but not yet with all its parameters.
    QVERIFY2(!slowLink.parametersRead(), "the parameters came too soon for this test");
    // Deliver whatever the connection has queued for the page, so that controls enabled by
    // connecting alone would be caught here.
    QCoreApplication::processEvents();
    QVERIFY2(allAre(false), qPrintable(editable().join(", ")));
    QTRY_VERIFY2_WITH_TIMEOUT(allAre(true), "the controls never became editable after the read", kGimbalTimeoutMs);
    QCOMPARE(slowPage.findChild<QSpinBox *>("spinBoxMotorTorquePan")->value(), 123);

    slowLink.disconnectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(allAre(false), "the controls stayed editable after the disconnect", kGimbalTimeoutMs);
    // The thread must have ended before slowLink is destroyed at the end of the scope; Qt aborts
    // when a running QThread is destroyed.
    slowLink.stop();
    slowLink.wait();
}

QTEST_MAIN(tst_BasicSettingPageControls)
#include "tst_basicsettingpage_controls.moc"
