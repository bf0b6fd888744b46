/*
 * Drives a real settings page against a simulated gimbal and checks what the page stores, shows
 * and sends. One link, connected before the first test, serves nearly the whole run, while each
 * test gets a new page on it; the test of first reads sets up a slow gimbal, link and page of its
 * own. An edit goes from a widget into the shared gimbalParam block and from there over the link
 * to the simulator, so tests look at the block, the widgets and the simulator's trace or dump. The
 * block outlives the pages, so tests first store the bytes they depend on and refresh.
 */
#include "basicsettingpage.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "gimbalstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

#include <memory>

namespace {

// An upper bound in milliseconds, not a fixed delay: the waits end as soon as their condition
// holds.
constexpr int kGimbalTimeoutMs = 5000;
// Style sheets are compared as whole strings, so even the run of spaces has to match what the page
// sets.
const QString kHighlightStyle =
    "QSpinBox {background-color: #fdff40;                            border:1px solid gray;}";
const QString kNormalStyle =
    "QSpinBox {background-color: #ffffff;                            border:1px solid gray;}";
// Expected on both boxes of a pair, not just on the one that was edited.
const QString kErrorStyle = "QSpinBox {background-color: #ffc0c0; border:1px solid #d00000;}";

// One notch of the wheel, away from the user, over the middle of the widget.
void turnWheel(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // Qt counts wheel angles in eighths of a degree, so a usual 15 degree notch is 15 * 8 = 120.
    // The pixel delta stays null, which leaves the angle as the only movement.
    QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Delivered directly and before the call returns, so callers can check the result on their
    // next line and the event may live on the stack.
    QApplication::sendEvent(widget, &wheel);
}

// Takes a spin box or a combo box and nothing else. For a combo box the index is the value, which
// is also what its byte holds.
int valueOf(QWidget *widget)
{
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return spin->value();
    return qobject_cast<QComboBox *>(widget)->currentIndex();
}

// The lock covers the read, and the caller gets a copy that later changes to the block do not
// touch.
quint8 storedByte(int index)
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return gimbalParam[index];
}

// Changes the block behind the page's back: the widgets show the new byte only after refresh().
void storeByte(int index, quint8 value)
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[index] = value;
}

// A key that is missing gives an undefined value, which equals neither string, so entries without
// these keys are left out.
bool isReceived(const QJsonObject &entry)
{
    return entry.value("dir") == "rx" && entry.value("proto") == "gimbal";
}

// A missing or non-numeric request reads as 0 and therefore never counts as an upload.
bool isUpload(const QJsonObject &entry)
{
    return isReceived(entry) && entry.value("request").toInt() == 1;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for its namesake. init and cleanup run around each row, not just each function, so no
// highlight or tooltip carries over from one row to the next. The parameter block does carry over.
class tst_BasicSettingPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void controlWritesItsByte_data();
    void controlWritesItsByte();
    void typingStoresEachValueAndUploadsOnReturn_data();
    void typingStoresEachValueAndUploadsOnReturn();
    void otherKeysReachTheSpinBox();
    void commitCarriesPendingEditsInOneUpload();
    void reverseBoxStoresMinusOneThenOne();
    void channelListNamesEveryChannel();
    void outOfRangeByteShowsLimitAndStays();
    void rcInputsAreClamped_data();
    void rcInputsAreClamped();
    void movingRcInputsLeaveNoTraceOnScreen();
    void refreshWritesAndUploadsNothing();
    void helpBaseFollowsLanguageAndWorkingDirectory_data();
    void helpBaseFollowsLanguageAndWorkingDirectory();
    void hoverShowsTheSettingsHelp();
    void hoverLoadsOnlyOnChange();
    void productPictureFillsItsLabel();
    void editReachesTheGimbal();

    void wheelChangesOnlyTheChosenControl_data();
    void wheelChangesOnlyTheChosenControl();
    void limitsThatCannotHoldAreNotSent_data();
    void limitsThatCannotHoldAreNotSent();
    void controlsWaitForTheFirstReadOfEachConnection();
    void pendingEditsAreTakenForTheSave();

private:
    // Never returns null: a wrong name ends the whole run through qFatal, so callers use the
    // result unchecked. The widget belongs to the page and is gone after cleanup().
    template <typename T> T *child(const char *name) const
    {
        T *widget = page->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s on the page", name);
        return widget;
    }
    // Counts from the start of the simulator's trace, not of the test, so a test takes the number
    // beforehand and compares against it.
    int uploads() const { return sim.trace(isUpload).size(); }
    // Waits until the link has sent a few more requests, so that an upload it was asked for
    // would have gone out by then.
    bool linkHasCycled(int requests = 4) const
    {
        // The trace is counted at the call, so only requests arriving from now on fulfil the wait.
        // With 20 received and the default of 4, it returns once there are 24.
        return sim.waitForTrace(isReceived, kGimbalTimeoutMs, sim.trace(isReceived).size() + requests);
    }
    void refresh()
    {
        // Must precede the call that prints. Qt Test reports a failure if the expected message
        // does not come, so each refresh also proves that updatePage ran through to its message.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
        page->updatePage();
    }
    QString helpDocument() const { return child<QTextBrowser>("webView")->source().fileName(); }
    void hover(const char *name, QPoint position = {})
    {
        // QPoint(0, 0) counts as null, so the top left corner cannot be asked for: it would turn
        // into the centre. Positions on an edge use something like (0, 5).
        QWidget *widget = child<QWidget>(name);
        QTest::mouseMove(widget, position.isNull() ? widget->rect().center() : position);
    }

    GimbalSim sim;
    QTemporaryDir workingDir;
    std::unique_ptr<Commrt> link;
    // Declared after the link, so it is destroyed before it; the page holds a pointer to the link
    // and must not outlive it.
    std::unique_ptr<BasicSettingPage> page;
};

