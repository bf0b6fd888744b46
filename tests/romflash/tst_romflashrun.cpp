// Whole firmware upgrades against the simulated gimbal's boot loader on a pseudo-terminal: the
// statuses a receiver gets, the frames on the line and the image that ends up in the flash.

#include "gimbalsim.h"
#include "romflashlib.h"
#include "upgraderecorder.h"

#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Upper limits for a single wait. The first is for the end of a run, the second for one expected
// entry in the simulator's trace.
constexpr int kRunTimeoutMs = 20000;
constexpr int kTraceTimeoutMs = 5000;

using Statuses = QList<int>;
using Lib = std::unique_ptr<RomflashLib, decltype(&RomflashLib::destroyClass)>;
using TraceMatch = std::function<bool(const QJsonObject &)>;

// The deleter is the library's own destroyClass(), so lib.reset() or the end of a test gives the
// object back to the library that created it. Tests declare the Lib after the simulator and the
// recorder: when a failed check leaves a test early, the library is destroyed first, while its
// receiver and its line still exist.
Lib makeLib()
{
    // Passing the deleter is required: it is a plain function pointer, and unique_ptr does not
    // accept a default for that.
    return Lib(RomflashLib::createClass(), &RomflashLib::destroyClass);
}

// The device word that the simulated loader expects a file to carry, "LK4R".
const QByteArray kHeaderWord = QByteArray::fromHex("4c4b3452");

// A firmware file of `fileBytes`: the header word (or as much of it as fits), then image data.
QByteArray firmwareFile(int fileBytes)
{
    // left() copes with sizes below four: 3 gives the first three bytes of the word, 0 an empty
    // file.
    QByteArray file = kHeaderWord.left(fileBytes);
    // Seeding with the size makes the contents repeatable: two calls with 308 give the same bytes,
    // so a failing run can be repeated with the same image.
    QRandomGenerator random(static_cast<quint32>(fileBytes));
    while (file.size() < fileBytes)
        file += char(random.bounded(256));
    return file;
}

// Matches the frames that reached the simulated loader, so "rx" is seen from the gimbal's side:
// these are the host's commands, not the replies to them.
TraceMatch loaderFrame()
{
    return [](const QJsonObject &e) { return e.value("dir") == "rx" && e.value("proto") == "loader"; };
}

// toInt() turns a missing or non-numeric "command" into 0. The tests ask for 1 to 6, so such an
// entry cannot match by accident.
TraceMatch loaderCommand(int command)
{
    return [command](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("proto") == "loader" && e.value("command").toInt() == command;
    };
}

// The lambda keeps the pointer, not a copy of the text, so the name must live as long as the
// matcher. The callers pass string literals.
TraceMatch traceEvent(const char *name)
{
    return [name](const QJsonObject &e) { return e.value("dir") == "event" && e.value("event") == name; };
}

// Collects one number from each entry, in trace order, so that a whole run can be compared with
// one list. A missing field counts as 0, which for "offset" looks the same as a real 0.
Statuses fieldOf(const QList<QJsonObject> &entries, const char *field)
{
    Statuses values;
    for (const QJsonObject &e : entries)
        values.append(e.value(field).toInt());
    return values;
}

// The median time between two consecutive entries, in milliseconds: one entry written late by a
// busy simulator moves it less than it moves the shortest or the longest gap.
double medianGapMs(const QList<QJsonObject> &entries)
{
    // n entries give n - 1 gaps. The trace times are in microseconds, hence the division by 1000.
    std::vector<double> gaps;
    for (int i = 1; i < entries.size(); ++i)
        gaps.push_back((entries[i].value("t_us").toDouble() - entries[i - 1].value("t_us").toDouble()) / 1000.0);
    // With fewer than two entries there is no gap. The 0 returned then fails the check in
    // replyTimeouts(), whose smallest lower limit is 10 - 5 = 5 ms.
    if (gaps.empty())
        return 0;
    std::sort(gaps.begin(), gaps.end());
    // Five gaps give index 2, the middle one. With an even number it is the upper of the middle
    // two: six gaps give index 3.
    return gaps[gaps.size() / 2];
}

// The statuses of a run with a 20-byte file (one block of 16), step by step.
const Statuses kEntered{3, 13, 15, 5, 6, 29};
// Each list extends the one before it, so a test can write the point a run reached plus its
// ending. The order of definition matters, because these objects are initialised from top to
// bottom.
const Statuses kChecked = kEntered + Statuses{30};
// Status 16 comes before the loader's answer to EraseFlash: the rows where that command is refused
// still contain it.
const Statuses kErasing = kChecked + Statuses{16};
// 17 and 21 follow an accepted erase. Both are out before the first block is acknowledged, so a
// run stopped or refused during LoadData ends with this list and its own ending.
const Statuses kErased = kErasing + Statuses{17, 21};
// Status 11 comes once for each block and once more: twice here for one block, four times in
// kFlashed308 for three.
const Statuses kLoaded = kErased + Statuses{11, 11, 22};
const Statuses kHeadWritten = kLoaded + Statuses{25};
// A whole upgrade with a 308-byte file: blocks of 128, 128 and 48.
const Statuses kFlashed308{3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 11, 11, 22, 25, 27, 1};

}  // namespace

