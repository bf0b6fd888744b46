// The whole window, as the program builds it: the tool bar's commands through the link to the
// simulated gimbal, and the status bar's answers: without a connection, through a connect, a run,
// a stop and a disconnect, when the port is closed, a configuration is loaded or the flash is
// written, when Return cannot send what the basic page shows, when the port will not open or
// another program holds it, when nothing answers on it and while a lost gimbal is waited for.

#include "contentwidget.h"
#include "gimbalsim.h"
#include "mainwidget.h"
#include "mainwidgetfixture.h"
#include "rawtty.h"
#include "statuslabel.h"
#include "statuswidget.h"
#include "toolsettingpage.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

namespace {

// Builds the complete window on a simulated gimbal's port, clicks its buttons and checks three
// things: the status bar, the state label and the simulator's trace of what reached it. A test
// saves the port, makes the window and then clicks Connect, in that order, because the window
// takes its port from the saved settings. Texts due at once are compared directly, while answers
// that need the link are waited for. To show that something was not sent, a test first waits for
// more polling, so that a wrongly sent command would have had time to show in the trace.
constexpr int kGimbalTimeoutMs = 5000;
// How long a connected gimbal may be silent before it counts as lost: 52 requests of 50 ms.
constexpr int kLossWindowMs = 2600;

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data fills the
// table of rows for the slot it is named after and is not a test itself.
class tst_MainWidgetCommands : public MainWidgetFixture
{
    Q_OBJECT

private slots:
    void commandsWithoutConnection();
    void connectThroughToolBar();
    void closedPortWhileConnected();
    void loadedConfigurationIsUploaded();
    void writeFlashSendsPendingEditsFirst();
    void writeFlashRefusesLimitsThatCannotHold();
    void returnWithAValueNotSentSaysWhyInTheStatusBar_data();
    void returnWithAValueNotSentSaysWhyInTheStatusBar();
    void portThatWillNotOpen();
    void connectWithoutAPortSaysWhatToDo();
    void portInUseSaysWhichProgramHoldsIt();
    void lineWithNothingBehindItIsToldWithinTheLossWindow();
    void silentGimbalIsWaitedForOnItsPort_data();
    void silentGimbalIsWaitedForOnItsPort();

private:
    // Call it only after makeWindow: it reads through the window and the label found in it. An
    // empty text means that no gimbal state is shown.
    QString stateText() const { return window->findChild<QLabel *>("stateLabel")->text(); }
    void connectToSimulator(GimbalSim &sim, const QStringList &arguments = {});
};

// Brings a test to a connected, stopped gimbal. A failed check in here returns only from this
// helper, so each caller must look at QTest::currentTestFailed() and return too, or it would go on
// without a connection.
void tst_MainWidgetCommands::connectToSimulator(GimbalSim &sim, const QStringList &arguments)
{
    QVERIFY2(sim.start(arguments), qPrintable(sim.errorString()));
    // The port path is known only once the simulator has started, and it must be saved before the
    // window is made, since the next check expects the window to have selected it already.
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    QCOMPARE(portSelector()->currentText(), sim.portPath());
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
    // "Connected" alone does not show that the gimbal's state has arrived. Waiting for the state
    // as well lets callers start from a known "Stop".
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Stop"), kGimbalTimeoutMs);
}

void tst_MainWidgetCommands::commandsWithoutConnection()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    for (const char *name : {"writeFlashButton", "runButton", "stopButton"}) {
        // Clears the answer to the previous button; otherwise its "Not connected" would still be
        // there and pass the check for a button that says nothing.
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
    // Five telemetry requests must arrive before the trace is searched, which gives a command kept
    // from the earlier clicks time to go out.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("request").toInt() == 33;
    }, kGimbalTimeoutMs, 5), "the link never came to poll the gimbal's telemetry");
    QVERIFY(sim.trace([](const QJsonObject &e) {
                    const int command = e.value("command").toInt();
                    return e.value("dir") == "rx" && (command == 1 || command == 3);
                }).isEmpty());
    QCOMPARE(stateText(), QString("Gimbal State : Stop"));
}

