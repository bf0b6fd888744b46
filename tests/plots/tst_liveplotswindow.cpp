// The live plots window against the simulated gimbal: a recording holds one row per telemetry
// reply the gimbal sent, with the gimbal's values and rising times; a file that cannot be
// written stops the recording with a message and keeps the rows before; the charts follow the
// last 30 s, pause, and scale; the tools page opens the window, over the main window the first
// time and where the user left it after that.

#include "commrt.h"
#include "gimbalsim.h"
#include "gimbalstore.h"
#include "languagecode.h"
#include "liveplotswindow.h"
#include "plotchart.h"
#include "replydecoding.h"
#include "telemetryrecorder.h"
#include "toolsettingpage.h"
#include "windowplacement.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QJsonObject>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <sys/resource.h>

#include <csignal>
#include <memory>

namespace {

// Upper limit for each wait on the simulator. The waits end as soon as their condition holds, so
// the full five seconds pass only when a test is about to fail.
constexpr int kGimbalTimeoutMs = 5000;
constexpr int kRecordSeconds = 3;
// Whole-number division: the rate is exact only if the poll interval divides 1000.
constexpr int kRepliesPerSecond = 1000 / Commrt::kPollIntervalMs;

// One message the window wanted to show, caught by the messenger that makeWindow sets.
struct Message {
    QString title;
    QString text;
};

// The value columns of every telemetry reply the simulator sent, in order.
QList<QByteArray> repliedValues(const GimbalSim &sim)
{
    QList<QByteArray> values;
    // The trace is written from the simulator's side, so "tx" is what the gimbal sent. Replies
    // with the second page are left out here, because they give no row in the recording either.
    const auto replies = sim.trace([](const QJsonObject &e) {
        return e.value("dir").toString() == "tx" && e.value("proto").toString() == "gimbal"
               && e.value("reply").toInt() == ReplyTelemetry1;
    });
    for (const QJsonObject &e : replies) {
        const QByteArray bytes = QByteArray::fromHex(e.value("hex").toString().toLatin1());
        LinkFrame frame{};
        // Copies at most kFrameSize bytes, so a longer trace entry cannot run past the frame. A
        // shorter one leaves the zeros from the initialisation at the end.
        std::copy(bytes.begin(), bytes.begin() + qMin<qsizetype>(bytes.size(), kFrameSize), frame.begin());
        GimbalTelemetry telemetry{};
        storeCommonPart(decodeReplyHeader(frame), telemetry);
        storeTelemetryPage1(frame, telemetry);
        // The text comes from the recorder's own formatting, so it can be compared byte for byte
        // with the file. The time of 0 does not matter: the test cuts the time column off its rows
        // before comparing.
        values.append(TelemetryRecorder::valueColumns(TelemetrySample::fromStore(telemetry, 0)));
    }
    return values;
}

// The lines of a file without their line ends, or an empty list if it cannot be opened. "a\nb\n"
// splits into "a", "b" and an empty rest, which is dropped; a last line without a line end stays
// in the list.
QList<QByteArray> fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// Each test gets its own simulator and link from init. The window is made by the test itself,
// through makeWindow or through a tools page, so that a test can connect the link first or leave
// it unconnected.
class LivePlotsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recordingHoldsEveryTelemetryReplyOfTheGimbal();
    void recordingThatCannotStartSaysWhyAndRecordsNothing_data();
    void recordingThatCannotStartSaysWhyAndRecordsNothing();
    void writeFailureStopsTheRecordingAndKeepsWholeRows();
    void cancelledFileChoiceRecordsNothing();
    void chartsShowTheLastThirtySecondsAndPauseHoldsThem();
    void autoscaleFitsTheValuesAndFixedRangeHoldsThem();
    void toolsPageOpensOneResizableWindow();
    void windowOpensOverTheMainWindowThenWhereTheUserLeftIt();

private:
    // False if no telemetry arrives in time. Tests that need live values call this before
    // makeWindow.
    bool connectLink();
    void makeWindow();
    // Finds the button by its object name; null if the window has no such button.
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }

    std::unique_ptr<GimbalSim> sim;
    std::unique_ptr<Commrt> link;
    std::unique_ptr<LivePlotsWindow> window;
    // Shared by all tests of the run, since Qt Test uses one object for them; the tests that write
    // a recording therefore use different file names.
    QTemporaryDir dir;
    QList<Message> messages;
};

void LivePlotsWindowTest::init()
{
    // The same test object serves every test, so messages of the one before must go.
    messages.clear();
    sim = std::make_unique<GimbalSim>();
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    link = std::make_unique<Commrt>();
    link->start();
}