// Each test starts a simulator, lets the library upgrade it and checks three independent views:
// the events the recorder got, the frames and line events in the simulator's trace, and the flash
// image it wrote. The helpers bring a run to a definite end before the results are compared.
// QVERIFY and QCOMPARE only return from the function they stand in, so a test must look at what
// finished() or runToEnd() returns before it goes on.
class TestRomflashRun : public QObject
{
    Q_OBJECT

private:
    // Each simulator is told to write its flash to the file that flashed() reads. On failure the
    // simulator's own message is printed here, since the caller's QVERIFY would only say that the
    // call returned false.
    bool startSim(GimbalSim &sim, const QStringList &arguments = {})
    {
        if (!sim.start(arguments + QStringList{"--flash-out", sim.filePath("flashed.bin")})) {
            qWarning("%s", qPrintable(sim.errorString()));
            return false;
        }
        return true;
    }

    // Writes under one fixed name in the simulator's directory. Tests that start a second run rely
    // on this and pass "firmware.syaf2" again without rewriting it.
    QString writeFile(const GimbalSim &sim, const QByteArray &contents)
    {
        const QString path = sim.filePath("firmware.syaf2");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
            qWarning("cannot write %s", qPrintable(path));
        // The QFile is closed as this function returns, so the contents are flushed before the
        // caller can hand the path to the library.
        return path;
    }

    // Returns a marker text when there is no flash file, so that a flash never written differs
    // from one that was written but is empty.
    QByteArray flashed(const GimbalSim &sim)
    {
        QFile file(sim.filePath("flashed.bin"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing flashed)");
    }

    // Starts a run of `lib` for `recorder` on the simulator's port with `contents` as the file.
    bool startRun(RomflashLib &lib, UpgradeRecorder &recorder, const GimbalSim &sim, const QByteArray &contents)
    {
        // init() comes first so that the run has its receiver from the first status on. If it
        // refuses, the && skips both the writing of the file and start().
        return lib.init(&recorder) && lib.start(sim.portPath(), writeFile(sim, contents));
    }

    // Waits for the end of the run, lets the library go, which waits for its worker, and hands
    // over whatever is still posted: the run must have ended with exactly one status 1, its last
    // event, with every other field 0.
    void finish(Lib &lib, UpgradeRecorder &recorder)
    {
        // If this fails, the lib is still set, and its destructor ends the run when the test
        // returns.
        QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs), "the run did not end");
        // The order of these two lines makes the count below exact: once the worker is gone
        // nothing more can be posted, and what it did post is then delivered at once, without an
        // event loop.
        lib.reset();
        QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
        QCOMPARE(recorder.statuses().count(UpgradeEnded), 1);
        // The count of 1 just checked guarantees that the list is not empty, which constLast()
        // requires.
        const UpgradeInfo last = recorder.events().constLast();
        QCOMPARE(last.status, int(UpgradeEnded));
        QCOMPARE(last.portNumber, 0);
        QCOMPARE(last.expectedValue, 0);
        QCOMPARE(last.reportedValue, 0);
        QCOMPARE(last.imageSize, 0);
        QCOMPARE(last.headerWord, 0);
        QCOMPARE(last.progress, 0);
    }

    // finish(), telling whether the test still stands.
    bool finished(Lib &lib, UpgradeRecorder &recorder)
    {
        finish(lib, recorder);
        // finish() is a separate void function because the check macros contain a plain return and
        // do not fit one that returns bool. Their result is picked up here from the test
        // framework.
        return !QTest::currentTestFailed();
    }

    // A whole run with `contents` as the file, from start() to its status 1.
    bool runToEnd(Lib &lib, UpgradeRecorder &recorder, const GimbalSim &sim, const QByteArray &contents)
    {
        // Takes the Lib itself, not the object in it, because finish() resets it. After this call
        // the pointer is null and must not be used; the recorder and the simulator stay available
        // for checks.
        if (!startRun(*lib, recorder, sim, contents)) {
            // qFail() is called directly because QFAIL would return without a value, which a bool
            // function does not allow.
            QTest::qFail("the run did not start", __FILE__, __LINE__);
            return false;
        }
        return finished(lib, recorder);
    }

private slots:
    // Qt Test runs each private slot as a test and calls the slot with the same name plus "_data"
    // first to get its rows. A new test must be declared here to be run.
    void flashesTheImageByteForByte();
    void fileSizes_data();
    void fileSizes();
    void imageBeyond32BitOffsetsIsRefused();
    void loaderVersionMustBe11();
    void loaderRefusalsEndTheRun_data();
    void loaderRefusalsEndTheRun();
    void blockAcknowledgements_data();
    void blockAcknowledgements();
    void lineTroubleIsRepeatedUntilAnswered_data();
    void lineTroubleIsRepeatedUntilAnswered();
    void goToAppBrokenReplyIsReported();
    void repliesAreFoundPastNoise();
    void lateRepliesAreNotTakenForTheNextCommand();
    void portThatWillNotOpen_data();
    void portThatWillNotOpen();
    void fileThatWillNotOpen();
    void replyTimeouts_data();
    void replyTimeouts();
    void silentLoaderGetsEnterUntilStopped();
    void stopDuringTheLoadSendsNoFurtherBlock();
    void stopEndsALongReplyWaitAtOnce();
    void stopRightAfterStartStillOpensPortAndFile();
    void unpluggedLineEndsTheRun();
    void startWaitsForAStoppedRunToFinish();
    void startAndInitAreRefusedWhileARunGoesOn();
    void initWaitsForAStoppedRunAndServesTheNewReceiver();
    void destroyStopsARunAndWaitsForIt();
    void fieldsKeepTheirValuesFromAnEarlierRun();
};

