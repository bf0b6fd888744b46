// Whole firmware upgrades against the simulated gimbal's boot loader on a pseudo-terminal, by the
// file: the image that ends up in the flash byte for byte, the statuses a receiver gets and the
// frames on the line for each size of file, and the files a run does not flash, one too large for
// 32-bit offsets and one that will not open.

#include "gimbalsim.h"
#include "romflashrunfixture.h"
#include "upgraderecorder.h"

#include <QFile>
#include <QJsonObject>
#include <QTest>

class TestRomflashRunImage : public RomflashRunFixture
{
    Q_OBJECT

private slots:
    void flashesTheImageByteForByte();
    void fileSizes_data();
    void fileSizes();
    void imageBeyond32BitOffsetsIsRefused();
    void fileThatWillNotOpen();
};

void TestRomflashRunImage::flashesTheImageByteForByte()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    const QByteArray file = firmwareFile(308);
    if (!runToEnd(lib, recorder, sim, file))
        return;

    QCOMPARE(recorder.statuses(), kFlashed308);
    QCOMPARE(recorder.progressValues(), (Statuses{42, 84, 100, 100}));
    QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
    QCOMPARE(recorder.firstWith(UpgradePortOpened)->portNumber, 0);
    const UpgradeInfo known = *recorder.firstWith(UpgradeImageSizeKnown);
    QCOMPARE(known.imageSize, 304);
    QCOMPARE(known.headerWord, qint32(0x52344B4C));
    const UpgradeInfo version = *recorder.firstWith(UpgradeLoaderVersionAccepted);
    QCOMPARE(version.expectedValue, 11);
    QCOMPARE(version.reportedValue, 11);

    // On the line: each command once, at 115200 baud, the first block twice.
    const QList<QJsonObject> frames = sim.trace(loaderFrame());
    QCOMPARE(fieldOf(frames, "command"), (Statuses{1, 2, 3, 4, 4, 4, 5, 6}));
    QCOMPARE(frames[0].value("hex").toString(), QStringLiteral("eb900a0a014c4b3452424c4b3452ec93"));
    QCOMPARE(frames[1].value("offset").toInt(), 0);
    QCOMPARE(frames[1].value("length").toInt(), 128);
    QCOMPARE(frames[1].value("hex").toString().mid(18, 256), QString::fromLatin1(file.mid(4, 128).toHex()));
    QCOMPARE(frames[2].value("length").toInt(), 304);
    const QList<QJsonObject> blocks = sim.trace(loaderCommand(4));
    QCOMPARE(fieldOf(blocks, "offset"), (Statuses{0, 128, 256}));
    QCOMPARE(fieldOf(blocks, "length"), (Statuses{128, 128, 48}));
    for (const QJsonObject &frame : frames) {
        QCOMPARE(frame.value("crc_ok").toBool(), true);
        QCOMPARE(frame.value("line_baud").toInt(), 115200);
    }
}

void TestRomflashRunImage::fileSizes_data()
{
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<Statuses>("statuses");
    QTest::addColumn<Statuses>("progress");
    QTest::addColumn<Statuses>("checkLengths");
    QTest::addColumn<Statuses>("blockLengths");
    // Nothing to flash: the gimbal's firmware is not erased for it.
    QTest::newRow("4 bytes: no image after the header") << 4 << Statuses{3, 12, 1} << Statuses{} << Statuses{}
                                                        << Statuses{};
    QTest::newRow("20 bytes: one block of 16") << 20 << kHeadWritten + Statuses{27, 1} << Statuses{100, 100}
                                               << Statuses{16} << Statuses{16};
    QTest::newRow("308 bytes: 128, 128 and 48") << 308 << kFlashed308 << Statuses{42, 84, 100, 100}
                                                << Statuses{128} << Statuses{128, 128, 48};
    QTest::newRow("21 bytes") << 21 << Statuses{3, 12, 1} << Statuses{} << Statuses{} << Statuses{};
    QTest::newRow("3 bytes") << 3 << Statuses{3, 12, 1} << Statuses{} << Statuses{} << Statuses{};
    QTest::newRow("empty file") << 0 << Statuses{3, 12, 1} << Statuses{} << Statuses{} << Statuses{};
}

void TestRomflashRunImage::fileSizes()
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
    if (statuses.contains(UpgradeAppStarted)) {
        QCOMPARE(fieldOf(sim.trace(loaderCommand(3)), "length"), Statuses{fileBytes - 4});
        QCOMPARE(flashed(sim).toHex(), file.mid(4).toHex());
    } else {
        QVERIFY(sim.trace(loaderFrame()).isEmpty());
    }
}

void TestRomflashRunImage::imageBeyond32BitOffsetsIsRefused()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    const QString path = writeFile(sim, firmwareFile(20));
    // Sparse: 4 GiB and one block of image that 32-bit offsets would wrap round to 16 bytes.
    QVERIFY(QFile::resize(path, (qint64(1) << 32) + 20));
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(sim.portPath(), path));
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 12, 1}));
    QVERIFY(sim.trace(loaderFrame()).isEmpty());
}

void TestRomflashRunImage::fileThatWillNotOpen()
{
    GimbalSim sim;
    UpgradeRecorder recorder;
    Lib lib = makeLib();
    QVERIFY(startSim(sim));
    QVERIFY(lib->init(&recorder));
    QVERIFY(lib->start(sim.portPath(), sim.filePath("missing.syaf2")));
    if (!finished(lib, recorder))
        return;
    QCOMPARE(recorder.statuses(), (Statuses{3, 14, 1}));
    QVERIFY(sim.trace(loaderFrame()).isEmpty());
    QVERIFY2(sim.waitForTrace(traceEvent("host-close"), kTraceTimeoutMs), "the run did not close the line");
}

QTEST_GUILESS_MAIN(TestRomflashRunImage)
#include "tst_romflashrun_image.moc"
