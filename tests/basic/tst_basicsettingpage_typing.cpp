// The basic settings page's number boxes as the user types into them, key by key, against the
// simulated gimbal: every key leaves on screen what was typed, a value the gimbal does not take
// shows in the error look with the box's name and range, stays out of the store and is not sent
// by Return or by another control's upload, nor lets a pair of limits reach the gimbal that cannot
// hold, and once mended it goes with the next Return. The arrows step within the range, a refresh
// keeps what was typed while the store is unchanged, and the range is told in Chinese too. The
// boxes are as wide as for their own range.

#include "basicpagefixture.h"
#include "parameterspinbox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <utility>

namespace {

// The gimbal's own angle limits, which every case starts from: tilt -90 to 45, pan -120 to 120.
void storeGimbalLimits()
{
    for (const auto &[byte, value] : {std::pair{9, 45}, {10, -90}, {11, 120}, {12, -120}})
        storeByte(byte, quint8(value));
}

// Replaces the box's text as the user does: everything selected, then one key at a time, "\b"
// being Backspace. After each key the box shows exactly what has been typed so far.
void typeKeyByKey(QSpinBox *box, const QString &keys)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QString typed;
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b')) {
            QTest::keyClick(box, Qt::Key_Backspace);
            typed.chop(1);
        } else {
            QTest::keyClick(box, key.toLatin1());
            typed += key;
        }
        QCOMPARE(box->text(), typed);
    }
}

QString lastNotice(const QSignalSpy &notices)
{
    return notices.isEmpty() ? QStringLiteral("(none)") : notices.last().at(0).toString();
}

} // namespace

class tst_BasicSettingPageTyping : public BasicPageFixture
{
    Q_OBJECT

private slots:
    void typedValueStaysAndOnlyValuesInRangeAreSent_data();
    void typedValueStaysAndOnlyValuesInRangeAreSent();
    void anotherControlsUploadCarriesTheGimbalsValueForABoxOutOfRange();
    void limitOutOfRangeLeavesThePairAtTheGimbalHolding();
    void arrowsStepWithinTheRange();
    void refreshKeepsWhatWasTypedWhileTheStoreIsUnchanged();
    void rangeIsToldInChinese();
    void boxesAreAsWideAsForTheirOwnRange();
};

void tst_BasicSettingPageTyping::typedValueStaysAndOnlyValuesInRangeAreSent_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("start");    // in the store before the typing
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("notice");  // empty: the value is in range
    QTest::addColumn<QString>("mended");  // typed next, in range
    QTest::addColumn<bool>("onItsWay");   // no number yet: told at Return, not while typing

    QTest::newRow("in range") << "spinBoxMotorTorqueRoll" << 32 << 80 << "150" << "" << "" << false;
    QTest::newRow("above") << "spinBoxMotorTorqueRoll" << 32 << 80 << "250" << "Motor Torque: Roll is 0 to 200"
                           << "200" << false;
    QTest::newRow("below") << "spinBoxHeadingMaxRate" << 6 << 60 << "-5" << "Max Rotation Speed: Pan is 0 to 200"
                           << "5" << false;
    QTest::newRow("negative for signed") << "spinBoxPanAngleMin" << 12 << -120 << "-125" << "" << "" << false;
    QTest::newRow("below for signed") << "spinBoxRollAngleZero" << 13 << 0 << "-36" << "Init Angle: Roll is -35 to 40"
                                      << "-35" << false;
    // Each of these once left a shorter number behind, one the gimbal takes (4, 20, 13).
    QTest::newRow("cut while typing, signed") << "spinBoxRollAngleZero" << 13 << 0 << "45"
                                              << "Init Angle: Roll is -35 to 40" << "40" << false;
    QTest::newRow("cut while typing, 201") << "spinBoxHeadingMaxRate" << 6 << 60 << "201"
                                           << "Max Rotation Speed: Pan is 0 to 200" << "199" << false;
    QTest::newRow("cut while typing, a limit") << "spinBoxPitchAngleMax" << 9 << 45 << "130"
                                               << "Angle Limit: Tilt Max is -90 to 125" << "125" << false;
    QTest::newRow("emptied") << "spinBoxMotorTorqueTilt" << 33 << 100 << "\b" << "Motor Torque: Tilt is 0 to 200"
                             << "120" << true;
    QTest::newRow("a lone sign") << "spinBoxPitchAngleZero" << 14 << 0 << "-" << "Init Angle: Tilt is -90 to 125"
                                 << "-9" << true;
}