// If a check fails here, Qt Test skips the test functions, so they can rely on the documents and
// on a working link.
void tst_BasicSettingPage::initTestCase()
{
    // The pages look for their help under the working directory.
    QVERIFY(QDir(workingDir.path()).mkpath("doc/en_US"));
    // Each document has its own name as its only text, which lets a test tell from the displayed
    // text that the right file was really loaded. Only the English folder is filled.
    for (const char *name : {"setting", "receiver_type", "default_mode", "control_mode",
                             "max_rotation_speed", "init_angle", "angle_limit", "motor_torque",
                             "ch_tilt", "ch_pan", "ch_mode", "ch_mapping"}) {
        // The file is flushed and closed when it goes out of scope at the end of each pass, before
        // a page reads it.
        QFile document(workingDir.filePath(QString("doc/en_US/%1.html").arg(name)));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write("<html><body><h3>" + QByteArray(name) + "</h3></body></html>");
    }
    QVERIFY(QDir::setCurrent(workingDir.path()));
    // The simulator has to be running before the link is given its port path.
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    link = std::make_unique<Commrt>();
    link->start();
    link->setPortName(sim.portPath());
    link->connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(link->isConnected(), "the link did not connect to the simulator", kGimbalTimeoutMs);
    // A connection alone is not enough: the tests measure "no upload happened" by further requests
    // arriving, so the link has to be seen sending them.
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
}

void tst_BasicSettingPage::init()
{
    // Language 0 is English, the one whose help documents initTestCase wrote.
    page = std::make_unique<BasicSettingPage>(nullptr, link.get(), 0);
    page->show();
    // Hovering and grabbing the screen need a window that is really on display.
    QVERIFY2(QTest::qWaitForWindowExposed(page.get()), "the window was not shown");
}

void tst_BasicSettingPage::cleanup()
{
    page.reset();
}

void tst_BasicSettingPage::cleanupTestCase()
{
    // Order matters: the link is told to stop, then waited for until it has finished, and only
    // then destroyed.
    link->stop();
    link->wait();
    link.reset();
}

void tst_BasicSettingPage::controlWritesItsByte_data()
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
    // Negative angles are stored in two's complement: -90 becomes 256 - 90 = 166 = 0xa6, and -125
    // becomes 131 = 0x83.
    QTest::newRow("tilt min angle") << "spinBoxPitchAngleMin" << 10 << -90 << 0xa6;
    QTest::newRow("pan max angle") << "spinBoxPanAngleMax" << 11 << 125 << 125;
    QTest::newRow("pan min angle") << "spinBoxPanAngleMin" << 12 << -125 << 0x83;
    QTest::newRow("roll init angle") << "spinBoxRollAngleZero" << 13 << -35 << 0xdd;
    QTest::newRow("tilt init angle") << "spinBoxPitchAngleZero" << 14 << -1 << 0xff;
    QTest::newRow("pan init angle") << "spinBoxHeadingAngleZero" << 15 << 40 << 40;
    // For the check boxes the value column is not read: the test clicks them, and a checked box
    // stores -1, which is 255 as a byte.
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

