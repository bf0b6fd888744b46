// The simulated gimbal's boot loader seen from the line: a whole session that flashes an image and
// starts it, the steps the loader refuses and the status it answers each with, an Enter with
// another tag that goes unheard, and the faults it is told to make in its answers.

#include "gimbalsimfixture.h"
#include "replydecoding.h"

#include <QFile>
#include <QTest>

// Qt Test runs the private slots as tests and pairs a slot ending in _data with the test of the
// same name, which then runs once per row. Each run starts its own simulator, so flashed bytes,
// fault rules or a loader mode left by one run cannot leak into the next.
class TestGimbalSimLoader : public QObject
{
    Q_OBJECT

private slots:
    void wholeLoaderSessionFlashesTheImage();
    void loaderRefusals_data();
    void loaderRefusals();
    void enterWithAnotherTagIsIgnored();
    void loaderFaults_data();
    void loaderFaults();
};

void TestGimbalSimLoader::wholeLoaderSessionFlashesTheImage()
{
    GimbalSim sim;
    RawTty tty;
    const QString flashOut = sim.filePath(QStringLiteral("flashed.bin"));
    QVERIFY(connectTo(sim, tty, {"--flash-out", flashOut}));
    const QByteArray image = randomBytes(304, 11);

    // The value in the answer to Enter is the loader version: 11 here, or whatever
    // --loader-version sets, as loaderFaults() checks.
    LoaderAnswer a = loaderExchange(tty, enterData());
    QCOMPARE(a.status, 1);
    QCOMPARE(a.value, 11u);
    QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("loader"));
    QCOMPARE(loaderExchange(tty, checkData(image.left(128))).status, 2);
    QCOMPARE(loaderExchange(tty, eraseData(quint32(image.size()))).status, 3);
    // The 304 bytes go out as blocks at 0, 128 and 256, the last one cut by mid() to 48. The value
    // answered is the end of the block just taken, so it runs 128, 256, 304.
    for (int offset = 0; offset < image.size(); offset += 128) {
        const QByteArray block = image.mid(offset, 128);
        a = loaderExchange(tty, loadData(quint32(offset), block));
        QCOMPARE(a.status, 4);
        QCOMPARE(a.value, quint32(offset + block.size()));
    }
    QCOMPARE(loaderExchange(tty, appHeadData()).status, 5);
    // The order matters here: after AppHead the file must still be missing, and once GoToApp is
    // answered it must hold the whole image.
    QVERIFY(!QFile::exists(flashOut));
    QCOMPARE(loaderExchange(tty, goToAppData()).status, 6);

    QFile flashed(flashOut);
    QVERIFY(flashed.open(QIODevice::ReadOnly));
    QCOMPARE(flashed.readAll(), image);

    // Back in the application, which reports its new version.
    const auto reply = exchange(tty, request(0, ReadTelemetry));
    QVERIFY(reply);
    QCOMPARE(int(decodeReplyHeader(*reply).firmwareVersion), 13);

    // The trace shows the session from the simulator's side. Command 4 is the block load, so
    // exactly three entries mean that no block was lost or received twice.
    const QList<QJsonObject> blocks = sim.trace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("proto") == "loader" && e.value("command").toInt() == 4;
    });
    QCOMPARE(blocks.size(), 3);
    const int lengths[] = {128, 128, 48};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(blocks[i].value("offset").toInt(), 128 * i);
        QCOMPARE(blocks[i].value("length").toInt(), lengths[i]);
        QCOMPARE(blocks[i].value("crc_ok").toBool(), true);
    }
}

void TestGimbalSimLoader::loaderRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<bool>("damageLast");
    QTest::addColumn<int>("status");
    const QByteArray block(128, '\x5A');
    QTest::newRow("file for another device") << QStringList{}
        << QList<QByteArray>{enterData(QByteArray::fromHex("00000001")), checkData(block)} << false << 18;
    QTest::newRow("device word set") << QStringList{"--device-word", "01020304"}
        << QList<QByteArray>{enterData(), checkData(block)} << false << 18;
    // 1040 bytes are 16 more than the 1024 of the application area, so the refusal comes at the
    // erase, before any block is sent.
    QTest::newRow("image too large") << QStringList{"--app-area-bytes", "1024"}
        << QList<QByteArray>{enterData(), eraseData(1040)} << false << 19;
    QTest::newRow("bad command crc") << QStringList{}
        << QList<QByteArray>{enterData(), checkData(block)} << true << 22;
    QTest::newRow("load before erase") << QStringList{}
        << QList<QByteArray>{enterData(), loadData(0, block)} << false << 28;
    // The erase announces 256 bytes, offsets 0 to 255, so a block at 256 starts just past the end.
    QTest::newRow("load past the image") << QStringList{}
        << QList<QByteArray>{enterData(), eraseData(256), loadData(256, block)} << false << 25;
    // The block has 129 bytes, one over the limit. It would fit the 512 bytes announced, which
    // leaves its own length as the reason for status 20.
    QTest::newRow("block too long") << QStringList{}
        << QList<QByteArray>{enterData(), eraseData(512), loadData(0, block + "x")} << false << 20;
    QTest::newRow("head before erase") << QStringList{}
        << QList<QByteArray>{enterData(), appHeadData()} << false << 28;
    QTest::newRow("start before head") << QStringList{}
        << QList<QByteArray>{enterData(), eraseData(256), goToAppData()} << false << 28;
}