void tst_BasicSettingPageTyping::typedValueStaysAndOnlyValuesInRangeAreSent()
{
    QFETCH(QString, control);
    QFETCH(int, byte);
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(QString, notice);
    QFETCH(QString, mended);
    QFETCH(bool, onItsWay);
    storeGimbalLimits();
    storeByte(byte, quint8(start));
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();
    const char atGimbal = sim.parameterBlock().at(byte);
    auto *box = child<QSpinBox>(qPrintable(control));
    QSignalSpy notices(page.get(), &BasicSettingPage::noticeStatusChanged);

    typeKeyByKey(box, keys);
    if (QTest::currentTestFailed())
        return;

    if (notice.isEmpty()) {
        QCOMPARE(box->styleSheet(), kHighlightStyle);
        QCOMPARE(storedByte(byte), quint8(keys.toInt()));
        QCOMPARE(notices.count(), 0);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the gimbal got no upload");
        QTRY_COMPARE_WITH_TIMEOUT(quint8(sim.parameterBlock().at(byte)), quint8(keys.toInt()), kGimbalTimeoutMs);
        return;
    }

    if (onItsWay) {
        // A number on its way is not an error yet, but nothing can be sent.
        QCOMPARE(box->styleSheet(), QString());
        QCOMPARE(notices.count(), 0);
    } else {
        // Kept out: the error look, the name and the range in the tool tip and the status bar.
        QCOMPARE(box->styleSheet(), kErrorStyle);
        QCOMPARE(box->toolTip(), notice);
        QCOMPARE(lastNotice(notices), notice);
    }
    QCOMPARE(page->limitsProblem(), notice);
    // The store keeps the gimbal's value, whatever the keys before the last formed.
    QCOMPARE(storedByte(byte), quint8(start));

    // Return sends nothing and says why.
    notices.clear();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(lastNotice(notices), notice);
    QCOMPARE(box->text(), QString(keys).remove(QLatin1Char('\b')));
    QCOMPARE(box->styleSheet(), kErrorStyle);
    QCOMPARE(box->toolTip(), notice);
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before);
    QCOMPARE(sim.parameterBlock().at(byte), atGimbal);

    // Mended, it goes with the next Return, and the status bar no longer says it cannot.
    typeKeyByKey(box, mended);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->styleSheet(), kHighlightStyle);
    QCOMPARE(box->toolTip(), QString());
    QCOMPARE(lastNotice(notices), QString());
    QCOMPARE(page->limitsProblem(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the mended value was not sent");
    QTRY_COMPARE_WITH_TIMEOUT(quint8(sim.parameterBlock().at(byte)), quint8(mended.toInt()), kGimbalTimeoutMs);
}

void tst_BasicSettingPageTyping::anotherControlsUploadCarriesTheGimbalsValueForABoxOutOfRange()
{
    storeByte(32, 80);
    storeByte(34, 90);
    refresh();
    auto *roll = child<QSpinBox>("spinBoxMotorTorqueRoll");
    auto *pan = child<QSpinBox>("spinBoxMotorTorquePan");
    typeKeyByKey(roll, "250");
    typeKeyByKey(pan, "95");
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    auto *receiver = child<QComboBox>("comboBoxReceiverType");
    receiver->setCurrentIndex(receiver->currentIndex() ^ 1);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the change was not sent to the gimbal");
    QTRY_COMPARE_WITH_TIMEOUT(int(quint8(sim.parameterBlock().at(34))), 95, kGimbalTimeoutMs);
    // Neither 250's low byte nor the 25 typed on the way: the gimbal's own value.
    QCOMPARE(int(quint8(sim.parameterBlock().at(32))), 80);
    QCOMPARE(roll->text(), QString("250"));
    QCOMPARE(roll->styleSheet(), kErrorStyle);
    QCOMPARE(pan->styleSheet(), kNormalStyle);
}

void tst_BasicSettingPageTyping::limitOutOfRangeLeavesThePairAtTheGimbalHolding()
{
    storeGimbalLimits();
    refresh();
    auto *minimum = child<QSpinBox>("spinBoxPitchAngleMin");
    auto *maximum = child<QSpinBox>("spinBoxPitchAngleMax");
    typeKeyByKey(maximum, "1000");
    QCOMPARE(maximum->styleSheet(), kErrorStyle);
    // Beside a maximum kept out, a minimum counts against the gimbal's maximum, 45.
    typeKeyByKey(minimum, "30");
    QCOMPARE(minimum->styleSheet(), kHighlightStyle);
    typeKeyByKey(minimum, "60");
    QCOMPARE(minimum->styleSheet(), kErrorStyle);
    QCOMPARE(minimum->toolTip(), QString("The lowest tilt angle (60) is above the highest (45): the tilt limits are "
                                         "not sent until the lowest is at most the highest."));
    QCOMPARE(maximum->toolTip(), QString("Angle Limit: Tilt Max is -90 to 125"));
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    auto *receiver = child<QComboBox>("comboBoxReceiverType");
    receiver->setCurrentIndex(receiver->currentIndex() ^ 1);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the change was not sent to the gimbal");
    QTRY_COMPARE_WITH_TIMEOUT(int(quint8(sim.parameterBlock().at(0))), receiver->currentIndex(), kGimbalTimeoutMs);
    QCOMPARE(int(qint8(sim.parameterBlock().at(10))), -90);
    QCOMPARE(int(qint8(sim.parameterBlock().at(9))), 45);

    // The maximum mended, the pair holds and both go with Return.
    typeKeyByKey(maximum, "100");
    QCOMPARE(maximum->styleSheet(), kHighlightStyle);
    QCOMPARE(minimum->styleSheet(), kHighlightStyle);
    QTest::keyClick(maximum, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(int(qint8(sim.parameterBlock().at(9))), 100, kGimbalTimeoutMs);
    QCOMPARE(int(qint8(sim.parameterBlock().at(10))), 60);
}

void tst_BasicSettingPageTyping::arrowsStepWithinTheRange()
{
    storeByte(33, 199);
    refresh();
    auto *box = child<QSpinBox>("spinBoxMotorTorqueTilt");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 200);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 200);
    QCOMPARE(int(storedByte(33)), 200);

    // From a value out of range the first step goes to the nearer limit.
    typeKeyByKey(box, "260");
    QCOMPARE(box->styleSheet(), kErrorStyle);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 260);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->value(), 200);
    QCOMPARE(box->styleSheet(), kHighlightStyle);
    QCOMPARE(int(storedByte(33)), 200);
    typeKeyByKey(box, "-7");
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->value(), 0);
    QCOMPARE(int(storedByte(33)), 0);
}