void tst_BasicSettingPage::controlWritesItsByte()
{
    QFETCH(QString, control);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(int, stored);

    // Start from a value the control does not show, so that setting it is a change.
    storeByte(byte, 0x55);
    refresh();
    // Lets an upload still under way from the previous row arrive first, so that the count taken
    // next is settled.
    QVERIFY2(linkHasCycled(2), "the link did not go on sending requests");
    const int before = uploads();
    QWidget *widget = child<QWidget>(qPrintable(control));
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(value);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setCurrentIndex(value);
    else
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
    QCOMPARE(int(storedByte(byte)), stored);

    // A spin box waits for Return, highlighted alone; the other controls upload at once.
    const bool isSpinBox = qobject_cast<QSpinBox *>(widget) != nullptr;
    // Compares two truth values: the box is highlighted exactly when it is the edited one. For a
    // combo box or check box no spin box matches, so none may be highlighted.
    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet() == kHighlightStyle, box == widget);
    // Without this wait the count could be read before a wrongly sent upload had arrived, and the
    // test would pass by being early.
    QVERIFY2(linkHasCycled(2), "the link did not go on sending requests");
    QCOMPARE(uploads(), before + (isSpinBox ? 0 : 1));

    // Read back: the control shows the value again after the store has been elsewhere.
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // Moves the box off the expected value so that the refresh has something to change; a row
        // whose value is 1 goes to 2 instead. The edit also writes the store, which is why the
        // expected byte is put back afterwards.
        spin->setValue(value == 1 ? 2 : 1);
        storeByte(byte, quint8(stored));
        refresh();
        QCOMPARE(spin->value(), value);
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Passes through index 0 first. No combo box row expects 0, so the second refresh has to
        // move the index.
        storeByte(byte, 0);
        refresh();
        storeByte(byte, quint8(stored));
        refresh();
        QCOMPARE(combo->currentIndex(), value);
    } else {
        auto *box = qobject_cast<QCheckBox *>(widget);
        // A stored 1 means not reversed and 255 means reversed, so the box is shown in both
        // states.
        storeByte(byte, 1);
        refresh();
        QVERIFY(!box->isChecked());
        storeByte(byte, quint8(stored));
        refresh();
        QVERIFY(box->isChecked());
    }
}

void tst_BasicSettingPage::typingStoresEachValueAndUploadsOnReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("digits");
    // The stored column lists the byte after each key: typing 120 passes through 1 and 12. Every
    // step lies within the box's upper limit of 200.
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("Return") << int(Qt::Key_Return) << "120" << QList<int>{1, 12, 120};
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "187" << QList<int>{1, 18, 187};
}

void tst_BasicSettingPage::typingStoresEachValueAndUploadsOnReturn()
{
    QFETCH(int, key);
    QFETCH(QString, digits);
    QFETCH(QList<int>, stored);
    auto *spin = child<QSpinBox>("spinBoxRollMaxRate");
    // 30 is neither a final value nor a step on the way, so the first digit already counts as a
    // change.
    storeByte(4, 30);
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    spin->setFocus();
    // Selects the old text so that the first digit replaces it; otherwise the digits would be
    // added to the 30.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < digits.size(); ++i) {
        QTest::keyClick(spin, digits.at(i).toLatin1());
        QCOMPARE(int(storedByte(4)), stored.at(i));
        QCOMPARE(spin->styleSheet(), kHighlightStyle);
    }
    // Shows that typing alone sends nothing, however often the store changed.
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before);

    QSignalSpy finished(spin, &QSpinBox::editingFinished);
    // Enter on the keypad is a key of its own in Qt and arrives with the keypad modifier, so both
    // ways to commit are tried as a keyboard would send them.
    QTest::keyClick(spin, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(finished.count(), 0);  // the page took the key; the spin box never saw it
    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet(), kNormalStyle);
    // First waits for the upload to arrive, then lets the link go on for a while, so that a second
    // upload from the same key press would show up in the exact count.
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the gimbal got no upload");
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before + 1);
    const QByteArray params = QByteArray::fromHex(sim.dump().value("params").toString().toLatin1());
    // char may be signed, so the byte goes through quint8: 187 would otherwise read as 187 - 256 =
    // -69.
    QCOMPARE(int(quint8(params.at(4))), stored.last());
}

// The page takes Return and Enter for itself; this checks that stepping, cursor and editing keys
// still get through to the spin box and that their results are stored.
void tst_BasicSettingPage::otherKeysReachTheSpinBox()
{
    auto *spin = child<QSpinBox>("spinBoxMotorTorqueTilt");
    storeByte(33, 100);
    refresh();
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->value(), 101);
    QCOMPARE(int(storedByte(33)), 101);
    // End puts the cursor after the last digit with nothing selected, so Backspace removes just
    // that digit and 101 becomes 10.
    QTest::keyClick(spin, Qt::Key_End);
    QTest::keyClick(spin, Qt::Key_Backspace);
    QCOMPARE(spin->text(), QString("10"));
    QCOMPARE(int(storedByte(33)), 10);
}