void tst_MainWidgetCommands::connectThroughToolBar()
{
    GimbalSim sim;
    // The parameters arrive with the first reply and refresh the pages.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(button("connectButton")->text(), QString("Disconnect"));
    QVERIFY(!portSelector()->isEnabled());

    QTest::mouseClick(button("runButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Run"), kGimbalTimeoutMs);

    QTest::mouseClick(button("writeFlashButton"), Qt::LeftButton);
    // Compared without waiting: the click itself must set this text. The saved message comes
    // later, after the gimbal's answer, and so is waited for.
    QCOMPARE(statusText(), QString("Write flash now..."));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Parameters Saved OK"), kGimbalTimeoutMs);
    QVERIFY(!sim.trace([](const QJsonObject &e) {
                    return e.value("dir") == "rx" && e.value("command").toInt() == 3;
                }).isEmpty());

    QTest::mouseClick(button("stopButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(stateText(), QString("Gimbal State : Stop"), kGimbalTimeoutMs);

    // The same button now disconnects, as its text said after the connect.
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Disconnected"), kGimbalTimeoutMs);
    QCOMPARE(stateText(), QString());
    QCOMPARE(button("connectButton")->text(), QString("Connect"));
    QVERIFY(portSelector()->isEnabled());
}

void tst_MainWidgetCommands::closedPortWhileConnected()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    auto *content = window->findChild<contentWidget *>();
    // Emits the page's signal by hand, so the test covers how the window reacts to it and not what
    // makes the page send it.
    emit content->displayCloseCOMPort();
    QCOMPARE(button("connectButton")->text(), QString("Connect"));
    QVERIFY(portSelector()->isEnabled());
    // "Unconnected" at once, then the link's own "Disconnected".
    QCOMPARE(statusText(), QString("Unconnected"));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Disconnected"), kGimbalTimeoutMs);
    QCOMPARE(stateText(), QString());
}

void tst_MainWidgetCommands::loadedConfigurationIsUploaded()
{
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    window->findChild<QListWidget *>("pageList")->setCurrentRow(contentWidget::kToolsPage);
    auto *tools = window->findChild<ToolSettingPage *>();
    // ignoreMessage does more than hide the line: the test fails if no such message comes, so this
    // also checks that the basic page is refreshed.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    emit tools->configurationLoaded();
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("request").toInt() == 1;
    }, kGimbalTimeoutMs), "the gimbal got no parameter write");
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Parameters Uploaded"), kGimbalTimeoutMs);
}

namespace {

// Reads what the gimbal saved, which needs a simulator started with --state and this same file
// name. A file that is absent or cannot be opened gives an empty array, and the refusal test takes
// that as "nothing saved".
QByteArray savedBlock(const GimbalSim &sim)
{
    QFile state(sim.filePath("state.bin"));
    return state.open(QIODevice::ReadOnly) ? state.readAll() : QByteArray();
}

// Types a value into a spin box as the user does, without Return.
void typeInto(QSpinBox *box, int value)
{
    box->setFocus();
    // Selects the old text so that the digits replace it; without this, 135 would be added to the
    // number already in the box.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
}

} // namespace

void tst_MainWidgetCommands::writeFlashSendsPendingEditsFirst()
{
    GimbalSim sim;
    connectToSimulator(sim, {"--state", sim.filePath("state.bin")});
    if (QTest::currentTestFailed())
        return;
    auto *torque = window->findChild<QSpinBox *>("spinBoxMotorTorquePan");
    // The box is disabled until the page can be edited, and keys typed before that would be lost.
    QTRY_VERIFY2_WITH_TIMEOUT(torque->isEnabled(), "the basic page never became editable", kGimbalTimeoutMs);
    typeInto(torque, 135);
    // Keeps the look of an edit not yet sent, so the check after the click can tell that it
    // changed without naming a colour.
    const QString pending = torque->styleSheet();
    // Entries before this index belong to the connect and are left out of the search below.
    const qsizetype mark = sim.trace().size();

    QTest::mouseClick(button("writeFlashButton"), Qt::LeftButton);
    QCOMPARE(statusText(), QString("Write flash now..."));
    QVERIFY(torque->styleSheet() != pending);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Parameters Saved OK"), kGimbalTimeoutMs);
    // What was saved is what the page showed.
    const QByteArray saved = savedBlock(sim);
    QCOMPARE(saved.size(), 47);
    // Byte 34 holds the pan torque. The cast to quint8 matters because 135 does not fit a signed
    // char: where char is signed, it would read as 135 - 256 = -121.
    QCOMPARE(int(quint8(saved[34])), 135);
    // The save came after both parts of the block.
    const QList<QJsonObject> trace = sim.trace();
    // -1 stands for "not found". With the second part at 40 and the save at 43 the final check
    // passes; with no save it compares -1 > 40 and fails.
    qsizetype secondPart = -1;
    qsizetype save = -1;
    for (qsizetype i = mark; i < trace.size(); ++i) {
        if (trace[i].value("dir") != "rx")
            continue;
        if (secondPart < 0 && trace[i].value("request").toInt() == 2)
            secondPart = i;
        if (save < 0 && trace[i].value("command").toInt() == 3)
            save = i;
    }
    QVERIFY2(secondPart >= 0 && save > secondPart, "the save did not follow the upload");
}

