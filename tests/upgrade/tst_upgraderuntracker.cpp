// What an upgrade run means, without a window or a port: the library's statuses, a cancel and a
// run given up on go into the tracker; how the run ended, what the gimbal holds, the command
// line's words and the message box's lines come out. The statuses are written as numbers, as the
// library sends them, so that a wrong row in the tracker's table shows here.

#include "upgraderuntracker.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

namespace {

using Ending = UpgradeRunTracker::Ending;
using Holds = UpgradeRunTracker::Holds;
using Phase = UpgradeRunTracker::Phase;

// Status lines build on this name, but kCheckThePort and kNoLoaderAnswered spell "ttyUSB3" out, so
// a change here has to be made in them too.
const QString kPort = QStringLiteral("ttyUSB3");

// Events that are not statuses of the library, in the same lists.
constexpr int kCancel = -1;
// The special events are negative so that they cannot collide with the library's statuses, which
// are positive in these lists.
constexpr int kWentSilent = -2;      // after the default watchdog interval
constexpr int kLoaderSilent = -3;    // after kLoaderWaitMs
// Half a second is in the value on purpose of the check it feeds: the detail shows it as "2.5 s",
// while the message line gives whole seconds, "3 s".
constexpr int kLoaderWaitMs = 2500;

// What a failed run tells the user it leaves the gimbal with and what to do next.
const QString kStillRunsIt = QStringLiteral("The gimbal's firmware has not been changed and the gimbal still runs it: "
                                            "connect again to use it as before, or start the upgrade again.");
// Expected where the loader has already answered but nothing is erased: the old firmware is
// intact, yet connecting would not reach it until the power is cycled.
const QString kWaitsWithItsFirmware = QStringLiteral("The gimbal's firmware has not been changed, but the gimbal now "
                                                     "waits in its boot loader, so connecting finds only the boot "
                                                     "loader. Switch the gimbal off and on to start its firmware, then "
                                                     "connect again.");
// Takes the place of kWaitsWithItsFirmware when the tracker is constructed with true as its second
// argument, since such a gimbal has no firmware that a power cycle could start.
const QString kStillNoFirmware = QStringLiteral("The gimbal still has no whole firmware and waits in its boot loader. "
                                                "Start the upgrade again with the firmware made for it; if the boot "
                                                "loader does not answer, switch the gimbal off and on first.");
const QString kPartlyWritten = QStringLiteral("The old firmware is erased and the new one only partly written: the "
                                              "gimbal waits in its boot loader and works again only once it is "
                                              "upgraded. Start the upgrade again; if the boot loader does not answer, "
                                              "switch the gimbal off and on first.");
// Expected when all blocks went out but the start was refused or not confirmed. Unlike
// kPartlyWritten it sends the user to the power switch first and to another upgrade second.
const QString kWrittenNotStarted = QStringLiteral("The new firmware is written but the gimbal has not started it. "
                                                  "Switch the gimbal off and on to start it, then connect again; if it "
                                                  "does not start, upgrade again.");
// Ending of the one-line detail, not of the message box lines. The rows expect it once the flash
// has been touched and no start was confirmed, so it also follows a start that failed after every
// block was written.
const QString kErasedNote = QStringLiteral("; the gimbal's firmware is erased or incomplete: flash it again");
// What a fault asks of the user besides.
const QString kCheckThePort = QStringLiteral("Check that ttyUSB3 is the gimbal's port, that the gimbal's cable is "
                                             "plugged in and that no other program uses the port.");
// Expected when a line that had been working goes dead. Before the loader's first answer
// kNoLoaderAnswered is expected instead, because then the gimbal may simply not be in its loader.
const QString kCheckTheCable =
    QStringLiteral("Check that the gimbal is powered and that the cable and the USB adapter between the computer "
                   "and the gimbal are plugged in.");
const QString kNoLoaderAnswered = QStringLiteral("No boot loader answered on ttyUSB3. Check that the gimbal is powered "
                                                 "and its cable plugged in; if it still does not answer, start the "
                                                 "upgrade again and switch the gimbal off and on while the upgrade "
                                                 "waits for it.");
const QString kFileUnreadable =
    QStringLiteral("Check that the firmware file is still there and may be read, then choose it again.");
const QString kNotAnImage =
    QStringLiteral("The file is not a whole firmware image: choose the firmware file made for the LUM K-4R.");
const QString kOtherLoader = QStringLiteral("The gimbal's boot loader is not of the version this program flashes "
                                            "through, so this program cannot upgrade it.");
const QString kOtherDevice = QStringLiteral("The boot loader refused this image: the file may be for another device. "
                                            "Choose the firmware made for the LUM K-4R.");
// The LUM K-4R's application area is 240 KiB.
const QString kTooLarge = QStringLiteral("The image has 2048 bytes; the gimbal takes images of at most 245760 bytes. "
                                         "Choose the firmware file made for the LUM K-4R.");

// The statuses of a run up to the end of its download, and of the rest of a run that starts the
// new firmware.
const QList<int> kToWriting{3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11};
// Repeats kToWriting and adds 22 and 25, which together yield the single line "Upgraded OK". The
// start is still open at this point: 27, 28 or 33 must follow to settle it.
const QList<int> kToWritten{3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 22, 25};

// Turns the ending into words, so that a table row can name it and a failed comparison prints
// something readable. The switch has no default, which lets compilers that check enum switches
// warn about an enumerator without a name.
QString endingName(Ending ending)
{
    switch (ending) {
    case Ending::Running: return QStringLiteral("running");
    case Ending::Started: return QStringLiteral("started");
    case Ending::Failed: return QStringLiteral("failed");
    case Ending::BadFile: return QStringLiteral("bad file");
    case Ending::PortError: return QStringLiteral("port error");
    case Ending::NoAnswer: return QStringLiteral("no answer");
    case Ending::Refused: return QStringLiteral("refused");
    case Ending::Cancelled: return QStringLiteral("cancelled");
    }
    return QStringLiteral("?");
}

QString holdsName(Holds holds)
{
    switch (holds) {
    case Holds::OldFirmware: return QStringLiteral("old firmware");
    case Holds::PartOfNewFirmware: return QStringLiteral("part of the new firmware");
    case Holds::NewFirmware: return QStringLiteral("new firmware");
    }
    // Reached only by a value outside the enumerators above; no row expects "?", so such a value
    // fails the comparison.
    return QStringLiteral("?");
}

// Hands the events to the tracker and gives the texts of every line it gave back.
QStringList feed(UpgradeRunTracker &tracker, const QList<int> &events)
{
    // Tone and kind are dropped here and just the texts kept, in the order the tracker gave them;
    // linesCarryTheirToneAndKind checks the rest of a line.
    QStringList texts;
    for (int event : events) {
        // Stays empty for kCancel, because cancel() returns nothing. The words about the cancel
        // come out of the take() that receives the closing status 1.
        QList<UpgradeRunTracker::Line> lines;
        if (event == kCancel)
            tracker.cancel();
        else if (event == kWentSilent)
            lines = tracker.giveUp(UpgradeRunTracker::GiveUp::Silent, UpgradeRunTracker::watchdogDefaultMs());
        else if (event == kLoaderSilent)
            lines = tracker.giveUp(UpgradeRunTracker::GiveUp::LoaderSilent, kLoaderWaitMs);
        else
            lines = tracker.take(event, event == 11 ? 40 : event == 15 ? 2048 : 0);
        // By now the event has been handed over with its value where it needs one: 11 carries 40
        // percent and 15 an image size of 2048 bytes, the figure kTooLarge repeats. Other statuses
        // carry 0.
        for (const UpgradeRunTracker::Line &line : lines)
            texts.append(line.text);
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the _data slot of the same name,
// so the two must be renamed together. Trackers are local to a test, so no state passes from one
// row to the next. Q_OBJECT in a .cpp file is why the moc output is included at the end.
class tst_UpgradeRunTracker : public QObject
{
    Q_OBJECT

private slots:
    void endingsSayWhatTheGimbalHolds_data();
    void endingsSayWhatTheGimbalHolds();
    void aGimbalFoundInItsBootLoaderHasNoFirmwareToGoBackTo_data();
    void aGimbalFoundInItsBootLoaderHasNoFirmwareToGoBackTo();
    void aStartedFirmwareLeavesTheBootLoader();
    void linesCarryTheirToneAndKind_data();
    void linesCarryTheirToneAndKind();
    void phaseAndProgressFollowTheRun();
    void nothingCountsAfterTheRunEnded();
    void watchdogOutlastsTheLongestStep();
    void adviceInChinese();
};

// Each row is a whole run and closes with status 1, without which the tracker would still report
// it as running. "lines" is what came out along the way, "nextSteps" what the tracker answers
// afterwards; they are separate columns because some runs give advice in one and not in the other.
void tst_UpgradeRunTracker::endingsSayWhatTheGimbalHolds_data()
{
    // The values streamed into a row must follow the order and types of these columns; Qt Test
    // checks the types at run time, not at compile time.
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<bool>("inBootLoader");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("nextSteps");

    // Statuses 3 and 13 give these two lines. The steps 15, 5, 6, 29, 30 and 16 add none, which is
    // why rows that fail anywhere up to the erase command start from this same list.
    const QStringList opened{kPort + " open OK", "File open OK"};
    const QStringList writing = opened + QStringList{"Upgrading now, please wait..."};
    const QStringList written = writing + QStringList{"Upgraded OK"};

    // Status 27 is the confirmed start. It adds no line of its own, but it settles the ending,
    // takes the gimbal out of its boot loader and leaves the user nothing to do.
    QTest::newRow("started") << kToWritten + QList<int>{27, 1} << "started" << "new firmware" << false
                             << "flashed and started" << written + QStringList{"Exit"} << QStringList();
    // With no 3 before it, status 4 means that the port did not open at all. The advice on the
    // fault comes first and the advice on the gimbal's state second, both in the lines and in the
    // next steps.
    QTest::newRow("port refused") << QList<int>{4, 1} << "port error" << "old firmware" << false
                                  << "the port cannot be opened"
                                  << QStringList{kPort + " open error", kCheckThePort, kStillRunsIt, "Exit"}
                                  << QStringList{kCheckThePort, kStillRunsIt};
    // The same status 4 as in the row above, now after the port had opened: the ending is still
    // "port error", but line, detail and advice speak of a lost connection, and the flash is
    // already erased.
    QTest::newRow("line lost while writing")
        << kToWriting + QList<int>{4, 1} << "port error" << "part of the new firmware" << true
        << "the line failed during the run" + kErasedNote
        << writing + QStringList{"The connection through " + kPort + " was lost", kCheckTheCable, kPartlyWritten, "Exit"}
        << QStringList{kCheckTheCable, kPartlyWritten};
    QTest::newRow("file not opened by the library")
        << QList<int>{3, 14, 1} << "bad file" << "old firmware" << false << "the firmware file cannot be opened"
        << QStringList{kPort + " open OK", "File Open Error", kFileUnreadable, kStillRunsIt, "Exit"}
        << QStringList{kFileUnreadable, kStillRunsIt};
    QTest::newRow("image not whole blocks")
        << QList<int>{3, 13, 12, 1} << "bad file" << "old firmware" << false
        << "the image is empty or its size is not a multiple of 16 bytes"
        << opened + QStringList{"File Error", kNotAnImage, kStillRunsIt, "Exit"}
        << QStringList{kNotAnImage, kStillRunsIt};
    // The boot loader has answered Enter: it holds the gimbal until it is switched off and on.
    QTest::newRow("loader's version refused")
        << QList<int>{3, 13, 15, 5, 7, 1} << "refused" << "old firmware" << true
        << "the boot loader's version is not the one this firmware needs"
        << opened + QStringList{"Version Error", kOtherLoader, kWaitsWithItsFirmware, "Exit"}
        << QStringList{kOtherLoader, kWaitsWithItsFirmware};
    // The loader had to answer in order to refuse, so the gimbal now waits in it. The same events
    // with a gimbal found in its loader give kStillNoFirmware instead, as the next table shows.
    QTest::newRow("another device's image")
        << QList<int>{3, 13, 15, 5, 6, 29, 31, 1} << "refused" << "old firmware" << true
        << "the file is not meant for this gimbal"
        << opened + QStringList{"Device Error, please check module connection", kOtherDevice, kWaitsWithItsFirmware,
                                "Exit"}
        << QStringList{kOtherDevice, kWaitsWithItsFirmware};
    // The loader answers the erase command so before it erases anything.
    QTest::newRow("image too large")
        << QList<int>{3, 13, 15, 5, 6, 29, 30, 16, 19, 1} << "refused" << "old firmware" << true
        << "the image is too large for the gimbal"
        << opened + QStringList{"File Size Error", kTooLarge, kWaitsWithItsFirmware, "Exit"}
        << QStringList{kTooLarge, kWaitsWithItsFirmware};
    // Compare the row above: after 16, status 19 leaves the old firmware whole, while 18 counts it
    // as gone. The erase command alone therefore does not decide what the gimbal holds; the answer
    // to it does.
    QTest::newRow("erase failed") << QList<int>{3, 13, 15, 5, 6, 29, 30, 16, 18, 1} << "failed"
                                  << "part of the new firmware" << true << "erasing the flash failed" + kErasedNote
                                  << opened + QStringList{"Erase Error", kPartlyWritten, "Exit"}
                                  << QStringList{kPartlyWritten};
    // Here 24 is followed by kPartlyWritten, because the run had got as far as writing. Fed to a
    // fresh tracker, as in linesCarryTheirToneAndKind, the same status is followed by
    // kStillRunsIt.
    QTest::newRow("block not programmed")
        << kToWriting + QList<int>{24, 1} << "failed" << "part of the new firmware" << true
        << "programming the flash failed" + kErasedNote << writing + QStringList{"Flash Error", kPartlyWritten, "Exit"}
        << QStringList{kPartlyWritten};
    // All blocks are in, so the gimbal holds the new firmware, yet without a start it remains in
    // the boot loader and the run counts as failed.
    QTest::newRow("start refused") << kToWritten + QList<int>{28, 1} << "failed" << "new firmware" << true
                                   << "starting the new firmware failed" + kErasedNote
                                   << written + QStringList{"Go to App Error", kWrittenNotStarted, "Exit"}
                                   << QStringList{kWrittenNotStarted};
    // Its own line says what to do, so no advice follows it in the message box.
    QTest::newRow("start not confirmed")
        << kToWritten + QList<int>{33, 1} << "no answer" << "new firmware" << true
        << "every block was written, but the start of the new firmware was not confirmed; switch the gimbal off "
           "and on" + kErasedNote
        << written + QStringList{"Firmware written; the gimbal did not confirm that it started — power it off and on",
                                 "Exit"}
        << QStringList{kWrittenNotStarted};
    // Silence before the loader's first answer: nothing shows that the gimbal ever left its
    // firmware, so it is not said to wait in the loader.
    QTest::newRow("no boot loader answers")
        << QList<int>{3, 13, 15, 5, 34, 1} << "no answer" << "old firmware" << false
        << "the boot loader stopped answering"
        << opened + QStringList{"The gimbal stopped answering", kNoLoaderAnswered, kStillRunsIt, "Exit"}
        << QStringList{kNoLoaderAnswered, kStillRunsIt};
    // The same 34 as above, but after 6 and 29 the loader is known to have answered. That changes
    // two things: the cable is suspected rather than a missing loader, and the gimbal needs a
    // power cycle.
    QTest::newRow("loader stops answering after Enter")
        << QList<int>{3, 13, 15, 5, 6, 29, 34, 1} << "no answer" << "old firmware" << true
        << "the boot loader stopped answering"
        << opened + QStringList{"The gimbal stopped answering", kCheckTheCable, kWaitsWithItsFirmware, "Exit"}
        << QStringList{kCheckTheCable, kWaitsWithItsFirmware};
    // Status 2 has no line of its own. The message box gets the advice alone, and the reason for
    // the failure is found in the detail.
    QTest::newRow("reply the step does not expect")
        << QList<int>{3, 13, 2, 1} << "failed" << "old firmware" << false << "the boot loader gave an unexpected reply"
        << opened + QStringList{kStillRunsIt, "Exit"} << QStringList{kStillRunsIt};
    // 8 and 9 report damaged messages without ending the run or bringing advice; the 34 after them
    // decides ending, detail and next steps.
    QTest::newRow("repeated damage, then silence")
        << QList<int>{3, 13, 5, 8, 9, 34, 1} << "no answer" << "old firmware" << false
        << "the boot loader stopped answering"
        << opened + QStringList{"Send Check Error", "Recv Check Error", "The gimbal stopped answering",
                                kNoLoaderAnswered, kStillRunsIt, "Exit"}
        << QStringList{kNoLoaderAnswered, kStillRunsIt};
    // Status 1 without a 27 before it counts as a failure even when no error was reported. No
    // advice appears among the lines here, but nextSteps() still has it.
    QTest::newRow("ends without a word") << QList<int>{3, 1} << "failed" << "old firmware" << false
                                         << "the run ended without starting the new firmware"
                                         << QStringList{kPort + " open OK", "Exit"} << QStringList{kStillRunsIt};
    // The cancel's line and advice appear when status 1 arrives, just ahead of "Exit", and not at
    // the moment of the cancel.
    QTest::newRow("cancelled while writing")
        << kToWriting + QList<int>{kCancel, 1} << "cancelled" << "part of the new firmware" << true
        << "cancelled" + kErasedNote << writing + QStringList{"The upgrade was cancelled", kPartlyWritten, "Exit"}
        << QStringList{kPartlyWritten};
    // Status 5 only means that the loader is being waited for, so a cancel here leaves the gimbal
    // running its firmware. The next row cancels after the loader has answered and expects the
    // power cycle advice.
    QTest::newRow("cancelled before the loader answered")
        << QList<int>{3, 13, 5, kCancel, 1} << "cancelled" << "old firmware" << false << "cancelled"
        << opened + QStringList{"The upgrade was cancelled", kStillRunsIt, "Exit"} << QStringList{kStillRunsIt};
    QTest::newRow("cancelled before erasing")
        << QList<int>{3, 13, 15, 5, 6, 29, 30, kCancel, 1} << "cancelled" << "old firmware" << true << "cancelled"
        << opened + QStringList{"The upgrade was cancelled", kWaitsWithItsFirmware, "Exit"}
        << QStringList{kWaitsWithItsFirmware};
    // The failure had already printed its advice, and the cancel prints it again after its own
    // line, so kPartlyWritten stands twice among the lines. nextSteps() lists it once.
    QTest::newRow("a cancel outweighs a failure before it")
        << QList<int>{3, 13, 15, 5, 6, 29, 30, 16, 18, kCancel, 1} << "cancelled" << "part of the new firmware" << true
        << "cancelled" + kErasedNote
        << opened + QStringList{"Erase Error", kPartlyWritten, "The upgrade was cancelled", kPartlyWritten, "Exit"}
        << QStringList{kPartlyWritten};
    // After 27 the outcome is fixed although status 1 is still to come: the cancel leaves no line
    // and does not change the ending.
    QTest::newRow("a cancel after the confirmed start is too late")
        << kToWritten + QList<int>{27, kCancel, 1} << "started" << "new firmware" << false << "flashed and started"
        << written + QStringList{"Exit"} << QStringList();
    // Unlike cancel(), giveUp() returns its line and advice at once, so status 1 adds just "Exit".
    // The 25 s is the default watchdog interval that feed() passes in.
    QTest::newRow("went silent") << QList<int>{3, 13, 5, kWentSilent, 1} << "no answer" << "old firmware" << false
                                 << "the run went 25 s without news"
                                 << opened + QStringList{"The upgrade made no headway for 25 s and was cancelled",
                                                         kNoLoaderAnswered, kStillRunsIt, "Exit"}
                                 << QStringList{kNoLoaderAnswered, kStillRunsIt};
    QTest::newRow("went silent while writing")
        << kToWriting + QList<int>{kWentSilent, 1} << "no answer" << "part of the new firmware" << true
        << "the run went 25 s without news" + kErasedNote
        << writing + QStringList{"The upgrade made no headway for 25 s and was cancelled", kCheckTheCable,
                                 kPartlyWritten, "Exit"}
        << QStringList{kCheckTheCable, kPartlyWritten};
    // 2500 ms appears as "2.5 s" in the detail and as "3 s" in the line, so this row covers both
    // ways of writing the time.
    QTest::newRow("loader did not answer in time")
        << QList<int>{3, 13, 5, kLoaderSilent, 1} << "no answer" << "old firmware" << false
        << "the boot loader did not answer within 2.5 s"
        << opened + QStringList{"The upgrade made no headway for 3 s and was cancelled", kNoLoaderAnswered,
                                kStillRunsIt, "Exit"}
        << QStringList{kNoLoaderAnswered, kStillRunsIt};
    // The second giveUp() returns no lines and leaves the first reason standing: the detail says
    // 25 s, not 2.5 s.
    QTest::newRow("a run given up on is given up on once")
        << QList<int>{3, 13, 5, kWentSilent, kLoaderSilent, 1} << "no answer" << "old firmware" << false
        << "the run went 25 s without news"
        << opened + QStringList{"The upgrade made no headway for 25 s and was cancelled", kNoLoaderAnswered,
                                kStillRunsIt, "Exit"}
        << QStringList{kNoLoaderAnswered, kStillRunsIt};
}

void tst_UpgradeRunTracker::endingsSayWhatTheGimbalHolds()
{
    QFETCH(QList<int>, events);
    QFETCH(QString, ending);
    QFETCH(QString, holds);
    QFETCH(bool, inBootLoader);
    QFETCH(QString, detail);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, nextSteps);
    UpgradeRunTracker tracker(kPort);
    // feed() drives the tracker, so it has to run before the state is read below. A failed
    // QCOMPARE leaves the function, so a row with wrong lines reports those and skips the other
    // checks.
    QCOMPARE(feed(tracker, events), lines);
    QVERIFY2(tracker.isOver(), "status 1 did not end the run");
    QCOMPARE(endingName(tracker.ending()), ending);
    QCOMPARE(holdsName(tracker.holds()), holds);
    QCOMPARE(tracker.waitsInBootLoader(), inBootLoader);
    QCOMPARE(tracker.detail(), detail);
    QCOMPARE(tracker.nextSteps(), nextSteps);
}

// These runs are like rows of the table above; what differs is the tracker, which is told that the
// gimbal was already waiting in its boot loader. Ending and detail are left to the other table.
void tst_UpgradeRunTracker::aGimbalFoundInItsBootLoaderHasNoFirmwareToGoBackTo_data()
{
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QStringList>("lines");

    const QStringList opened{kPort + " open OK", "File open OK"};
    QTest::newRow("another device's image")
        << QList<int>{3, 13, 15, 5, 6, 29, 31, 1}
        << opened + QStringList{"Device Error, please check module connection", kOtherDevice, kStillNoFirmware, "Exit"};
    QTest::newRow("cancelled before erasing")
        << QList<int>{3, 13, 15, 5, 6, kCancel, 1}
        << opened + QStringList{"The upgrade was cancelled", kStillNoFirmware, "Exit"};
    // Once erasing has failed it no longer matters how the gimbal was found: the advice is
    // kPartlyWritten, the same as for a gimbal that had been running its firmware.
    QTest::newRow("erase failed") << QList<int>{3, 13, 15, 5, 6, 29, 30, 16, 18, 1}
                                  << opened + QStringList{"Erase Error", kPartlyWritten, "Exit"};
}

void tst_UpgradeRunTracker::aGimbalFoundInItsBootLoaderHasNoFirmwareToGoBackTo()
{
    QFETCH(QList<int>, events);
    QFETCH(QStringList, lines);
    // The second argument says that the gimbal was found in its boot loader before the run began,
    // a fact that no status in the list carries.
    UpgradeRunTracker tracker(kPort, true);
    QCOMPARE(feed(tracker, events), lines);
    QVERIFY2(tracker.waitsInBootLoader(), "a gimbal that waited in its boot loader is said to have left it");
}

void tst_UpgradeRunTracker::aStartedFirmwareLeavesTheBootLoader()
{
    UpgradeRunTracker tracker(kPort, true);
    // The lines are of no interest here. The run must include 27, since that is what clears the
    // mark set by the constructor's true.
    feed(tracker, kToWritten + QList<int>{27, 1});
    QVERIFY2(!tracker.waitsInBootLoader(), "the gimbal runs its new firmware, not its boot loader");
    QCOMPARE(tracker.nextSteps(), QStringList());
}

// Each row names one line that must be among those given back. The events are short fragments, not
// whole runs, so the advice is that of a tracker which has seen nothing else.
void tst_UpgradeRunTracker::linesCarryTheirToneAndKind_data()
{
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failure");
    QTest::addColumn<int>("kind");

    // The kinds go through the table as int and are cast back to Kind in the test.
    const int status = int(UpgradeRunTracker::Kind::Status);
    const int ending = int(UpgradeRunTracker::Kind::Ending);
    const int advice = int(UpgradeRunTracker::Kind::Advice);
    QTest::newRow("headway") << QList<int>{13} << "File open OK" << false << status;
    QTest::newRow("failure") << QList<int>{24} << "Flash Error" << true << status;
    // One status can return lines of different kinds: 24 gives its own text in the failure tone
    // and then advice in the headway tone. Nothing was erased in this fragment, hence
    // kStillRunsIt.
    QTest::newRow("a failure's advice") << QList<int>{24} << kStillRunsIt << false << advice;
    QTest::newRow("what a failure asks of the user") << QList<int>{4} << kCheckThePort << false << advice;
    QTest::newRow("the end") << QList<int>{1} << "Exit" << false << status;
    // Needs the closing 1, since cancel() itself returns no lines. The row below does without it
    // because giveUp() returns its line directly.
    QTest::newRow("cancelled") << QList<int>{kCancel, 1} << "The upgrade was cancelled" << true << ending;
    QTest::newRow("given up on") << QList<int>{kWentSilent} << "The upgrade made no headway for 25 s and was cancelled"
                                 << true << ending;
}

void tst_UpgradeRunTracker::linesCarryTheirToneAndKind()
{
    QFETCH(QList<int>, events);
    QFETCH(QString, text);
    QFETCH(bool, failure);
    QFETCH(int, kind);
    UpgradeRunTracker tracker(kPort);
    const UpgradeRunTracker::Line expected{UpgradeRunTracker::Kind(kind),
                                           failure ? UpgradeRunTracker::Tone::Failure : UpgradeRunTracker::Tone::Headway,
                                           text};
    // Collects whole lines, where feed() would keep just the texts. The loop knows kCancel and
    // kWentSilent; any other event goes to take() as a status.
    QList<UpgradeRunTracker::Line> lines;
    for (int event : events) {
        if (event == kCancel)
            tracker.cancel();
        else if (event == kWentSilent)
            lines += tracker.giveUp(UpgradeRunTracker::GiveUp::Silent, UpgradeRunTracker::watchdogDefaultMs());
        else
            lines += tracker.take(event);
    }
    QStringList texts;
    for (const UpgradeRunTracker::Line &line : lines)
        texts.append(line.text);
    // The whole line is compared, so a right text with a wrong tone or kind fails. The message
    // lists the texts received, which tells a missing line from a mislabelled one.
    QVERIFY2(lines.contains(expected), qPrintable("not of this tone and kind, or missing, among: " + texts.join(" | ")));
}

void tst_UpgradeRunTracker::phaseAndProgressFollowTheRun()
{
    UpgradeRunTracker tracker(kPort);
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "opening the port");
    tracker.take(3);
    // The value that comes with 15 is the image size in bytes; with 11, further down, it is the
    // percentage done.
    tracker.take(15, 65536);
    QCOMPARE(tracker.imageBytes(), 65536);
    tracker.take(5);
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "waiting for the loader");
    tracker.take(6);
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "checking the image");
    tracker.take(16);
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "erasing");
    // Erasing already destroys the old firmware but does not count as writing; that begins with
    // status 21.
    QVERIFY(!tracker.isWriting());
    tracker.take(21);
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "writing");
    QVERIFY2(tracker.isWriting(), "blocks going out do not count as writing");
    // Progress returns no line, or the message box would fill up with percentages; it is read
    // through percent() instead.
    QCOMPARE(tracker.take(11, 38), QList<UpgradeRunTracker::Line>());
    QCOMPARE(tracker.percent(), 38);
    // The last progress report said 38, so the 100 comes from status 22 itself and does not depend
    // on a final 11.
    tracker.take(22);
    QCOMPARE(tracker.percent(), 100);
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "starting the firmware");
    // A cancel shows in the phase at once, but it is a request: the run is not over and its ending
    // stays "running" until the library sends 1.
    tracker.cancel();
    QCOMPARE(UpgradeRunTracker::phaseName(tracker.phase()), "cancelling");
    QVERIFY(!tracker.isOver());
    QCOMPARE(endingName(tracker.ending()), "running");
    tracker.take(1);
    QVERIFY(tracker.isOver());
    QVERIFY2(!tracker.isWriting(), "an ended run still counts as writing");
}