void tst_BasicSettingPage::commitCarriesPendingEditsInOneUpload()
{
    // Index 1 chosen further down is a change only if the combo box starts at 0.
    storeByte(0, 0);
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    // Two edits without Return: they are in the store and highlighted, but not sent.
    child<QSpinBox>("spinBoxPitchMaxRate")->setValue(77);
    child<QSpinBox>("spinBoxPanAngleMin")->setValue(-100);
    QCOMPARE(child<QSpinBox>("spinBoxPitchMaxRate")->styleSheet(), kHighlightStyle);
    QCOMPARE(child<QSpinBox>("spinBoxPanAngleMin")->styleSheet(), kHighlightStyle);
    // A combo box uploads at once, and an upload carries the whole block, so the two waiting edits
    // go along and lose their highlight.
    child<QComboBox>("comboBoxReceiverType")->setCurrentIndex(1);

    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet(), kNormalStyle);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the gimbal got no upload");
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before + 1);
    const QByteArray params = QByteArray::fromHex(sim.dump().value("params").toString().toLatin1());
    QCOMPARE(int(quint8(params.at(0))), 1);
    QCOMPARE(int(quint8(params.at(5))), 77);
    // -100 is stored as 256 - 100 = 156 = 0x9c.
    QCOMPARE(int(quint8(params.at(12))), 0x9c);
}

// The byte starts at 0, which shows as unchecked, but the page never returns it to 0: checking
// stores -1 (255) and unchecking stores 1.
void tst_BasicSettingPage::reverseBoxStoresMinusOneThenOne()
{
    storeByte(16, 0);
    refresh();
    auto *box = child<QCheckBox>("checkBoxTiltRev");
    QVERIFY(!box->isChecked());
    // A check box reacts only over its indicator and text, so the click goes near the left edge;
    // the centre of a wide widget could miss both.
    const QPoint onTheBox(10, box->height() / 2);
    QTest::mouseClick(box, Qt::LeftButton, {}, onTheBox);
    QCOMPARE(int(storedByte(16)), 255);
    QTest::mouseClick(box, Qt::LeftButton, {}, onTheBox);
    QCOMPARE(int(storedByte(16)), 1);
}

void tst_BasicSettingPage::channelListNamesEveryChannel()
{
    auto *combo = child<QComboBox>("comboBoxModeChannel");
    // One entry for no channel plus 18 channels. The index is the stored byte, so "UnMapping" is 0
    // and "Channel 18" is 18.
    QCOMPARE(combo->count(), 19);
    QCOMPARE(combo->itemText(0), QString("UnMapping"));
    QCOMPARE(combo->itemText(1), QString("Channel 1"));
    QCOMPARE(combo->itemText(18), QString("Channel 18"));

    // Starts from a third channel so that both selections that follow are real changes.
    storeByte(25, 5);
    refresh();
    combo->setCurrentIndex(combo->findText("UnMapping"));
    QCOMPARE(int(storedByte(25)), 0);
    combo->setCurrentIndex(combo->findText("Channel 18"));
    QCOMPARE(int(storedByte(25)), 18);
}

// A refresh must not write back what the widget made of a byte. 250 is shown as the limit 200 and
// channel 40 as no selection (-1), yet the store keeps 250 and 40, so looking at the page does not
// alter the gimbal's settings.
void tst_BasicSettingPage::outOfRangeByteShowsLimitAndStays()
{
    storeByte(4, 250);
    storeByte(24, 40);
    refresh();
    QCOMPARE(child<QSpinBox>("spinBoxRollMaxRate")->value(), 200);
    QCOMPARE(child<QComboBox>("comboBoxTiltChannel")->currentIndex(), -1);
    QCOMPARE(int(storedByte(4)), 250);
    QCOMPARE(int(storedByte(24)), 40);
}

void tst_BasicSettingPage::rcInputsAreClamped_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("shown");
    // The rows reach both ends of a signed byte and go beyond the sliders' range of -100 to 100.
    QTest::newRow("-128") << -128 << -100;
    QTest::newRow("-100") << -100 << -100;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("37") << 37 << 37;
    QTest::newRow("127") << 127 << 100;
}

void tst_BasicSettingPage::rcInputsAreClamped()
{
    QFETCH(int, input);
    QFETCH(int, shown);
    gimbalTelemetry.rcTilt = qint8(input);
    // Half the input with the sign turned always fits the slider, so it must appear unclamped
    // beside the two clamped ones: -128 gives 64, and 127 gives -63, since integer division drops
    // the fraction.
    gimbalTelemetry.rcMode = qint8(-input / 2);
    gimbalTelemetry.rcPan = qint8(input);
    page->updateTelemetryInfo();
    QCOMPARE(child<QSlider>("horizontalSliderTilt")->value(), shown);
    QCOMPARE(child<QSlider>("horizontalSliderMode")->value(), -input / 2);
    QCOMPARE(child<QSlider>("horizontalSliderPan")->value(), shown);
    // The sliders only display the inputs, so the user must not be able to move them.
    for (const char *name : {"horizontalSliderTilt", "horizontalSliderMode", "horizontalSliderPan"})
        QVERIFY(!child<QSlider>(name)->isEnabled());
}

