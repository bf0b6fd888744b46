// The tools page's two calibrations, with the simulated gimbal connected and without: the
// question before the sensors' calibration and the user's answer to it, what the page tells, and
// which command reaches the gimbal.

#include "toolpagefixture.h"
#include "toolsettingpage.h"

#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Lists the distinct commands the gimbal received since index from, in order of first arrival.
// Entries with command 0, or with no command at all, are skipped, since toInt() gives 0 for a
// missing value. Commands 0, 5, 0, 5 therefore give {5}.
QList<int> commandsSent(const QList<QJsonObject> &trace, qsizetype from)
{
    QList<int> commands;
    for (qsizetype i = from; i < trace.size(); ++i) {
        const int command = trace[i].value("command").toInt();
        if (isGimbalRx(trace[i]) && command != 0 && !commands.contains(command))
            commands.append(command);
    }
    return commands;
}

} // namespace

class tst_ToolSettingPageCalibration : public ToolPageFixture
{
    Q_OBJECT

private slots:
    void calibrateSensors_data();
    void calibrateSensors();
    void calibrateAnglesAsksNothing_data();
    void calibrateAnglesAsksNothing();
};

void tst_ToolSettingPageCalibration::calibrateSensors_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("calibrates");
    QTest::newRow("connected, Yes") << true << "Yes" << true;
    QTest::newRow("connected, No") << true << "No" << false;
    // "close" names no button: it makes the test close the window itself, which has to count as a
    // No.
    QTest::newRow("connected, closed") << true << "close" << false;
    // The answer of this row is never used, because no dialog may run without a gimbal.
    QTest::newRow("not connected") << false << "Yes" << false;
}

void tst_ToolSettingPageCalibration::calibrateSensors()
{
    QFETCH(bool, connected);
    QFETCH(QString, answer);
    QFETCH(bool, calibrates);
    ToolSettingPage *page = connected ? livePage : idlePage.get();
    QSignalSpy notices(page, &ToolSettingPage::noticeStatusChanged);
    // Taken before the press, so that commandsSent() sees only what arrives because of it and
    // nothing from earlier rows.
    const qsizetype mark = sim.trace().size();

    QStringList seen;
    DialogAnswers answers;
    // The question itself, shown without its own event loop and answered as the user would.
    answers->dialog = [&](QDialog &dialog) {
        // The texts are read before the answer is given. The object names must match those in the
        // dialog, as findChild() returns null for an unknown one.
        seen << dialog.windowTitle() << dialog.findChild<QLabel *>("label")->text()
             << dialog.findChild<QPushButton *>("pushButtonYes")->text()
             << dialog.findChild<QPushButton *>("pushButtonNo")->text();
        dialog.show();
        if (answer == "close")
            dialog.close();
        else
            dialog.findChild<QPushButton *>(answer == "Yes" ? "pushButtonYes" : "pushButtonNo")->click();
        // -1 is neither Accepted (1) nor Rejected (0), so a dialog that its button failed to close
        // does not pass for an answered one.
        return dialog.isVisible() ? -1 : dialog.result();
    };
    press(page, "pushButtonCalibSensor", answers);

    if (!connected) {
        // Nothing to ask without a gimbal: the user is told why nothing happens.
        QCOMPARE(answers->dialogsRun, QStringList{});
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices[0][0].toString(), QString("Not connected"));
        // An empty command list proves nothing straight after the press. Waiting until
        // kRequestsToWatch more requests have come in gives a wrongly sent command time to show up
        // in the trace.
        QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{});
        return;
    }
    QCOMPARE(answers->dialogsRun, QStringList{"CalibWarningDialog"});
    QCOMPARE(seen, (QStringList{"Notice", "Are you sure you want to calibrate sensors right now?", "Yes", "No"}));
    if (calibrates) {
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices[0][0].toString(), QString("Calibrate Sensor Now..."));
        // Sent until the gimbal reports it done.
        QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
            // The acknowledgement is an entry the gimbal sends ("tx"), with the number of the
            // command, 5, in its ack field.
            return e.value("dir") == "tx" && e.value("ack").toInt() == 5;
        }, kGimbalTimeoutMs, int(sim.trace([](const QJsonObject &e) { return e.value("ack").toInt() == 5; }).size()) + 1),
                 "the gimbal did not acknowledge the sensor calibration");
        // Repeats are merged by commandsSent(), so this holds however often command 5 was sent,
        // and fails if another command went out with it.
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{5});
    } else {
        // A refused question leaves the status bar silent as well as the link.
        QCOMPARE(notices.count(), 0);
        QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{});
    }
}

void tst_ToolSettingPageCalibration::calibrateAnglesAsksNothing_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not connected") << false;
}

// Runs the angle calibration on either page with no dialog answer prepared. One press must give
// exactly one notice, whose text depends on the connection.
void tst_ToolSettingPageCalibration::calibrateAnglesAsksNothing()
{
    QFETCH(bool, connected);
    ToolSettingPage *page = connected ? livePage : idlePage.get();
    QSignalSpy notices(page, &ToolSettingPage::noticeStatusChanged);
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    press(page, "pushButtonCalibAngle", answers);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices[0][0].toString(), connected ? QString("Calibrate Gimbal Angles Now...") : QString("Not connected"));
    if (connected) {
        QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
            // Same scheme as the sensors' calibration, with 4 as the command and as its
            // acknowledgement.
            return e.value("dir") == "tx" && e.value("ack").toInt() == 4;
        }, kGimbalTimeoutMs, int(sim.trace([](const QJsonObject &e) { return e.value("ack").toInt() == 4; }).size()) + 1),
                 "the gimbal did not acknowledge the angle calibration");
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{4});
    } else {
        QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
        // Checked only after further requests have arrived, so the empty list covers a stretch of
        // real traffic.
        QCOMPARE(commandsSent(sim.trace(), mark), QList<int>{});
    }
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_ToolSettingPageCalibration)
#include "tst_toolsettingpage_calibration.moc"