void LivePlotsWindowTest::cleanup()
{
    // The window holds a plain pointer to the link, and the link uses the simulator's port, so
    // they are taken down in this order: window, link, simulator.
    window.reset();
    // init returns before it makes the link if the simulator does not start, so the link may be
    // null here.
    if (link) {
        link->stop();
        link.reset();
    }
    sim.reset();
}

bool LivePlotsWindowTest::connectLink()
{
    link->setPortName(sim->portPath());
    link->connectCom();
    QSignalSpy telemetry(link.get(), &Commrt::telemetryChanged);
    // Runs the event loop until the next telemetryChanged, and gives false when the time is over.
    return telemetry.wait(kGimbalTimeoutMs);
}

void LivePlotsWindowTest::makeWindow()
{
    window = std::make_unique<LivePlotsWindow>(link.get());
    // Messages land in the list, where tests count and read them, and no dialog waits for an
    // answer. The lambda uses this object, which outlives the window because cleanup destroys the
    // window first.
    window->setMessenger([this](QWidget *, const QString &title, const QString &text) {
        messages.append({title, text});
    });
    window->show();
}

void LivePlotsWindowTest::recordingHoldsEveryTelemetryReplyOfTheGimbal()
{
    QVERIFY2(connectLink(), "the simulated gimbal sent no telemetry");
    makeWindow();
    const QString path = dir.filePath("recording.csv");
    // The path is captured by reference, which holds because the window asks for a file only at
    // the clicks within this test.
    window->setFileChooser([&](QWidget *) { return path; });
    QPushButton *record = button("pushButtonRecord");
    QCOMPARE(record->text(), QString::fromUtf8("Record…"));

    // Started before the first click and read after the second, so recordedMs is never shorter
    // than the recording itself. The check of the last row's time relies on that.
    QElapsedTimer recording;
    recording.start();
    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY(window->isRecording());
    QCOMPARE(record->text(), QStringLiteral("Stop Recording"));
    // The count must begin with 1 to 9, so "0 rows" does not match and the wait lasts until a
    // first row is written.
    const QRegularExpression rowCount(QStringLiteral("^Recording to .*recording.csv: [1-9][0-9]* rows$"));
    QTRY_VERIFY2_WITH_TIMEOUT(rowCount.match(window->statusBar()->currentMessage()).hasMatch(),
                              qPrintable("the status bar shows no row count: " + window->statusBar()->currentMessage()),
                              kGimbalTimeoutMs);
    // The recording's length, which is what this test is about.
    QTest::qWait(kRecordSeconds * 1000);
    QTest::mouseClick(record, Qt::LeftButton);
    const qint64 recordedMs = recording.elapsed();
    QVERIFY(!window->isRecording());
    QCOMPARE(record->text(), QString::fromUtf8("Record…"));
    QVERIFY(messages.isEmpty());

    const QList<QByteArray> lines = fileLines(path);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first(), TelemetryRecorder::headerLine());
    const QList<QByteArray> rows = lines.mid(1);
    // Every tenth telemetry reply is the gimbal's second page, which brings no rates or RC inputs.
    const double expected = double(recordedMs) / 1000.0 * kRepliesPerSecond;
    // With one reply in ten missing, about 0.9 of the expected number become rows. For 60 expected
    // replies that is 54, and 48 to 63 would pass, which leaves room for timing.
    QVERIFY2(rows.size() >= expected * 0.8 && rows.size() <= expected * 1.05,
             qPrintable(QString("%1 rows in %2 ms").arg(rows.size()).arg(recordedMs)));
    QVERIFY(window->statusBar()->currentMessage().contains(QString::number(rows.size())));

    // Below zero, so that a first row at 0 ms still counts as rising.
    qint64 previous = -1;
    QList<QByteArray> values;
    for (const QByteArray &row : rows) {
        const int comma = row.indexOf(',');
        bool isNumber = false;
        const qint64 time = row.left(comma).toLongLong(&isNumber);
        // Times must rise strictly: two rows with the same millisecond fail as well.
        QVERIFY2(isNumber && time > previous, row.constData());
        previous = time;
        values.append(row.mid(comma + 1));
    }
    // The time counts from the start of the recording, not of the link, so the first row must come
    // within two poll intervals.
    QVERIFY2(QByteArray(rows.first()).split(',').first().toLongLong() < 2 * Commrt::kPollIntervalMs,
             rows.first().constData());
    // A reply with the second page gives no row, so a gap of two intervals is normal; four leave
    // room for it at the end.
    QVERIFY2(previous <= recordedMs && previous > recordedMs - 4 * Commrt::kPollIntervalMs,
             qPrintable(QString("the last row at %1 ms of %2 ms").arg(previous).arg(recordedMs)));

    // The rows are the gimbal's replies, one after the other, none missing.
    const QList<QByteArray> replied = repliedValues(*sim);
    // The trace also holds replies from before the recording, so the first row's values give the
    // place from which to compare.
    const qsizetype first = replied.indexOf(values.first());
    QVERIFY2(first >= 0, "the first row is none of the gimbal's replies");
    // mid would silently return a shorter list at the end of the trace; this check gives the
    // clearer message.
    QVERIFY2(first + values.size() <= replied.size(), "more rows than replies");
    // Comparing the whole run in order catches a lost, doubled or swapped row, which the row count
    // above could let through.
    QCOMPARE(values, replied.mid(first, values.size()));
}