void TestRomflashRun::flashesTheImageByteForByte()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    // 308 bytes are the 4-byte header word and 304 bytes of image, which makes two full blocks of
    // 128 and a last one of 48.
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;

    QCOMPARE(recorder.statuses(), kFlashed308);
    // Whole percentages, cut off: 128 of 304 is 42.1, 256 of 304 is 84.2, and the third block
    // makes 100. The second 100 belongs to the extra status 11 after the last block.
    QCOMPARE(recorder.progressValues(), (Statuses{42, 84, 100, 100}));
    // mid(4) drops the header word: only the image belongs in the flash. Comparing hex text makes
    // a mismatch readable in the test log.
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
    // The run was started with a device path, so there is no port number to report and the field
    // stays 0.
    QCOMPARE(recorder.firstWith(UpgradePortOpened)->portNumber, 0);
    const UpgradeInfo known = *recorder.firstWith(UpgradeImageSizeKnown);
    QCOMPARE(known.imageSize, 304);
    // The bytes 4c 4b 34 52 read as a little-endian number: the first byte in the file is the
    // lowest.
    QCOMPARE(known.headerWord, qint32(0x52344B4C));
    const UpgradeInfo version = *recorder.firstWith(UpgradeLoaderVersionAccepted);
    QCOMPARE(version.expectedValue, 11);
    QCOMPARE(version.reportedValue, 11);

    // On the line: each command once, at 115200 baud, the first block twice.
    const QList<QJsonObject> frames = sim.trace(loaderFrame());
    // The commands in the order the loader needs them: 1 Enter, 2 Check, 3 EraseFlash, 4 LoadData
    // once for each block, 5 AppHead, 6 GoToApp.
    QCOMPARE(fieldOf(frames, "command"), (Statuses{1, 2, 3, 4, 4, 4, 5, 6}));
    // The first frame is compared whole, so a change in any of its bytes shows up here even if the
    // fields in the trace stay the same.
    QCOMPARE(frames[0].value("hex").toString(), QStringLiteral("eb900a0a014c4b3452424c4b3452ec93"));
    QCOMPARE(frames[1].value("offset").toInt(), 0);
    QCOMPARE(frames[1].value("length").toInt(), 128);
    // The trace holds two hex digits a byte, so this skips 9 bytes and takes 128. Check thus
    // carries the start of the image, the same bytes that LoadData sends again as its first block.
    QCOMPARE(frames[1].value("hex").toString().mid(18, 256), QString::fromLatin1(file.mid(4, 128).toHex()));
    // EraseFlash names the length of the whole image, not of one block.
    QCOMPARE(frames[2].value("length").toInt(), 304);
    const QList<QJsonObject> blocks = sim.trace(loaderCommand(4));
    QCOMPARE(fieldOf(blocks, "offset"), (Statuses{0, 128, 256}));
    QCOMPARE(fieldOf(blocks, "length"), (Statuses{128, 128, 48}));
    for (const QJsonObject &frame : frames) {
        QCOMPARE(frame.value("crc_ok").toBool(), true);
        QCOMPARE(frame.value("line_baud").toInt(), 115200);
    }
}

void TestRomflashRun::fileSizes_data()
{
    // The last two columns are the lengths seen in the Check frames and in the LoadData frames.
    // Empty lists mean that no such frame went out.
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<Statuses>("statuses");
    QTest::addColumn<Statuses>("progress");
    QTest::addColumn<Statuses>("checkLengths");
    QTest::addColumn<Statuses>("blockLengths");
    // Nothing to flash: the gimbal's firmware is not erased for it.
    QTest::newRow("4 bytes: no image after the header") << 4 << Statuses{3, 12, 1} << Statuses{} << Statuses{}
                                                        << Statuses{};
    // The image is shorter than 128 bytes, so Check carries all 16 of them and the only block is
    // also the last. That one block already makes the progress 100.
    QTest::newRow("20 bytes: one block of 16") << 20 << kHeadWritten + Statuses{27, 1} << Statuses{100, 100}
                                               << Statuses{16} << Statuses{16};
    QTest::newRow("308 bytes: 128, 128 and 48") << 308 << kFlashed308 << Statuses{42, 84, 100, 100}
                                                << Statuses{128} << Statuses{128, 128, 48};
    // 17 bytes of image are refused, while 16 and 304, both multiples of 16, are accepted in the
    // rows above.
    QTest::newRow("21 bytes") << 21 << Statuses{3, 12, 1} << Statuses{} << Statuses{} << Statuses{};
    // Shorter than the header word itself, so there is not even a complete word to read.
    QTest::newRow("3 bytes") << 3 << Statuses{3, 12, 1} << Statuses{} << Statuses{} << Statuses{};
    QTest::newRow("empty file") << 0 << Statuses{3, 12, 1} << Statuses{} << Statuses{} << Statuses{};
}