void TestGimbalSimLoader::loaderRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, steps);
    QFETCH(bool, damageLast);
    QFETCH(int, status);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    // The steps before the last only have to draw some answer; no reply gives -1 and fails here.
    // The row's status is compared for the last step alone.
    for (int i = 0; i + 1 < steps.size(); ++i)
        QVERIFY(loaderExchange(tty, steps[i]).status > 0);
    QByteArray last = loaderFrame(steps.last());
    // The bit is flipped after framing, so the CRC in the frame no longer matches. Damage done to
    // the step before loaderFrame() would get a CRC that fits it.
    if (damageLast)
        last[last.size() - 1] = char(last[last.size() - 1] ^ 0x10);
    QVERIFY(tty.write(last));
    QCOMPARE(readLoaderReply(tty).status, status);
}

void TestGimbalSimLoader::enterWithAnotherTagIsIgnored()
{
    GimbalSim sim;
    RawTty tty;
    // Not even a fault rule answers what the loader does not hear.
    QVERIFY(connectTo(sim, tty, {"--loader-badcrc-every", "1", "--loader-fail", "1:20"}));
    // The device word is the right one, so the tag is the sole difference from an Enter that would
    // be heard.
    QVERIFY(tty.write(loaderFrame(enterData(kDeviceWord, "XXXXX"))));
    QVERIFY(tty.read(1, kNoReplyWaitMs).isEmpty());
    QCOMPARE(sim.dump().value("mode").toString(), QStringLiteral("gimbal"));
    // An answered request shows that the silence above was not a dead line.
    QVERIFY(exchange(tty, request(0, ReadTelemetry)));
}

void TestGimbalSimLoader::loaderFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QList<int>>("statuses");  // -1: no reply
    QTest::addColumn<quint32>("enterValue");
    const QByteArray block(128, '\x33');
    // The rows cut their steps from this list by index: 0 Enter, 1 Check, 2 erase, 3 the block at
    // 0, 4 the block at 128. Each row needs one status per step, since loaderFaults() indexes both
    // lists together.
    const QList<QByteArray> session{enterData(), checkData(block), eraseData(256), loadData(0, block),
                                    loadData(128, block)};
    QTest::newRow("other loader version") << QStringList{"--loader-version", "10"} << session.mid(0, 1)
                                          << QList<int>{1} << 10u;
    // The rule reads command:status, so command 3 is answered 17. The block after it gets 28, the
    // status for a load before an erase: the failed erase does not count as done.
    QTest::newRow("erase fails") << QStringList{"--loader-fail", "3:17"} << session.mid(0, 4)
                                 << QList<int>{1, 2, 17, 28} << 11u;
    // The third field limits the rule to one use. The block at 0 gets 21, the block at 128 gets 4,
    // and the block at 0 sent again gets 4, so a failed block can be repeated after a later one.
    QTest::newRow("one block fails once") << QStringList{"--loader-fail", "4:21:1"} << (session + session.mid(3, 1))
                                          << QList<int>{1, 2, 3, 21, 4, 4} << 11u;
    QTest::newRow("made-up answer with value") << QStringList{"--loader-fail", "1:1:1:9"} << session.mid(0, 1)
                                               << QList<int>{1} << 9u;
    QTest::newRow("bad crc every second") << QStringList{"--loader-badcrc-every", "2"} << session
                                          << QList<int>{1, 22, 3, 22, 4} << 11u;
    // Status 0 in a rule means no answer at all. The same block is then sent again and must be
    // accepted with 4, as a sender that timed out would do.
    QTest::newRow("reply lost, block taken") << QStringList{"--loader-fail", "4:0:1"}
                                             << (session.mid(0, 4) + session.mid(3, 1))
                                             << QList<int>{1, 2, 3, -1, 4} << 11u;
    QTest::newRow("silent after two") << QStringList{"--loader-silent-after", "2"} << session.mid(0, 3)
                                      << QList<int>{1, 2, -1} << 11u;
}

void TestGimbalSimLoader::loaderFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QList<int>, statuses);
    QFETCH(quint32, enterValue);
    GimbalSim sim;
    RawTty tty;
    QVERIFY(connectTo(sim, tty, arguments));
    for (int i = 0; i < steps.size(); ++i) {
        // A step expected to stay silent has to sit out its whole wait, so it gets the limit meant
        // for that. No reply comes back as status -1, which lets one comparison serve both cases.
        const LoaderAnswer a = loaderExchange(tty, steps[i], statuses[i] < 0 ? kNoReplyWaitMs : kReplyTimeoutMs);
        QCOMPARE(a.status, statuses[i]);
        if (i == 0)
            QCOMPARE(a.value, enterValue);
    }
}

QTEST_GUILESS_MAIN(TestGimbalSimLoader)
#include "tst_gimbalsim_loader.moc"