void LivePlotsWindowTest::recordingThatCannotStartSaysWhyAndRecordsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    // The two rows fail at different steps: /dev/full can be opened but refuses every write, while
    // a file in a missing folder cannot be opened at all.
    QTest::newRow("full device") << "/dev/full" << "No space left on device";
    QTest::newRow("missing folder") << "missing/recording.csv" << "No such file or directory";
}

void LivePlotsWindowTest::recordingThatCannotStartSaysWhyAndRecordsNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // An absolute path stays as it is; the other is placed in the temporary folder, where its
    // parent folder does not exist.
    if (!path.startsWith('/'))
        path = dir.filePath(path);
    // The link stays unconnected: the recording must be refused at the click, before any telemetry
    // is needed.
    makeWindow();
    window->setFileChooser([&](QWidget *) { return path; });
    QTest::mouseClick(button("pushButtonRecord"), Qt::LeftButton);

    QVERIFY(!window->isRecording());
    QCOMPARE(button("pushButtonRecord")->text(), QString::fromUtf8("Record…"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Record Telemetry"));
    QVERIFY2(messages[0].text.startsWith("Cannot record to " + path) && messages[0].text.contains(reason),
             qPrintable(messages[0].text));
}

void LivePlotsWindowTest::writeFailureStopsTheRecordingAndKeepsWholeRows()
{
    QVERIFY2(connectLink(), "the simulated gimbal sent no telemetry");
    makeWindow();
    const QString path = dir.filePath("limited.csv");
    window->setFileChooser([&](QWidget *) { return path; });

    // A file that may not grow past a size fails its writes there, as a full disk would.
    constexpr rlim_t kFileLimitBytes = 1500;
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with "File too large", the text expected in the message below.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    limited.rlim_cur = kFileLimitBytes;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QTest::mouseClick(button("pushButtonRecord"), Qt::LeftButton);
    // Kept for a check further down. Without it, a recording that never started would pass the
    // wait for its end; checked here, a failure would return with the limit still set.
    const bool started = window->isRecording();
    QTRY_VERIFY2_WITH_TIMEOUT(!window->isRecording(), "the recording went on past the file's limit", 10000);
    // The limit holds for the whole process, so it is lifted before the checks that follow, each
    // of which returns from the test when it fails.
    setrlimit(RLIMIT_FSIZE, &before);
    QVERIFY(started);

    QCOMPARE(button("pushButtonRecord")->text(), QString::fromUtf8("Record…"));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.startsWith("The recording stopped: cannot write " + path + ": File too large."),
             qPrintable(messages[0].text));

    const QList<QByteArray> lines = fileLines(path);
    // The header and its line end take 191 of the 1500 bytes, which leaves space for about twenty
    // rows of some 60 bytes.
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.first(), TelemetryRecorder::headerLine());
    // Twelve commas make thirteen columns. A row cut off in an earlier column has fewer.
    const int columns = TelemetryRecorder::headerLine().count(',') + 1;
    for (const QByteArray &row : lines.mid(1))
        QVERIFY2(row.count(',') + 1 == columns, row.constData());
    // The message counts rows without the header, hence one less than the lines.
    QVERIFY2(messages[0].text.contains(QString("The %1 rows recorded before").arg(lines.size() - 1)),
             qPrintable(messages[0].text));
    QFile file(path);
    QVERIFY(file.size() <= qint64(kFileLimitBytes));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A row cut within its last column would still have all its commas; the line end at the end of
    // the file rules that out.
    QVERIFY(file.readAll().endsWith('\n'));
}