void TestRomflashRun::fileSizes()
{
    QFETCH(int, fileBytes);
    QFETCH(Statuses, statuses);
    QFETCH(Statuses, progress);
    QFETCH(Statuses, checkLengths);
    QFETCH(Statuses, blockLengths);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    const QByteArray file = firmwareFile(fileBytes);
    if (!runToEnd(lib, recorder, sim, file))
        return;

    QCOMPARE(recorder.statuses(), statuses);
    QCOMPARE(recorder.progressValues(), progress);
    QCOMPARE(fieldOf(sim.trace(loaderCommand(2)), "length"), checkLengths);
    QCOMPARE(fieldOf(sim.trace(loaderCommand(4)), "length"), blockLengths);
    // Only the rows that reach the application have an erase length and a flash image to compare.
    if (statuses.contains(UpgradeAppStarted)) {
        QCOMPARE(fieldOf(sim.trace(loaderCommand(3)), "length"), Statuses{fileBytes - 4});
        QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
    } else {
        // A refused file is noticed before anything is sent: the port was opened (status 3), but
        // the loader did not even get Enter.
        QVERIFY(sim.trace(loaderFrame()).isEmpty());
    }
}

void TestRomflashRun::imageBeyond32BitOffsetsIsRefused()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    // The start of the file is a valid 20-byte firmware, so nothing but its size can be the reason
    // for the refusal.
    const QString path = writeFile(sim, firmwareFile(20));
    // Sparse: 4 GiB and one block of image that 32-bit offsets would wrap round to 16 bytes.
    QVERIFY(QFile::resize(path, (qint64(1) << 32) + 20));
    // init() and start() are called one by one here because startRun() would write the file again
    // and undo the resize.
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(sim.portPath(), path));
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 12, 1}));
    QVERIFY(sim.trace(loaderFrame()).isEmpty());
}

void TestRomflashRun::loaderVersionMustBe11()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-version", "10"}));
    if (!runToEnd(lib, recorder, sim, firmwareFile(20)))
        return;
    // Status 7 stands where an accepted loader gives 6, and the run ends there.
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 7, 1}));
    const UpgradeInfo refused = *recorder.firstWith(UpgradeLoaderVersionRefused);
    QCOMPARE(refused.expectedValue, 11);
    QCOMPARE(refused.reportedValue, 10);
    // Enter is the only command sent, so a loader with the wrong version never gets as far as an
    // erase.
    QCOMPARE(fieldOf(sim.trace(loaderFrame()), "command"), Statuses{1});
}

void TestRomflashRun::loaderRefusalsEndTheRun_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Statuses>("statuses");
    QTest::addColumn<int>("lastCommand");
    // A rule reads "command:answer": "2:20" makes the loader answer command 2 with 20. Other tests
    // add a third number, how many times the rule applies, and a fourth, the offset in the answer.
    const auto rule = [](const char *text) { return QStringList{"--loader-fail", text}; };
    // An answer that carries the number of another command ends the run with status 2. The later
    // rows named "answered like" check the same for the other commands.
    QTest::newRow("Enter answered like Check") << rule("1:2") << Statuses{3, 13, 15, 5, 2, 1} << 1;
    QTest::newRow("Check: a file for another device") << QStringList{"--device-word", "01020304"}
                                                      << kEntered + Statuses{31, 1} << 2;
    QTest::newRow("Check: packet length error") << rule("2:20") << kEntered + Statuses{20, 1} << 2;
    // Answers and statuses are numbered separately: answer 25 becomes status 23, 28 becomes 32 and
    // 17 becomes 18, while 19 and 20 keep their numbers. The rule text holds the answer, the list
    // the status.
    QTest::newRow("Check: packet address error") << rule("2:25") << kEntered + Statuses{23, 1} << 2;
    QTest::newRow("Check: state error") << rule("2:28") << kEntered + Statuses{32, 1} << 2;
    QTest::newRow("Check answered like EraseFlash") << rule("2:3") << kEntered + Statuses{2, 1} << 2;
    QTest::newRow("EraseFlash: erasing failed") << rule("3:17") << kErasing + Statuses{18, 1} << 3;
    QTest::newRow("EraseFlash answered 19") << rule("3:19") << kErasing + Statuses{19, 1} << 3;
    // The 20-byte file holds 16 bytes of image, more than the 8 allowed here. The loader refuses
    // it by itself, and the status is the same as for the forced answer 19 above.
    QTest::newRow("EraseFlash: image larger than the application area") << QStringList{"--app-area-bytes", "8"}
                                                                        << kErasing + Statuses{19, 1} << 3;
    QTest::newRow("EraseFlash: packet length error") << rule("3:20") << kErasing + Statuses{20, 1} << 3;
    QTest::newRow("EraseFlash: state error") << rule("3:28") << kErasing + Statuses{32, 1} << 3;
    QTest::newRow("EraseFlash answered like LoadData") << rule("3:4") << kErasing + Statuses{2, 1} << 3;
    QTest::newRow("LoadData answered 2") << rule("4:2") << kErased + Statuses{2, 1} << 4;
    QTest::newRow("LoadData: packet length error") << rule("4:20") << kErased + Statuses{20, 1} << 4;
    QTest::newRow("LoadData: programming failed") << rule("4:21") << kErased + Statuses{24, 1} << 4;
    QTest::newRow("LoadData: packet address error") << rule("4:25") << kErased + Statuses{23, 1} << 4;
    QTest::newRow("LoadData: state error") << rule("4:28") << kErased + Statuses{32, 1} << 4;
    QTest::newRow("AppHead: writing failed") << rule("5:24") << kLoaded + Statuses{26, 1} << 5;
    QTest::newRow("AppHead: state error") << rule("5:28") << kLoaded + Statuses{32, 1} << 5;
    QTest::newRow("AppHead answered like GoToApp") << rule("5:6") << kLoaded + Statuses{2, 1} << 5;
    QTest::newRow("GoToApp: starting failed") << rule("6:27") << kHeadWritten + Statuses{28, 1} << 6;
    QTest::newRow("GoToApp: state error") << rule("6:28") << kHeadWritten + Statuses{32, 1} << 6;
    QTest::newRow("GoToApp answered like AppHead") << rule("6:5") << kHeadWritten + Statuses{2, 1} << 6;
}