void tst_MainWidgetCommands::writeFlashRefusesLimitsThatCannotHold()
{
    GimbalSim sim;
    connectToSimulator(sim, {"--state", sim.filePath("state.bin")});
    if (QTest::currentTestFailed())
        return;
    auto *tiltMinimum = window->findChild<QSpinBox *>("spinBoxPitchAngleMin");
    QTRY_VERIFY2_WITH_TIMEOUT(tiltMinimum->isEnabled(), "the basic page never became editable", kGimbalTimeoutMs);
    // 80 conflicts with the highest tilt of 45 that the simulator starts with, so the write must
    // be refused as a whole: no upload of the limits and no save.
    typeInto(tiltMinimum, 80);
    const qsizetype mark = sim.trace().size();

    QTest::mouseClick(button("writeFlashButton"), Qt::LeftButton);
    QCOMPARE(statusText(), QString("The lowest tilt angle (80) is above the highest (45): the tilt limits are not "
                                   "sent until the lowest is at most the highest."));
    // Waits for four more received entries than there are now, say 24 after 20, so that a save
    // sent by the click would be in the trace before the loop looks for it.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs,
                              int(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx"; }).size()) + 4),
             "the link stopped polling the gimbal");
    for (qsizetype i = mark; i < sim.trace().size(); ++i)
        QVERIFY2(sim.trace()[i].value("command").toInt() != 3, "the gimbal was told to save");
    QVERIFY(savedBlock(sim).isEmpty());
}

void tst_MainWidgetCommands::returnWithAValueNotSentSaysWhyInTheStatusBar_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("why");
    // The rows cover two kinds of refusal: a value outside the control's own range, 250 against 0
    // to 200, and one that conflicts with another control, 80 against 45.
    QTest::newRow("above its range") << "spinBoxMotorTorqueRoll" << 250 << "Motor Torque: Roll is 0 to 200";
    QTest::newRow("a minimum above its maximum")
        << "spinBoxPitchAngleMin" << 80
        << "The lowest tilt angle (80) is above the highest (45): the tilt limits are not sent until the lowest is "
           "at most the highest.";
}

void tst_MainWidgetCommands::returnWithAValueNotSentSaysWhyInTheStatusBar()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, why);
    GimbalSim sim;
    connectToSimulator(sim);
    if (QTest::currentTestFailed())
        return;
    auto *box = window->findChild<QSpinBox *>(control);
    QTRY_VERIFY2_WITH_TIMEOUT(box->isEnabled(), "the basic page never became editable", kGimbalTimeoutMs);
    const auto isUpload = [](const QJsonObject &e) { return e.value("dir") == "rx" && e.value("request").toInt() == 1; };
    const qsizetype uploads = sim.trace(isUpload).size();

    typeInto(box, value);
    QCOMPARE(statusText(), why);
    // Typing has already shown the reason. Another text is put over it, so that finding the reason
    // again proves that Return brought it back.
    window->findChild<statusWidget *>()->statusTextChanged(QString("Parameters Uploaded"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(statusText(), why);
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs,
                              int(sim.trace([](const QJsonObject &e) { return e.value("dir") == "rx"; }).size()) + 4),
             "the link stopped polling the gimbal");
    // The count is compared with the one from before the typing, so neither the keys nor Return
    // may have started an upload.
    QCOMPARE(sim.trace(isUpload).size(), uploads);
}

void tst_MainWidgetCommands::portThatWillNotOpen()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no-such-adapter");
    writeSysIni("System/Port", missing);
    makeWindow({missing});
    QCOMPARE(portSelector()->currentText(), missing);
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    // Only the start is compared, because the rest is the reason for the failure, which depends on
    // the system.
    QTRY_VERIFY2_WITH_TIMEOUT(statusText().startsWith("Cannot open " + missing + ": "),
                              qPrintable("no open failure in the status bar: " + statusText()), kGimbalTimeoutMs);
    QCOMPARE(button("connectButton")->text(), QString("Disconnect"));
}