void LivePlotsWindowTest::cancelledFileChoiceRecordsNothing()
{
    makeWindow();
    // An empty path stands for a cancelled dialog. That is the user's own choice, so no message
    // may follow.
    window->setFileChooser([](QWidget *) { return QString(); });
    QTest::mouseClick(button("pushButtonRecord"), Qt::LeftButton);
    QVERIFY(!window->isRecording());
    QCOMPARE(button("pushButtonRecord")->text(), QString::fromUtf8("Record…"));
    QVERIFY(messages.isEmpty());
}

void LivePlotsWindowTest::chartsShowTheLastThirtySecondsAndPauseHoldsThem()
{
    QVERIFY2(connectLink(), "the simulated gimbal sent no telemetry");
    makeWindow();
    PlotChart *attitude = window->chart(0);
    // The time axis counts in seconds back from the newest sample, which lies at 0.
    QCOMPARE(attitude->timeAxis()->min(), -30.0);
    QCOMPARE(attitude->timeAxis()->max(), 0.0);
    QCOMPARE(attitude->valueAxis()->titleText(), QStringLiteral("Angle (degree)"));
    QCOMPARE(window->chart(1)->valueAxis()->titleText(), QStringLiteral("Rate (degree/s)"));
    QCOMPARE(window->chart(2)->valueAxis()->titleText(), QStringLiteral("Position"));
    QCOMPARE(attitude->series(0)->name(), QStringLiteral("Roll"));
    QCOMPARE(attitude->series(1)->name(), QStringLiteral("Tilt"));
    QCOMPARE(attitude->series(2)->name(), QStringLiteral("Pan"));
    QVERIFY(attitude->chart()->legend()->isVisible());

    QTRY_VERIFY2_WITH_TIMEOUT(attitude->curve(0).size() >= 10, "the attitude chart drew no replies",
                              kGimbalTimeoutMs);
    // The chart holds one point per sample of the history. The wait tries again because telemetry
    // keeps arriving.
    QTRY_VERIFY2_WITH_TIMEOUT(window->chart(2)->curve(0).size() == qsizetype(window->history().samples().size()),
                              "the RC chart does not follow the history", kGimbalTimeoutMs);
    const QPointF newest = attitude->curve(1).constLast();
    QCOMPARE(newest.x(), 0.0);
    QCOMPARE(newest.y(), double(window->history().samples().back().tilt));
    for (const QPointF &point : attitude->curve(1))
        QVERIFY(point.x() >= -30.0 && point.x() <= 0.0);

    QPushButton *pause = button("pushButtonPause");
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    // A copy of the curve, to compare with after more samples have come in.
    const QList<QPointF> held = attitude->curve(0);
    const qsizetype samplesAtPause = qsizetype(window->history().samples().size());
    // Pausing stops the drawing, not the collecting: the history must keep growing behind the held
    // chart.
    QTRY_VERIFY2_WITH_TIMEOUT(qsizetype(window->history().samples().size()) >= samplesAtPause + 5,
                              "no telemetry came during the pause", kGimbalTimeoutMs);
    // Two replies more, so that a chart that still followed would have redrawn.
    QTest::qWait(2 * Commrt::kPollIntervalMs);
    QCOMPARE(attitude->curve(0), held);

    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    // A longer curve shows that drawing goes on. This works because the history is still shorter
    // than 30 s, so no old samples drop out yet.
    QTRY_VERIFY2_WITH_TIMEOUT(attitude->curve(0).size() > held.size(), "the chart stayed paused",
                              kGimbalTimeoutMs);
}

void LivePlotsWindowTest::autoscaleFitsTheValuesAndFixedRangeHoldsThem()
{
    QVERIFY2(connectLink(), "the simulated gimbal sent no telemetry");
    makeWindow();
    QValueAxis *axis = window->chart(0)->valueAxis();
    // Before it narrows, the axis shows the full range, although autoscale is on from the start.
    QCOMPARE(axis->min(), -180.0);
    QCOMPARE(axis->max(), 180.0);
    QVERIFY(button("pushButtonAutoscale")->isChecked());
    // The gimbal hangs still, 2° rolled and 15° nose down: autoscale narrows to what it shows.
    QTRY_VERIFY2_WITH_TIMEOUT(axis->max() - axis->min() < 100.0, "autoscale kept the full range", kGimbalTimeoutMs);
    // The three curves share one axis, so the narrowed range must hold the values of each of them,
    // for every sample kept.
    for (const auto &s : window->history().samples()) {
        for (double value : {double(s.roll), double(s.tilt), double(s.pan)})
            QVERIFY2(value >= axis->min() && value <= axis->max(), qPrintable(QString::number(value)));
    }

    QTest::mouseClick(button("pushButtonAutoscale"), Qt::LeftButton);
    // The full range must be back right after the click, without waiting for the next reply.
    QCOMPARE(axis->min(), -180.0);
    QCOMPARE(axis->max(), 180.0);
    QCOMPARE(window->chart(1)->valueAxis()->min(), -500.0);
    QCOMPARE(window->chart(2)->valueAxis()->max(), 128.0);
    const qsizetype drawn = window->chart(0)->curve(0).size();
    QTRY_VERIFY2_WITH_TIMEOUT(window->chart(0)->curve(0).size() > drawn, "the chart stopped following",
                              kGimbalTimeoutMs);
    // Checked again after new points were drawn, because a redraw must not move the fixed range.
    QCOMPARE(axis->min(), -180.0);
    QCOMPARE(axis->max(), 180.0);
}

