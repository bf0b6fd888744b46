// The basic settings page, against the simulated gimbal: when the block is uploaded. A spin box's
// typing is stored at each key and goes with Return or Enter, pending edits go together in one
// upload, a refresh writes and uploads nothing, limits that cannot hold are not sent until they are
// mended and the status bar says why, and a save takes the pending edits.

#include "basicpagefixture.h"
#include "gimbalstore.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <mutex>
#include <utility>

// The cases share the fixture's page, store and simulator. Most follow one pattern: set store
// bytes, refresh the page, let the link cycle, note uploads(), act on a control, and compare the
// count and the bytes with that baseline. The baseline has to be read before the edit, or the
// edit's own upload would be counted into it.
class tst_BasicSettingPageUploads : public BasicPageFixture
{
    Q_OBJECT

private slots:
    void typingStoresEachValueAndUploadsOnReturn_data();
    void typingStoresEachValueAndUploadsOnReturn();
    void commitCarriesPendingEditsInOneUpload();
    void refreshWritesAndUploadsNothing();
    void editReachesTheGimbal();
    void limitsThatCannotHoldAreNotSent_data();
    void limitsThatCannotHoldAreNotSent();
    void pendingEditsAreTakenForTheSave();
};

void tst_BasicSettingPageUploads::typingStoresEachValueAndUploadsOnReturn_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QList<int>>("stored");
    // The last column is what the store holds after each key, so it needs one entry per digit: 1,
    // 12, 120.
    QTest::newRow("Return") << int(Qt::Key_Return) << "120" << QList<int>{1, 12, 120};
    // 187 does not fit a signed byte (it would read as -69), so this row also shows that the rate
    // is kept and compared unsigned.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "187" << QList<int>{1, 18, 187};
}

// Types one digit at a time and checks the store after each, then shows that the uploads stay at
// the baseline until the key under test and rise by exactly one after it.
void tst_BasicSettingPageUploads::typingStoresEachValueAndUploadsOnReturn()
{
    QFETCH(int, key);
    QFETCH(QString, digits);
    QFETCH(QList<int>, stored);
    auto *spin = child<QSpinBox>("spinBoxRollMaxRate");
    storeByte(4, 30);
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    spin->setFocus();
    // Selecting everything makes the first digit replace the 30. Without it the digits would join
    // the old text and the stored values would not be the row's.
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    for (int i = 0; i < digits.size(); ++i) {
        QTest::keyClick(spin, digits.at(i).toLatin1());
        QCOMPARE(int(storedByte(4)), stored.at(i));
        QCOMPARE(spin->styleSheet(), kHighlightStyle);
    }
    // That no upload comes can be told only after the link has had time to send one, so a further
    // cycle passes before the count is compared.
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before);

    QSignalSpy finished(spin, &QSpinBox::editingFinished);
    // Key_Enter is sent with the keypad modifier, as a keyboard's keypad sends it; the plain
    // Return has none.
    QTest::keyClick(spin, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(finished.count(), 0);  // the page took the key; the spin box never saw it
    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet(), kNormalStyle);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the gimbal got no upload");
    // Waiting for the first upload would not notice a second one behind it. After another cycle
    // the count must still be exactly one above the baseline.
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before + 1);
    const QByteArray params = sim.parameterBlock();
    QCOMPARE(int(quint8(params.at(4))), stored.last());
}