void TestRomflashRun::loaderRefusalsEndTheRun()
{
    QFETCH(QStringList, arguments);
    QFETCH(Statuses, statuses);
    QFETCH(int, lastCommand);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, arguments));
    // The 20-byte file has a single block, so even LoadData goes out just once in a good run. That
    // is why the count of 1 below holds for each command.
    if (!runToEnd(lib, recorder, sim, firmwareFile(20)))
        return;
    QCOMPARE(recorder.statuses(), statuses);
    // The refused command went out once, and nothing after it.
    const Statuses commands = fieldOf(sim.trace(loaderFrame()), "command");
    QCOMPARE(commands.constLast(), lastCommand);
    QCOMPARE(commands.count(lastCommand), 1);
}

void TestRomflashRun::blockAcknowledgements_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<Statuses>("offsets");
    QTest::addColumn<bool>("imageComplete");
    // The rule answers the first LoadData once with an offset of 0. A block counts as taken only
    // if the offset in its answer is greater than its own, and 0 is not greater than 0, so the
    // block goes out twice.
    QTest::newRow("0 at offset 0 is not past it: sent again") << "4:4:1:0" << Statuses{0, 0, 128, 256} << true;
    // An answer of 1 is greater than 0 and is accepted although it is not the end of the block.
    // The host goes on at 128, and the flash then differs from the file.
    QTest::newRow("1 at offset 0 is past it: taken") << "4:4:1:1" << Statuses{0, 128, 256} << false;
}

void TestRomflashRun::blockAcknowledgements()
{
    QFETCH(QString, rule);
    QFETCH(Statuses, offsets);
    QFETCH(bool, imageComplete);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-fail", rule}));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    // Both rows expect the same statuses and progress: sending a block again is not reported to
    // the receiver.
    QCOMPARE(recorder.statuses(), kFlashed308);
    QCOMPARE(recorder.progressValues(), (Statuses{42, 84, 100, 100}));
    QCOMPARE(fieldOf(sim.trace(loaderCommand(4)), "offset"), offsets);
    // Compared as a bool, since one of the rows expects the two to differ.
    QCOMPARE(flashed(sim) == file.mid(4), imageComplete);
}

void TestRomflashRun::lineTroubleIsRepeatedUntilAnswered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Statuses>("statuses");
    // The first 16 statuses of kFlashed308 run up to and including 25, so the 8 falls between
    // AppHead and the start of the application.
    const Statuses reportedOnce = kFlashed308.mid(0, 16) + Statuses{8, 27, 1};
    // Every third reply is missing. The host sends the command again after its wait, and the
    // receiver sees an ordinary upgrade.
    QTest::newRow("lost replies") << QStringList{"--drop-every", "3"} << kFlashed308;
    QTest::newRow("damaged replies") << QStringList{"--corrupt-every", "4"} << kFlashed308;
    // Answer 0 means that no reply is sent, here for the first two LoadData commands.
    QTest::newRow("lost block replies") << QStringList{"--loader-fail", "4:0:2"} << kFlashed308;
    // The other commands are repeated without a word to the receiver. Only GoToApp reports such an
    // answer, with one status 8 each time; the next row gets three for three answers.
    QTest::newRow("bad command CRC, told only at GoToApp") << QStringList{"--loader-badcrc-every", "2"} << reportedOnce;
    QTest::newRow("GoToApp answered 22 three times")
        << QStringList{"--loader-fail", "6:22:3"} << kFlashed308.mid(0, 16) + Statuses{8, 8, 8, 27, 1};
}