void LivePlotsWindowTest::toolsPageOpensOneResizableWindow()
{
    ToolSettingPage page(nullptr, link.get(), LanguageEnglish);
    auto *open = page.findChild<QPushButton *>("pushButtonLivePlots");
    QVERIFY(open);
    QCOMPARE(open->text(), QStringLiteral("Live Plots"));
    QTest::mouseClick(open, Qt::LeftButton);
    // The window is a child of the page, so it can be found there, yet isWindow must still be
    // true: it stands on its own.
    auto *plots = page.findChild<LivePlotsWindow *>();
    QVERIFY(plots);
    QVERIFY(plots->isVisible());
    QVERIFY(plots->isWindow());
    QCOMPARE(plots->windowTitle(), QStringLiteral("Live Plots"));
    QVERIFY(plots->minimumSize() != plots->maximumSize());

    // Closing must only hide the window. The second click has to show the same object, which the
    // plots pointer still refers to.
    plots->close();
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(page.findChildren<LivePlotsWindow *>().size(), 1);
    QVERIFY(plots->isVisible());
}

void LivePlotsWindowTest::windowOpensOverTheMainWindowThenWhereTheUserLeftIt()
{
    // Removes a placement left by an earlier test or run; otherwise the first opening would not be
    // a first time.
    QFile::remove(WindowPlacement(LivePlotsWindow::kPlacementName).filePath());
    // Stands for the program's window, which holds the tools page.
    QWidget mainWindow;
    mainWindow.setGeometry(200, 150, 850, 600);
    const auto openPlots = [&](ToolSettingPage &page) {
        QTest::mouseClick(page.findChild<QPushButton *>("pushButtonLivePlots"), Qt::LeftButton);
        auto *plots = page.findChild<LivePlotsWindow *>();
        // Null if the window is missing or does not appear in time, so callers check the result
        // before using it.
        return plots && QTest::qWaitForWindowExposed(plots) ? plots : nullptr;
    };

    auto page = std::make_unique<ToolSettingPage>(&mainWindow, link.get(), LanguageEnglish);
    mainWindow.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&mainWindow), "the main window was not shown");
    LivePlotsWindow *plots = openPlots(*page);
    QVERIFY2(plots, "the live plots window was not shown");
    // The centres of the frames are compared, title bars included. Two pixels in sum, across and
    // down, allow for rounding.
    const QPoint offCentre = plots->frameGeometry().center() - mainWindow.frameGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QString("the window is %1, %2 px off the main window's centre").arg(offCentre.x()).arg(offCentre.y())));

    // The user moves and resizes it and closes it; the next program opens it there.
    const QRect left(300, 40, 760, 620);
    plots->setGeometry(left);
    // The window system may apply a new geometry later, so this waits for it before closing.
    QTRY_COMPARE(plots->geometry(), left);
    plots->close();
    // A new page stands for the next start of the program. The assignment destroys the old page
    // and its plots window, so plots is invalid until the next line sets it.
    page = std::make_unique<ToolSettingPage>(&mainWindow, link.get(), LanguageEnglish);
    plots = openPlots(*page);
    QVERIFY2(plots, "the live plots window was not shown again");
    QCOMPARE(plots->geometry(), left);

    // Still open when the program ends: kept as well.
    const QRect stillOpen(260, 60, 800, 640);
    plots->setGeometry(stillOpen);
    QTRY_COMPARE(plots->geometry(), stillOpen);
    // The new page is built before the old one and its open window are destroyed. The window must
    // therefore look up its placement when it opens, not when the page is made.
    page = std::make_unique<ToolSettingPage>(&mainWindow, link.get(), LanguageEnglish);
    plots = openPlots(*page);
    QVERIFY2(plots, "the live plots window was not shown a third time");
    QCOMPARE(plots->geometry(), stillOpen);
}

QTEST_MAIN(LivePlotsWindowTest)
#include "tst_liveplotswindow.moc"