// Two spin boxes are changed and stay pending, then a combo box change uploads at once and takes
// both along. One upload has to carry all three bytes.
void tst_BasicSettingPageUploads::commitCarriesPendingEditsInOneUpload()
{
    // Byte 0 starts at 0 so that choosing index 1 below is a real change; a combo box set to the
    // index it already has signals nothing.
    storeByte(0, 0);
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    child<QSpinBox>("spinBoxPitchMaxRate")->setValue(77);
    child<QSpinBox>("spinBoxPanAngleMin")->setValue(-100);
    QCOMPARE(child<QSpinBox>("spinBoxPitchMaxRate")->styleSheet(), kHighlightStyle);
    QCOMPARE(child<QSpinBox>("spinBoxPanAngleMin")->styleSheet(), kHighlightStyle);
    child<QComboBox>("comboBoxReceiverType")->setCurrentIndex(1);

    for (QSpinBox *box : page->findChildren<QSpinBox *>())
        QCOMPARE(box->styleSheet(), kNormalStyle);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the gimbal got no upload");
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before + 1);
    const QByteArray params = sim.parameterBlock();
    QCOMPARE(int(quint8(params.at(0))), 1);
    QCOMPARE(int(quint8(params.at(5))), 77);
    // -100 travels as its two's complement byte: 256 - 100 = 156, which is 0x9c.
    QCOMPARE(int(quint8(params.at(12))), 0x9c);
}

// Swaps the whole store under the page and refreshes. Setting the controls from the new block must
// not be taken for edits, which would write old or adjusted values back or start an upload.
void tst_BasicSettingPageUploads::refreshWritesAndUploadsNothing()
{
    GimbalParam first;
    GimbalParam second;
    // The two blocks differ at each byte: an even index goes from 0 to 1, an odd one from 1 to 2.
    // A control that refreshes therefore has a new value to show and a chance to signal a change.
    for (int i = 0; i < GimbalParam::kSize; ++i) {
        first[i] = quint8(i % 2);
        second[i] = quint8(i % 2 ? 2 : 1);
    }
    // 255 replaces the pattern's 1 here, so that a reversed direction is among the values the page
    // has to show.
    second[16] = 255;
    {
        // The mutex guards the shared block while it is replaced as a whole. The braces release it
        // before refresh(), since std::mutex is not recursive and code that locked it again on
        // this thread would block.
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam = first;
    }
    refresh();
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();
    // Leaves an edit pending across the refresh. The new block holds 42 at the same byte, so the
    // box must end at 42 and not at the typed 9.
    child<QSpinBox>("spinBoxMotorTorqueRoll")->setValue(9);
    second[32] = 42;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam = second;
    }
    refresh();
    // All the bytes are compared, not just those with a control checked below, so a value written
    // back anywhere in the block shows up.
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

void tst_BasicSettingPageUploads::editReachesTheGimbal()
{
    storeByte(34, 90);
    refresh();
    auto *spin = child<QSpinBox>("spinBoxMotorTorquePan");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, "135");
    QTest::keyClick(spin, Qt::Key_Return);
    // The dump gives the block as hex text with two digits to a byte, so byte 34 starts at
    // character 68, and 135 reads 87.
    QTRY_COMPARE_WITH_TIMEOUT(sim.dump().value("params").toString().mid(34 * 2, 2), QString("87"),
                              kGimbalTimeoutMs);
}

// Each row breaks one pair from one side by typing a single value against the limits set at the
// start: 60 is above the tilt maximum 45, -121 is below the pan minimum -120. The mended values 30
// and -100 satisfy the same partners.
void tst_BasicSettingPageUploads::limitsThatCannotHoldAreNotSent_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("mended");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<int>("editedByte");
    QTest::addColumn<QString>("why");
    QTest::newRow("tilt minimum above the maximum")
        << "spinBoxPitchAngleMin" << 60 << 30 << "spinBoxPitchAngleMax" << 10
        << "The lowest tilt angle (60) is above the highest (45): the tilt limits are not sent until the lowest is "
           "at most the highest.";
    QTest::newRow("pan maximum below the minimum")
        << "spinBoxPanAngleMax" << -121 << -100 << "spinBoxPanAngleMin" << 11
        << "The lowest pan angle (-120) is above the highest (-121): the pan limits are not sent until the lowest "
           "is at most the highest.";
}