void tst_MainWidgetCommands::connectWithoutAPortSaysWhatToDo()
{
    // No adapter is plugged in, so the list is empty and no port is chosen.
    makeWindow({});
    QCOMPARE(portSelector()->currentText(), QString());
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("No port is chosen: plug in the gimbal's adapter, pick its port "
                                                    "in the list, then connect."),
                              kGimbalTimeoutMs);
}

void tst_MainWidgetCommands::portInUseSaysWhichProgramHoldsIt()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // This test program is itself the other program: QSerialPort opens a port for exclusive use,
    // so the window's open fails for as long as this object lives.
    QSerialPort other(sim.portPath());
    QVERIFY2(other.open(QIODevice::ReadWrite), qPrintable(other.errorString()));
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_VERIFY2(statusText().startsWith("Cannot open " + sim.portPath() + ": "), qPrintable(statusText()));

    // The holder is this process, so the expected text is built from its own file name and process
    // number.
    const QString holder = QString("%1 (process %2)")
                               .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                               .arg(QCoreApplication::applicationPid());
    QVERIFY2(statusText().endsWith(" The port is in use by " + holder + ": close that program, then connect again."),
             qPrintable(statusText()));
    // The bar is too short for all of it; the tool tip holds every word.
    auto *label = window->findChild<StatusLabel *>("statusLabel");
    QVERIFY(label->isCut());
    // The tool tip is rich text, so it is turned back into plain text before it is compared with
    // the full message.
    QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), statusText());
    for (const QJsonObject &e : sim.trace())
        QVERIFY2(e.value("dir") != "rx", "the gimbal was sent something");
}

void tst_MainWidgetCommands::lineWithNothingBehindItIsToldWithinTheLossWindow()
{
    // A pseudo-terminal opens like a real port but nobody answers on it, which separates this case
    // from a port that will not open.
    RawTty line;
    QVERIFY2(line.openPseudoTerminal(), qPrintable(line.errorString()));
    const QString port = line.peerPath();
    writeSysIni("System/Port", port);
    makeWindow({port});
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);

    // The limit is the loss window and not the general timeout, so a message that comes later
    // fails. One arg() call fills both %1 markers with the port.
    QTRY_COMPARE_WITH_TIMEOUT(statusText(),
                              QString::fromUtf8("No gimbal answers on %1. Check that the gimbal is switched on, that its "
                                                "cable is plugged in and that %1 is its port. Still waiting for it…")
                                  .arg(port),
                              kLossWindowMs);
    QCOMPARE(button("connectButton")->text(), QString("Disconnect"));
    QCOMPARE(stateText(), QString());
}

void tst_MainWidgetCommands::silentGimbalIsWaitedForOnItsPort_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<QString>("connected");
    // The %1 stays in the text because the port is known only when the test has started its
    // simulator.
    QTest::newRow("English") << "0" << QString::fromUtf8("Waiting for the gimbal on %1…") << "Connected";
    QTest::newRow("Chinese") << "1" << QString::fromUtf8("正在等待 %1 上的云台…") << QString::fromUtf8("已连接");
}

void tst_MainWidgetCommands::silentGimbalIsWaitedForOnItsPort()
{
    QFETCH(QString, language);
    QFETCH(QString, waiting);
    QFETCH(QString, connected);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    writeSysIni("System/lang", language);
    writeSysIni("System/Port", sim.portPath());
    makeWindow({sim.portPath()});
    QTest::mouseClick(button("connectButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), connected, kGimbalTimeoutMs);
    // The state must be seen first, or the later check that it is empty would also pass if it had
    // never been shown. Its text is not compared, as it depends on the language.
    QTRY_VERIFY2_WITH_TIMEOUT(!stateText().isEmpty(), "the gimbal's state was not shown", kGimbalTimeoutMs);

    // The simulator keeps running and its port stays in place; it only stops answering, so the
    // loss must be noticed from the silence.
    QCOMPARE(sim.control("set silent 1").left(2), QStringLiteral("ok"));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), waiting.arg(sim.portPath()), kGimbalTimeoutMs);
    QCOMPARE(stateText(), QString());
    QCOMPARE(sim.control("set silent 0").left(2), QStringLiteral("ok"));
    // Nothing is clicked after the gimbal speaks again: the link has to find it by itself.
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), connected, kGimbalTimeoutMs);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_MainWidgetCommands)
#include "tst_mainwidget_commands.moc"