void TestRomflashRun::lineTroubleIsRepeatedUntilAnswered()
{
    QFETCH(QStringList, arguments);
    QFETCH(Statuses, statuses);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, arguments));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), statuses);
    // Commands that were repeated must leave the same flash as a run without trouble.
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRun::goToAppBrokenReplyIsReported()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // The sixth reply is GoToApp's: the new firmware runs, but the host never hears so, and nothing
    // answers GoToApp any more.
    QVERIFY(startSim(sim, {"--corrupt-every", "6"}));
    const QByteArray file = firmwareFile(20);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    // 9 stands for the damaged reply and 33 for the silence after it. The run ends by itself and
    // without a 27, although the flash checked below holds the complete image.
    QCOMPARE(recorder.statuses(), kHeadWritten + Statuses({9, 33, 1}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRun::repliesAreFoundPastNoise()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // Eleven noise bytes before every reply, as many as a reply has.
    QVERIFY(startSim(sim, {"--noise", "11"}));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), kFlashed308);
    // Noise must not cost a repeat either: each command appears once, exactly as on a quiet line.
    QCOMPARE(fieldOf(sim.trace(loaderFrame()), "command"), (Statuses{1, 2, 3, 4, 4, 4, 5, 6}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRun::lateRepliesAreNotTakenForTheNextCommand()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // Past Enter's 20 ms: Enter goes out again before its first reply comes, and the replies to
    // the later ones reach the host while it waits for Check's.
    QVERIFY(startSim(sim, {"--reply-delay-ms", "30"}));
    // Only Enter's wait is shorter than the 30 ms delay. The default waits of the other commands
    // are 50 or 100 ms, so those are answered in time.
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;
    QCOMPARE(recorder.statuses(), kFlashed308);
    const Statuses commands = fieldOf(sim.trace(loaderFrame()), "command");
    // Makes sure that the delay had its effect. Without a second Enter there would be no late
    // reply, and the test would prove nothing.
    QVERIFY2(commands.count(1) >= 2, "Enter was answered in time");
    // Skips as many entries as there were Enters. The comparison holds only if all of them came
    // first and each later command went out as in an undisturbed run.
    QCOMPARE(commands.mid(commands.count(1)), (Statuses{2, 3, 4, 4, 4, 5, 6}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRun::portThatWillNotOpen_data()
{
    QTest::addColumn<int>("portNumber");
    QTest::addColumn<QString>("portName");
    // The empty name makes the test use the start() that takes a port number.
    QTest::newRow("COM12, a Windows port") << 12 << QString();
    QTest::newRow("a device path that is not there") << 0 << QStringLiteral("/nonexistent/ttyUSB0");
}

void TestRomflashRun::portThatWillNotOpen()
{
    QFETCH(int, portNumber);
    QFETCH(QString, portName);
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    const QString file = writeFile(sim, firmwareFile(20));
    QVERIFY(lib->init(&recorder));
    QVERIFY(portName.isEmpty() ? lib->start(portNumber, file) : lib->start(portName, file));
    if (!finished(lib, recorder))
        return;
    // The port is opened before the file: a failure ends the run with no status about the file,
    // although a valid one is there.
    QCOMPARE(recorder.statuses(), (Statuses{4, 1}));
    // The failed port is reported by its number, 12 in the first row and 0 in the one started by
    // path.
    QCOMPARE(recorder.firstWith(UpgradePortOpenFailed)->portNumber, portNumber);
}

void TestRomflashRun::fileThatWillNotOpen()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(sim.portPath(), sim.filePath("missing.syaf2")));
    if (!finished(lib, recorder))
        return;
    // Status 3 comes before 14: the port was already open when the file failed, so the run has a
    // line to close, which is checked below.
    QCOMPARE(recorder.statuses(), (Statuses{3, 14, 1}));
    QVERIFY(sim.trace(loaderFrame()).isEmpty());
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRun::replyTimeouts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("command");
    QTest::addColumn<qint64>("timeoutMs");  // -1: the new object's own
    QTest::addColumn<double>("waitMs");
    // The loader answers every command before the one under test, then nothing more.
    const auto silentFrom = [](int command) {
        // For command 4 this gives "--loader-silent-after 3": the 20-byte file needs one frame for
        // each command, so the first three answers are those to commands 1 to 3. Enter has nothing
        // before it and needs "--silent".
        return command == 1 ? QStringList{"--silent"} : QStringList{"--loader-silent-after", QString::number(command - 1)};
    };
    // Enter's wait has no setter, so there is only this row for it.
    QTest::newRow("Enter, fixed") << silentFrom(1) << 1 << qint64(-1) << 20.0;
    QTest::newRow("Check by default") << silentFrom(2) << 2 << qint64(-1) << 100.0;
    QTest::newRow("EraseFlash by default") << silentFrom(3) << 3 << qint64(-1) << 100.0;
    QTest::newRow("LoadData by default") << silentFrom(4) << 4 << qint64(-1) << 100.0;
    QTest::newRow("AppHead by default") << silentFrom(5) << 5 << qint64(-1) << 50.0;
    QTest::newRow("GoToApp by default") << silentFrom(6) << 6 << qint64(-1) << 50.0;
    QTest::newRow("Check set") << silentFrom(2) << 2 << qint64(30) << 30.0;
    QTest::newRow("EraseFlash set") << silentFrom(3) << 3 << qint64(30) << 30.0;
    QTest::newRow("LoadData set") << silentFrom(4) << 4 << qint64(30) << 30.0;
    QTest::newRow("AppHead set") << silentFrom(5) << 5 << qint64(30) << 30.0;
    // Longer than the default of 50 ms, unlike the other set values, which are shorter than
    // theirs. The accepted range of 125 to 170 ms excludes the default.
    QTest::newRow("GoToApp set") << silentFrom(6) << 6 << qint64(130) << 130.0;
    // Only the low 32 bits of the value count. Taken in full, the wait would last for weeks and
    // the second LoadData would not come within the time limit.
    QTest::newRow("LoadData 2^32 + 10 is 10") << silentFrom(4) << 4 << qint64((1LL << 32) + 10) << 10.0;
}

void TestRomflashRun::replyTimeouts()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, command);
    QFETCH(qint64, timeoutMs);
    QFETCH(double, waitMs);
    // A gap may be up to 5 ms shorter or 40 ms longer than the wait, because scheduling mostly
    // adds time. For 100 ms that accepts 95 to 140.
    constexpr double kEarlyMs = 5;
    constexpr double kLateMs = 40;
    // Six sends give five gaps, enough for one or two late entries to leave the median alone.
    constexpr int kSends = 6;
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, arguments));
    // Set before the run starts, so that the first wait already uses the new value. Rows with -1
    // call no setter and so measure the default.
    if (timeoutMs >= 0) {
        const auto timeout = static_cast<unsigned long long>(timeoutMs);
        switch (command) {
        case 2: lib->setCheckTimeout(timeout); break;
        case 3: lib->setEraseFlashTimeout(timeout); break;
        case 4: lib->setLoadDataTimeout(timeout); break;
        case 5: lib->setAppHeadTimeout(timeout); break;
        case 6: lib->setGoToAppTimeout(timeout); break;
        }
    }
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(command), kTraceTimeoutMs, kSends),
             qPrintable(QString("the loader did not get command %1").arg(command)));
    // Unanswered, the run would go on repeating the command, so it has to be stopped before
    // finished() can see its end.
    lib->stop();
    if (!finished(lib, recorder))
        return;
    // Unanswered, the command goes out again as soon as its wait is over.
    const double gapMs = medianGapMs(sim.trace(loaderCommand(command)));
    QVERIFY2(gapMs >= waitMs - kEarlyMs && gapMs <= waitMs + kLateMs, qPrintable(QString::number(gapMs)));
}