void tst_BasicSettingPage::movingRcInputsLeaveNoTraceOnScreen()
{
    // The sliders are repainted alone, over a copy of their group box; the screen must still
    // show what drawing the whole page shows.
    const auto onScreen = [this] {
        // Reads the pixels that are really on the screen, including anything a partial repaint
        // left behind. The fixed format makes the images comparable, as differing formats would
        // make equal pictures unequal.
        return page->screen()->grabWindow(page->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Has the page draw itself from scratch into a picture, which serves as the reference.
    const auto drawnWhole = [this] { return page->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // The three sliders move by different amounts, and two of them in opposite directions, so each
    // step leaves old handle positions to be cleaned up.
    for (int input : {-100, -37, 0, 58, 100}) {
        gimbalTelemetry.rcTilt = qint8(input);
        gimbalTelemetry.rcMode = qint8(-input);
        gimbalTelemetry.rcPan = qint8(input / 2);
        page->updateTelemetryInfo();
        // Repainting happens in the event loop, so both pictures are taken again until they agree
        // or the time runs out.
        QTRY_VERIFY2_WITH_TIMEOUT(onScreen() == drawnWhole(),
                                  qPrintable(QString("the screen never showed the sliders at %1 as the page drawn "
                                                     "whole does").arg(input)),
                                  kGimbalTimeoutMs);
    }
}

void tst_BasicSettingPage::refreshWritesAndUploadsNothing()
{
    GimbalParam first;
    GimbalParam second;
    for (int i = 0; i < GimbalParam::kSize; ++i) {
        // Every byte differs between the two blocks: 0 turns into 1 and 1 into 2, apart from bytes
        // 16 and 32, which get values of their own. So each control's byte changes on the refresh,
        // and any write back would have a chance to show.
        first[i] = quint8(i % 2);
        second[i] = quint8(i % 2 ? 2 : 1);
    }
    second[16] = 255;
    {
        // The whole block is replaced under one lock, so no other holder of the mutex sees half of
        // it.
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam = first;
    }
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();
    // Leaves one edit pending. It writes 9 to byte 32, which the second block then overwrites with
    // 42, so the box must follow the store even while it is highlighted.
    child<QSpinBox>("spinBoxMotorTorqueRoll")->setValue(9);
    second[32] = 42;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam = second;
    }
    refresh();
    // Compares the complete block, so a write to any byte is noticed, not only to those with a
    // control.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gimbalParam.bytes()), GimbalParam::kSize),
             QByteArray(reinterpret_cast<const char *>(second.bytes()), GimbalParam::kSize));
    QVERIFY(child<QCheckBox>("checkBoxTiltRev")->isChecked());
    QCOMPARE(child<QSpinBox>("spinBoxMotorTorqueRoll")->value(), 42);
    // A pending highlight outlives the refresh; the refresh highlights nothing.
    for (QSpinBox *box : page->findChildren<QSpinBox *>()) {
        const bool pending = box->objectName() == "spinBoxMotorTorqueRoll";
        QCOMPARE(box->styleSheet() == kHighlightStyle, pending);
    }
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before);
}

void tst_BasicSettingPage::helpBaseFollowsLanguageAndWorkingDirectory_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("English") << 0 << "doc/en_US";
    QTest::newRow("Chinese") << 1 << "doc/zh_CN";
    // A code that is neither of the two languages falls back to the English folder.
    QTest::newRow("unknown code") << 2 << "doc/en_US";
}

void tst_BasicSettingPage::helpBaseFollowsLanguageAndWorkingDirectory()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    // The page is built while the working directory is elsewhere and examined after it has been
    // set back, so the expected address holds only if the page fixes its help folder when it is
    // constructed.
    BasicSettingPage other(nullptr, link.get(), quint8(language));
    // Set back before the checks: a failed check leaves the function at once, and the later tests
    // would then run in a temporary folder that no longer exists.
    QVERIFY(QDir::setCurrent(before));
    const QUrl expected = QUrl::fromLocalFile(QDir(elsewhere.path()).absolutePath() + "/" + folder + "/setting.html");
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->source(), expected);
    QVERIFY(other.findChild<QTextBrowser *>("webView")->source().toString().startsWith("file:///"));
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->styleSheet(), QString("background-color:transparent"));
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->font().family(), QString("Arial"));
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->size(), QSize(251, 381));
}