// Follows a broken pair through the places it could leak out: the typing, Return, and an upload
// started by another control. Then it mends the pair and sends it.
void tst_BasicSettingPageUploads::limitsThatCannotHoldAreNotSent()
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
    child<QComboBox>("comboBoxDefaultMode")
        ->setCurrentIndex(child<QComboBox>("comboBoxDefaultMode")->currentIndex() ^ 1);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, uploads() + 1), "the change was not sent to the gimbal");
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const int before = uploads();

    auto *box = child<QSpinBox>(qPrintable(edited));
    auto *other = child<QSpinBox>(qPrintable(partner));
    QSignalSpy notices(page.get(), &BasicSettingPage::noticeStatusChanged);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(wrong));
    QCOMPARE(box->value(), wrong);
    QCOMPARE(box->styleSheet(), kErrorStyle);
    // The partner was not touched, but the fault lies in the pair, so both boxes take the error
    // look and the same tool tip.
    QCOMPARE(other->styleSheet(), kErrorStyle);
    QCOMPARE(box->toolTip(), why);
    QCOMPARE(other->toolTip(), why);
    QCOMPARE(page->limitsProblem(), why);
    // The status bar says so too, not only the tool tips.
    QVERIFY2(!notices.isEmpty(), "the status bar was not told");
    QCOMPARE(notices.last().at(0).toString(), why);
    // Return sends nothing, says why again, and the store still holds limits that can hold.
    notices.clear();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.last().at(0).toString(), why);
    QCOMPARE(box->styleSheet(), kErrorStyle);
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    QCOMPARE(uploads(), before);
    // The comparison has to be signed: the pan minimum -120 is stored as 136, which unsigned would
    // lie above the maximum 120.
    QVERIFY(qint8(storedByte(10)) <= qint8(storedByte(9)));
    QVERIFY(qint8(storedByte(12)) <= qint8(storedByte(11)));

    // Another control's upload carries the block without them: the limits the store kept, the
    // last the typing formed that could hold.
    child<QComboBox>("comboBoxDefaultMode")
        ->setCurrentIndex(child<QComboBox>("comboBoxDefaultMode")->currentIndex() ^ 1);
    QVERIFY2(sim.waitForTrace(isUpload, kGimbalTimeoutMs, before + 1), "the change was not sent to the gimbal");
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
    const QByteArray atGimbal = sim.parameterBlock();
    QVERIFY(qint8(atGimbal[10]) <= qint8(atGimbal[9]));
    QVERIFY(qint8(atGimbal[12]) <= qint8(atGimbal[11]));
    // Typing 60 passes through 6, which fits under 45, and typing -121 passes through -12, which
    // is above -120. Those are the values left in the store and uploaded here, so the gimbal's
    // byte must equal the store's and differ from the wrong one.
    QCOMPARE(int(qint8(atGimbal[editedByte])), int(qint8(storedByte(editedByte))));
    QVERIFY(int(qint8(atGimbal[editedByte])) != wrong);
    QCOMPARE(box->styleSheet(), kErrorStyle);

    // Mended, the pair goes with the next Return.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(mended));
    QCOMPARE(box->styleSheet(), kHighlightStyle);
    QCOMPARE(box->toolTip(), QString());
    QCOMPARE(page->limitsProblem(), QString());
    // What the status bar said is no longer so.
    QCOMPARE(notices.last().at(0).toString(), QString());
    QCOMPARE(int(qint8(storedByte(editedByte))), mended);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(int(qint8(sim.parameterBlock()
                                            .at(editedByte))),
                              mended, kGimbalTimeoutMs);
}

// takePendingEdits() tells whether edits were waiting and marks them as taken: false with nothing
// edited, true once after the edit with the highlight gone, then false again.
void tst_BasicSettingPageUploads::pendingEditsAreTakenForTheSave()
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

QTEST_MAIN(tst_BasicSettingPageUploads)
#include "tst_basicsettingpage_uploads.moc"