void TestRomflashRun::silentLoaderGetsEnterUntilStopped()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs, 5), "the loader did not get command 1");
    // Five unanswered Enters have brought no further status: the run waits quietly for a loader to
    // appear.
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5}));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    const Statuses commands = fieldOf(sim.trace(loaderFrame()), "command");
    QCOMPARE(commands.count(1), commands.size());
}

void TestRomflashRun::stopDuringTheLoadSendsNoFurtherBlock()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // The first block is written but its reply never comes, so the run keeps sending it.
    QVERIFY(startSim(sim, {"--loader-fail", "4:0"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    // A second LoadData shows that the run is repeating the block when the stop comes.
    QVERIFY2(sim.waitForTrace(loaderCommand(4), kTraceTimeoutMs, 2), "the loader did not get command 4");
    lib->stop();
    // Counted after stop(), not before, so that frames arriving up to the call are not held
    // against it. One more is allowed below for a block that was already on its way.
    const int blocksAtStop = int(sim.trace(loaderCommand(4)).size());
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), kErased + Statuses{1});
    const QList<QJsonObject> blocks = sim.trace(loaderCommand(4));
    QVERIFY2(blocks.size() <= blocksAtStop + 1, "blocks went out after the stop");
    // The parentheses matter: this is a list of blocks.size() zeros, while braces would make a
    // list of two numbers.
    QCOMPARE(fieldOf(blocks, "offset"), Statuses(blocks.size(), 0));
    // A stop does not hurry through the remaining steps: neither AppHead nor GoToApp follows the
    // last block.
    QCOMPARE(fieldOf(sim.trace(loaderFrame()), "command").constLast(), 4);
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRun::stopEndsALongReplyWaitAtOnce()
{
    constexpr unsigned long long kMinuteMs = 60000;
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--loader-fail", "4:0"}));
    // With this wait the run sits in its first LoadData wait when stop() is called. At the default
    // 100 ms it would soon notice the stop anyway.
    lib->setLoadDataTimeout(kMinuteMs);
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    QVERIFY2(sim.waitForTrace(loaderCommand(4), kTraceTimeoutMs), "the loader did not get command 4");
    lib->stop();
    // Far less than the minute the run would otherwise wait for its reply.
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, 5000), "the run did not end");
    // Checked before finished() destroys the library, so it is the end of the run that closes the
    // line and not the destruction.
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), kErased + Statuses{1});
    // The interrupted wait does not lead to another send of the block.
    QCOMPARE(sim.trace(loaderCommand(4)).size(), 1);
}