void tst_BasicSettingPage::hoverShowsTheSettingsHelp()
{
    QCOMPARE(helpDocument(), QString("setting.html"));
    struct Step {
        const char *widget;
        QPoint position;  // in the widget; the centre when null
        const char *document;
    };
    // The order of the steps matters, as each starts from the document the step before left. The
    // product picture, for instance, is expected to keep init_angle.html only because the label
    // before it loaded that. Small positions such as (2, 2) hit a group box near its corner, away
    // from the controls inside.
    const QList<Step> steps = {
        {"comboBoxReceiverType", {}, "receiver_type.html"},
        {"groupBoxReceiverType", {2, 2}, "setting.html"},
        // The control's own edge counts as the group's: the comparisons are strict.
        {"comboBoxReceiverType", {1, 5}, "receiver_type.html"},
        {"comboBoxReceiverType", {0, 5}, "setting.html"},
        {"comboBoxDefaultMode", {}, "default_mode.html"},
        {"groupBoxDefaultPanMode", {3, 3}, "setting.html"},
        {"labelPitchArMode", {}, "control_mode.html"},
        {"groupBoxControlMode", {2, 2}, "setting.html"},
        {"comboBoxPitchArMode", {}, "control_mode.html"},
        {"labelRcSensitivityPitch", {}, "max_rotation_speed.html"},
        {"labelInitAngleHeading", {}, "init_angle.html"},
        {"label", {}, "init_angle.html"},  // the product picture keeps the last document
        {"groupBoxAngleLimit", {4, 4}, "angle_limit.html"},
        {"groupBoxMotorTorque", {4, 4}, "motor_torque.html"},
        {"horizontalSliderPan", {}, "ch_pan.html"},  // disabled, yet it shows its help
        {"labelChannelTilt", {}, "ch_tilt.html"},
        {"horizontalSliderMode", {}, "ch_mode.html"},
        {"groupBoxRCMapping", {3, 3}, "ch_mapping.html"},
        {"labelChannelPan", {}, "ch_pan.html"},
    };
    for (const Step &step : steps) {
        hover(step.widget, step.position);
        QVERIFY2(helpDocument() == QLatin1String(step.document),
                 qPrintable(QString("over %1: %2").arg(step.widget, helpDocument())));
    }
    // The name of the source would be right even if the file had not been read; the text proves
    // that its content is shown.
    QCOMPARE(child<QTextBrowser>("webView")->toPlainText(), QString("ch_pan"));
}

void tst_BasicSettingPage::hoverLoadsOnlyOnChange()
{
    auto *view = child<QTextBrowser>("webView");
    // Created after the page, so the loading of the start document is not counted.
    QSignalSpy loads(view, &QTextBrowser::sourceChanged);
    auto *group = child<QGroupBox>("groupBoxAngleLimit");
    // Four places within the same group share one document, so only the first of them may load it;
    // loading again would throw away the reader's scroll position.
    hover("groupBoxAngleLimit", {4, 4});
    hover("labelAngleLimitPitch");
    hover("groupBoxAngleLimit", group->rect().center());
    hover("labelMin");
    QCOMPARE(loads.count(), 1);
    QCOMPARE(helpDocument(), QString("angle_limit.html"));
    hover("groupBoxInitialAngle", {4, 4});
    QCOMPARE(loads.count(), 2);
}

void tst_BasicSettingPage::productPictureFillsItsLabel()
{
    auto *label = child<QLabel>("label");
    QCOMPARE(label->pixmap().size(), QSize(220, 130));
    QCOMPARE(label->size(), QSize(220, 130));
}

void tst_BasicSettingPage::editReachesTheGimbal()
{
    storeByte(34, 90);
    refresh();
    auto *spin = child<QSpinBox>("spinBoxMotorTorquePan");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "135");
    QTest::keyClick(spin, Qt::Key_Return);
    // The dump is hexadecimal with two characters per byte, so byte 34 starts at character 68, and
    // 135 reads as 87. It is polled because the upload still has to travel over the link.
    QTRY_COMPARE_WITH_TIMEOUT(sim.dump().value("params").toString().mid(34 * 2, 2), QString("87"),
                              kGimbalTimeoutMs);
}

void tst_BasicSettingPage::wheelChangesOnlyTheChosenControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("turned");  // after one notch away from the user
    // Turned away from the user, a spin box counts up (90 to 91), while a combo box moves to the
    // entry before (2 to 1).
    QTest::newRow("torque") << "spinBoxMotorTorquePan" << 34 << 90 << 91;
    QTest::newRow("limit") << "spinBoxPitchAngleMax" << 9 << 40 << 41;
    QTest::newRow("channel") << "comboBoxTiltChannel" << 24 << 2 << 1;
    QTest::newRow("receiver") << "comboBoxReceiverType" << 0 << 1 << 0;
}