void tst_BasicSettingPageTyping::refreshKeepsWhatWasTypedWhileTheStoreIsUnchanged()
{
    storeByte(34, 90);
    refresh();
    auto *box = child<QSpinBox>("spinBoxMotorTorquePan");
    typeKeyByKey(box, "300");

    // Another page shown and this one again: the store is as it was.
    refresh();
    QCOMPARE(box->text(), QString("300"));
    QCOMPARE(box->styleSheet(), kErrorStyle);
    QCOMPARE(int(storedByte(34)), 90);

    // The gimbal's parameters read again, with a new value: the box shows it.
    storeByte(34, 110);
    refresh();
    QCOMPARE(box->value(), 110);
    QCOMPARE(box->styleSheet(), kNormalStyle);
    QCOMPARE(box->toolTip(), QString());
    QCOMPARE(page->limitsProblem(), QString());
}

void tst_BasicSettingPageTyping::rangeIsToldInChinese()
{
    storeByte(32, 80);
    refresh();
    QTranslator chinese;
    QVERIFY(chinese.load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(&chinese);
    QSignalSpy notices(page.get(), &BasicSettingPage::noticeStatusChanged);
    auto *box = child<QSpinBox>("spinBoxMotorTorqueRoll");
    typeKeyByKey(box, "250");
    QCoreApplication::removeTranslator(&chinese);
    const QString range = QString::fromUtf8("电机扭矩：横滚的取值范围是 0 到 200");
    QCOMPARE(lastNotice(notices), range);
    QCOMPARE(box->toolTip(), range);
}

void tst_BasicSettingPageTyping::boxesAreAsWideAsForTheirOwnRange()
{
    // The digit a box takes beyond its range is for typing; the page is laid out as before.
    const QList<ParameterSpinBox *> boxes = page->findChildren<ParameterSpinBox *>();
    QCOMPARE(boxes.size(), 13);
    for (ParameterSpinBox *box : boxes) {
        QSpinBox plain(box->parentWidget());
        plain.setFont(box->font());
        plain.setRange(box->parameterMinimum(), box->parameterMaximum());
        QVERIFY2(box->maximum() > box->parameterMaximum(), qPrintable(box->objectName()));
        QCOMPARE(box->sizeHint(), plain.sizeHint());
        QCOMPARE(box->minimumSizeHint(), plain.minimumSizeHint());
    }
}

QTEST_MAIN(tst_BasicSettingPageTyping)
#include "tst_basicsettingpage_typing.moc"