void tst_UpgradeRunTracker::nothingCountsAfterTheRunEnded()
{
    UpgradeRunTracker tracker(kPort);
    feed(tracker, kToWritten + QList<int>{27, 1});
    // During a run 24 and giving up would each return lines, and 1 would return "Exit". After the
    // end all three return nothing, so a late event cannot add to a finished report.
    QCOMPARE(feed(tracker, {24, 1, kWentSilent}), QStringList());
    // cancel() has no return value to check, so the ending and the detail are read to show that it
    // changed nothing.
    tracker.cancel();
    QCOMPARE(endingName(tracker.ending()), "started");
    QCOMPARE(tracker.detail(), "flashed and started");
}

void tst_UpgradeRunTracker::watchdogOutlastsTheLongestStep()
{
    // Erasing may take the loader 20 s; a run is left 5 s more before it is given up on.
    QCOMPARE(UpgradeRunTracker::watchdogDefaultMs(), 25000);
}

void tst_UpgradeRunTracker::adviceInChinese()
{
    // Owned by the application object, so it is still deleted if the QVERIFY below fails and
    // leaves the function early.
    auto *translator = new QTranslator(qApp);
    // The macro must expand to a string literal, as it is joined to the path at compile time. The
    // compiled .qm file has to exist in that folder before the test runs.
    QVERIFY(translator->load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(translator);
    UpgradeRunTracker tracker(kPort);
    // The texts are made while the events are taken, so the translator must be installed by now.
    // Without 3 and 13 there are no opening lines, and the five that remain are the error, its
    // advice, the cancel, the advice again and the exit.
    const QStringList lines = feed(tracker, {16, 18, kCancel, 1});
    // Comes before the comparison, because a failing QCOMPARE returns at once and would leave the
    // translator installed.
    QCoreApplication::removeTranslator(translator);
    // The parentheses around the list are needed: the preprocessor would otherwise take its commas
    // as separators between macro arguments.
    QCOMPARE(lines, (QStringList{QString::fromUtf8("擦除错误"),
                                 QString::fromUtf8("旧固件已被擦除，新固件只写入了一部分：云台停留在引导程序中，升级完成后才能"
                                                   "重新工作。请重新开始升级；如果引导程序没有应答，请先将云台断电后"
                                                   "重新上电。"),
                                 QString::fromUtf8("升级已取消"),
                                 QString::fromUtf8("旧固件已被擦除，新固件只写入了一部分：云台停留在引导程序中，升级完成后才能"
                                                   "重新工作。请重新开始升级；如果引导程序没有应答，请先将云台断电后"
                                                   "重新上电。"),
                                 QString::fromUtf8("退出")}));
}

// Creates a QCoreApplication without a GUI, so the tests run where there is no display, and qApp
// exists for the translator test.
QTEST_GUILESS_MAIN(tst_UpgradeRunTracker)
#include "tst_upgraderuntracker.moc"