void tst_BasicSettingPage::wheelChangesOnlyTheChosenControl()
{
    QFETCH(QString, control);
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(int, turned);
    storeByte(byte, quint8(stored));
    refresh();
    QWidget *widget = child<QWidget>(qPrintable(control));
    // Strong focus takes clicks and the Tab key but not the wheel, so scrolling over a control
    // cannot make it the chosen one.
    QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);
    page->activateWindow();
    // A widget has the keyboard focus only in the active window; without this wait the focus
    // checks could fail for no fault of the page.
    QVERIFY2(QTest::qWaitForWindowActive(page.get()), "the page never became the active window");
    // The focus is put on another control, so that the one under test is certain not to have it
    // when the wheel first turns.
    child<QWidget>("spinBoxRollMaxRate")->setFocus();
    if (control == "spinBoxRollMaxRate")
        child<QWidget>("spinBoxPitchMaxRate")->setFocus();
    QVERIFY(linkHasCycled(2));
    const int before = uploads();

    // Passing over it on the way down the page.
    turnWheel(widget);
    QCOMPARE(valueOf(widget), stored);
    QCOMPARE(int(storedByte(byte)), stored);
    QVERIFY(!widget->hasFocus());
    // A new page sets no style until something is edited or committed, so an empty style shows
    // that neither happened.
    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet(), QString());
    QVERIFY(linkHasCycled(2));
    QCOMPARE(uploads(), before);

    // Chosen, it takes the wheel.
    widget->setFocus();
    QVERIFY(widget->hasFocus());
    turnWheel(widget);
    QCOMPARE(valueOf(widget), turned);
    QCOMPARE(int(storedByte(byte)), turned);
}

void tst_BasicSettingPage::limitsThatCannotHoldAreNotSent_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("mended");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<int>("editedByte");
    QTest::addColumn<QString>("why");
    // 60 is above the highest tilt of 45, while 30 is below it and so mends the pair.
    QTest::newRow("tilt minimum above the maximum")
        << "spinBoxPitchAngleMin" << 60 << 30 << "spinBoxPitchAngleMax" << 10
        << "The lowest tilt angle (60) is above the highest (45): the tilt limits are not sent until the lowest is "
           "at most the highest.";
    // The maximum is edited this time: -121 lies just under the minimum of -120, and -100 lies
    // above it again.
    QTest::newRow("pan maximum below the minimum")
        << "spinBoxPanAngleMax" << -121 << -100 << "spinBoxPanAngleMin" << 11
        << "The lowest pan angle (-120) is above the highest (-121): the pan limits are not sent until the lowest "
           "is at most the highest.";
}

void tst_BasicSettingPage::limitsThatCannotHoldAreNotSent()
{
    QFETCH(QString, edited);
    QFETCH(int, wrong);
    QFETCH(int, mended);
    QFETCH(QString, partner);
    QFETCH(int, editedByte);
    QFETCH(QString, why);
    // The gimbal's own limits: tilt -90 to 45, pan -120 to 120.
    for (const auto &[byte, value] : {std::pair{9, 45}, {10, -90}, {11, 120}, {12, -120}})
        storeByte(byte, quint8(value));
    refresh();
    // The gimbal holds them too.
    child<QComboBox>("comboBoxDefaultMode")->setCurrentIndex(child<QComboBox>("comboBoxDefaultMode")->currentIndex() ^ 1);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, uploads() + 1), "the change was not sent to the gimbal");
    QVERIFY(linkHasCycled());
    const int before = uploads();

    auto *box = child<QSpinBox>(qPrintable(edited));
    auto *other = child<QSpinBox>(qPrintable(partner));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Digits are stored as they are typed as long as the pair can hold: 6 is stored on the way to
    // 60, and -12 on the way to -121. The last digit makes the pair impossible and is kept out of
    // the store.
    QTest::keyClicks(box, QString::number(wrong));
    QCOMPARE(box->value(), wrong);
    QCOMPARE(box->styleSheet(), kErrorStyle);
    QCOMPARE(other->styleSheet(), kErrorStyle);
    QCOMPARE(box->toolTip(), why);
    QCOMPARE(other->toolTip(), why);
    QCOMPARE(page->limitsProblem(), why);
    // Return sends nothing, and the store still holds limits that can hold.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->styleSheet(), kErrorStyle);
    QVERIFY(linkHasCycled());
    QCOMPARE(uploads(), before);
    // The bytes are compared as signed numbers; unsigned, a minimum of -90 would be 166 and seem
    // to lie above a maximum of 45.
    QVERIFY(qint8(storedByte(10)) <= qint8(storedByte(9)));
    QVERIFY(qint8(storedByte(12)) <= qint8(storedByte(11)));

    // Another control's upload carries the block without them: the limits the store kept, the
    // last the typing formed that could hold.
    child<QComboBox>("comboBoxDefaultMode")->setCurrentIndex(child<QComboBox>("comboBoxDefaultMode")->currentIndex() ^ 1);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the change was not sent to the gimbal");
    QVERIFY(linkHasCycled());
    const QByteArray atGimbal = QByteArray::fromHex(sim.dump().value("params").toString().toLatin1());
    QVERIFY(qint8(atGimbal[10]) <= qint8(atGimbal[9]));
    QVERIFY(qint8(atGimbal[12]) <= qint8(atGimbal[11]));
    QCOMPARE(int(qint8(atGimbal[editedByte])), int(qint8(storedByte(editedByte))));
    QVERIFY(int(qint8(atGimbal[editedByte])) != wrong);
    // The other control's upload neither sends the impossible value nor clears its mark, so the
    // user still sees what is left to mend.
    QCOMPARE(box->styleSheet(), kErrorStyle);

    // Mended, the pair goes with the next Return.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(mended));
    // Back to an ordinary pending edit: highlighted, no tooltip and in the store, but not sent
    // before Return.
    QCOMPARE(box->styleSheet(), kHighlightStyle);
    QCOMPARE(box->toolTip(), QString());
    QCOMPARE(page->limitsProblem(), QString());
    QCOMPARE(int(qint8(storedByte(editedByte))), mended);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(int(qint8(QByteArray::fromHex(sim.dump().value("params").toString().toLatin1())
                                            .at(editedByte))),
                              mended, kGimbalTimeoutMs);
}