void TestRomflashRun::stopRightAfterStartStillOpensPortAndFile()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    // The stop is heeded only after the port and the file have been dealt with. Status 5 is still
    // posted, but no Enter goes out after it.
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QVERIFY(sim.trace(loaderFrame()).isEmpty());
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRun::unpluggedLineEndsTheRun()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    // The loader never answers LoadData, so the run is certain to be in the middle of the load
    // when the line goes.
    QVERIFY(startSim(sim, {"--loader-fail", "4:0"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    QVERIFY2(sim.waitForTrace(loaderCommand(4), kTraceTimeoutMs), "the loader did not get command 4");
    QVERIFY(sim.control("unplug").startsWith("ok"));
    if (!finished(lib, recorder))
        return;
    // A lost line gives the same status 4 as a port that will not open. No stop() is needed: the
    // run ends by itself.
    QCOMPARE(recorder.statuses(), kErased + Statuses({4, 1}));
}

void TestRomflashRun::startWaitsForAStoppedRunToFinish()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    const QString file = writeFile(sim, firmwareFile(20));
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(sim.portPath(), file));
    // Waits for the first Enter, so that the first run is really at work on the line when it is
    // stopped.
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    lib->stop();
    // After stop(), start() waits for the old run to finish and then succeeds. Without a stop it
    // is refused, as startAndInitAreRefusedWhileARunGoesOn() shows.
    QVERIFY(lib->start(sim.portPath(), file));
    // By now the first run has posted everything, its status 1 last.
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));

    // The count covers the whole trace, so the second "host-open" is the one of the new run.
    QVERIFY2(sim.waitForTrace(traceEvent("host-open"), kTraceTimeoutMs, 2), "the line was not opened again");
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs, 2), "the loader did not get command 1");
    lib->stop();
    // finish() does not fit here, because it insists on exactly one status 1 and this recorder
    // gets two.
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs, 2), "the second run did not end");
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1, 3, 13, 15, 5, 1}));
    const QList<QJsonObject> lineEvents = sim.trace([](const QJsonObject &e) {
        return e.value("event") == "host-open" || e.value("event") == "host-close";
    });
    // Two runs give open, close, open, close. The strict alternation shows that the second run
    // opened the line only after the first had closed it.
    QCOMPARE(lineEvents.size(), 4);
    for (int i = 0; i < lineEvents.size(); ++i)
        QCOMPARE(lineEvents[i].value("event").toString(), QString::fromLatin1(i % 2 ? "host-close" : "host-open"));
}

void TestRomflashRun::startAndInitAreRefusedWhileARunGoesOn()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    UpgradeRecorder other;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    // The refused calls return false and leave the run alone: it still reports to its own receiver
    // until it is stopped.
    QVERIFY(!lib->start(sim.portPath(), sim.filePath("firmware.syaf2")));
    QVERIFY(!lib->init(&other));
    lib->stop();
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    // Delivers anything still posted to the second receiver, so that an empty list really means
    // that nothing was sent to it.
    QCoreApplication::sendPostedEvents(&other, UpgradeEvent::kEventType);
    QVERIFY(other.events().isEmpty());
    // The refused start() did not open the port a second time.
    QCOMPARE(sim.trace(traceEvent("host-open")).size(), 1);
}

void TestRomflashRun::initWaitsForAStoppedRunAndServesTheNewReceiver()
{
    GimbalSim sim;
    UpgradeRecorder first;
    UpgradeRecorder second;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    const QByteArray file = firmwareFile(308);
    QVERIFY(startRun(*lib, first, sim, file));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    lib->stop();
    // init() waits for the stopped run just as start() does, so the change of receiver cannot fall
    // into the middle of a run.
    QVERIFY(lib->init(&second));
    // The loader may answer only from here on. By now the first run is over, so the answers can
    // only go to the second.
    QVERIFY(sim.control("set silent 0").startsWith("ok"));
    QVERIFY(lib->start(sim.portPath(), sim.filePath("firmware.syaf2")));
    if (!finished(lib, second))
        return;
    // finished() delivered the events of the second recorder only; those of the first must be
    // fetched separately before they are compared.
    QCoreApplication::sendPostedEvents(&first, UpgradeEvent::kEventType);
    QCOMPARE(first.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QCOMPARE(second.statuses(), kFlashed308);
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
}

void TestRomflashRun::destroyStopsARunAndWaitsForIt()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim, {"--silent"}));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(20)));
    QVERIFY2(sim.waitForTrace(loaderCommand(1), kTraceTimeoutMs), "the loader did not get command 1");
    // No stop() before this: destroying the object has to stop the run and wait for its worker.
    lib.reset();
    // The events outlive the library object, and the receiver still gets the whole list, including
    // the final 1.
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), (Statuses{3, 13, 15, 5, 1}));
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

void TestRomflashRun::fieldsKeepTheirValuesFromAnEarlierRun()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    QVERIFY(startRun(*lib, recorder, sim, firmwareFile(308)));
    // finish() would destroy the library, and the object has to live on here, because its kept
    // values are what the test is about.
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs), "the run did not end");
    QVERIFY(lib->init(&recorder));
    // Port 12 fails to open, as in portThatWillNotOpen(), so this run sets the port number and
    // nothing else before it reports.
    QVERIFY(lib->start(12, sim.filePath("firmware.syaf2")));
    QVERIFY2(recorder.waitForStatus(UpgradePortOpenFailed, kRunTimeoutMs), "no status UpgradePortOpenFailed");
    const UpgradeInfo failed = *recorder.firstWith(UpgradePortOpenFailed);
    QCOMPARE(failed.portNumber, 12);
    // From here on the values are those of the first run: neither init() nor start() clears them.
    // A receiver must therefore read only the fields that belong to the status it got, although
    // finish() expects zeros in the last event of a run.
    QCOMPARE(failed.expectedValue, 11);
    QCOMPARE(failed.reportedValue, 11);
    QCOMPARE(failed.imageSize, 304);
    QCOMPARE(failed.headerWord, qint32(0x52344B4C));
    QCOMPARE(failed.progress, 100);
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kRunTimeoutMs, 2), "the second run did not end");
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    QCOMPARE(recorder.statuses(), kFlashed308 + Statuses({4, 1}));
}

// Creates a QCoreApplication, which event delivery needs, but no GUI, so the tests run without a
// display.
QTEST_GUILESS_MAIN(TestRomflashRun)
#include "tst_romflashrun.moc"