void tst_BasicSettingPage::controlsWaitForTheFirstReadOfEachConnection()
{
    // Declared before the link and the page, so it is destroyed after them. The delay of a second
    // per reply opens a gap between being connected and having read the parameters.
    GimbalSim other;
    QVERIFY2(other.start({"--reply-delay-ms", "1000"}), qPrintable(other.errorString()));
    // Gives byte 34 a value to recognise, so that the box showing 123 in the end proves the value
    // came from this gimbal.
    QVERIFY(other.control("param 34 123").startsWith("ok"));
    // The page on a link of its own, whose gimbal is slow to answer.
    Commrt slowLink;
    slowLink.start();
    BasicSettingPage slowPage(nullptr, &slowLink, 0);
    // Queued, so updatePage runs from the event loop of the thread the page lives in and not
    // inside the code that emits the signal.
    connect(&slowLink, &Commrt::parametersChanged, &slowPage, &BasicSettingPage::updatePage, Qt::QueuedConnection);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    // Lists each input control with its state, such as "checkBoxPanRev 0", so that a failure names
    // the controls concerned.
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
    // 13 spin boxes, 6 combo boxes and 3 check boxes. The count also guards the checks below,
    // since allAre is true for an empty list.
    QCOMPARE(editable().size(), 13 + 6 + 3);
    QVERIFY2(allAre(false), qPrintable(editable().join(", ")));

    slowLink.setPortName(other.portPath());
    slowLink.connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(slowLink.isConnected(), "the link did not connect to the slow gimbal", kGimbalTimeoutMs);
    // The gimbal has answered, but not yet with all its parameters.
    QVERIFY2(!slowLink.parametersRead(), "the parameters came too soon for this test");
    // Runs whatever is already queued for the page, so that controls enabled too early would be
    // caught by the next check.
    QCoreApplication::processEvents();
    QVERIFY2(allAre(false), qPrintable(editable().join(", ")));
    QTRY_VERIFY2_WITH_TIMEOUT(allAre(true), "the controls never became editable after the read", kGimbalTimeoutMs);
    QCOMPARE(slowPage.findChild<QSpinBox *>("spinBoxMotorTorquePan")->value(), 123);

    // Editing must end with the connection, as the values shown are no longer backed by a gimbal
    // that has been read.
    slowLink.disconnectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(allAre(false), "the controls stayed editable after the disconnect", kGimbalTimeoutMs);
    // The link has to be finished before it goes out of scope at the end of the function.
    slowLink.stop();
    slowLink.wait();
}

// takePendingEdits reports whether any edit was waiting and settles it in the same call: the first
// call after an edit returns true and removes the highlight, and the next returns false.
void tst_BasicSettingPage::pendingEditsAreTakenForTheSave()
{
    storeByte(33, 100);
    refresh();
    QVERIFY(!page->takePendingEdits());
    child<QSpinBox>("spinBoxMotorTorqueTilt")->setValue(120);
    QCOMPARE(child<QSpinBox>("spinBoxMotorTorqueTilt")->styleSheet(), kHighlightStyle);
    QVERIFY(page->takePendingEdits());
    QCOMPARE(child<QSpinBox>("spinBoxMotorTorqueTilt")->styleSheet(), kNormalStyle);
    QVERIFY(!page->takePendingEdits());
}

// Supplies main() with an application object. The moc output is included below because the class
// with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_BasicSettingPage)
#include "tst_basicsettingpage.moc"
