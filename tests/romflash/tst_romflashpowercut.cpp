// Whole firmware upgrades whose gimbal loses its power at one loader command, one row per
// command from Check to GoToApp: the run ends by itself with the status that tells what
// happened; the flash keeps every block before the cut; back on, the gimbal runs its
// application where the cut left a complete one and waits in its boot loader where not; and a
// second upgrade leaves the flash holding the image byte for byte.

#include "gimbalsim.h"
#include "romflashlib.h"
#include "upgraderecorder.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Far beyond the longest step's limit: a run still going by then never ends.
constexpr int kNoEndMs = 30000;
constexpr int kTraceTimeoutMs = 5000;
constexpr int kFlashedVersion = 20;
constexpr int kFactoryVersion = 12;

// The device word that the simulated loader expects a file to carry, "LK4R".
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
// Ten blocks of 128: the loader commands are Enter 1, Check 2, EraseFlash 3, the blocks 4 to 13,
// AppHead 14 and GoToApp 15, when none has to be sent again.
constexpr int kBlocks = 10;
constexpr int kFileBytes = 4 + kBlocks * 128;
constexpr int kFirstBlockCommand = 4;
constexpr int kAppHeadCommand = kFirstBlockCommand + kBlocks;
constexpr int kGoToAppCommand = kAppHeadCommand + 1;

using Lib = std::unique_ptr<RomflashLib, decltype(&RomflashLib::destroyClass)>;

QByteArray firmwareFile()
{
    QByteArray file = kHeaderWord;
    QRandomGenerator random(kFileBytes);
    while (file.size() < kFileBytes)
        file += char(random.bounded(256));
    return file;
}

std::function<bool(const QJsonObject &)> simEvent(const char *name)
{
    return [name](const QJsonObject &e) { return e.value("dir") == "event" && e.value("event") == name; };
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestRomflashPowerCut : public QObject
{
    Q_OBJECT

private slots:
    void upgradeCutOffAndDoneAgain_data();
    void upgradeCutOffAndDoneAgain();

private:
    // A whole run of a new library object on the simulator's port; its last status before 1.
    int flash(const GimbalSim &sim, const QString &file);
};

int TestRomflashPowerCut::flash(const GimbalSim &sim, const QString &file)
{
    UpgradeRecorder recorder;
    Lib lib(RomflashLib::createClass(), &RomflashLib::destroyClass);
    QElapsedTimer clock;
    clock.start();
    if (!lib->init(&recorder) || !lib->start(sim.portPath(), file))
        return -1;
    if (!recorder.waitForStatus(UpgradeEnded, kNoEndMs)) {
        qWarning("the run did not end by itself within %d ms", kNoEndMs);
        return -1;
    }
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);
    const QList<int> statuses = recorder.statuses();
    if (statuses.count(UpgradeEnded) != 1 || statuses.constLast() != UpgradeEnded)
        return -1;
    qInfo("%s: status %d after %lld ms", QTest::currentDataTag(), statuses.value(statuses.size() - 2),
          clock.elapsed());
    return statuses.value(statuses.size() - 2);
}

void TestRomflashPowerCut::upgradeCutOffAndDoneAgain_data()
{
    QTest::addColumn<int>("cutAt");         // the loader command that the power goes with
    QTest::addColumn<int>("firstEnding");   // the first run's last status before 1
    QTest::addColumn<int>("versionAfter");  // the application's version after power-on; -1: the loader waits

    QTest::newRow("Check") << 2 << int(UpgradeLoaderNotAnswering) << kFactoryVersion;
    // The erase is not carried out: the factory application is still whole.
    QTest::newRow("EraseFlash") << 3 << int(UpgradeLoaderNotAnswering) << kFactoryVersion;
    for (int block = 0; block < kBlocks; ++block) {
        QTest::addRow("block %d of %d", block + 1, kBlocks)
            << kFirstBlockCommand + block << int(UpgradeLoaderNotAnswering) << -1;
    }
    // Every block is in, but no application head.
    QTest::newRow("AppHead") << kAppHeadCommand << int(UpgradeLoaderNotAnswering) << -1;
    // The application is complete; only its start is never confirmed.
    QTest::newRow("GoToApp") << kGoToAppCommand << int(UpgradeAppStartUnconfirmed) << kFlashedVersion;
}

void TestRomflashPowerCut::upgradeCutOffAndDoneAgain()
{
    QFETCH(int, cutAt);
    QFETCH(int, firstEnding);
    QFETCH(int, versionAfter);

    GimbalSim sim;
    const QString flashOut = sim.filePath("flash.bin");
    QVERIFY2(sim.start({"--power-cut-after", QString::number(cutAt), "--flash-out", flashOut, "--flashed-version",
                        QString::number(kFlashedVersion), "--loader-window-ms", "100"}),
             qPrintable(sim.errorString()));
    const QString path = sim.filePath("firmware.syaf2");
    const QByteArray file = firmwareFile();
    const QByteArray image = file.mid(4);
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    }

    QCOMPARE(flash(sim, path), firstEnding);
    // The command the power went with is the one the row names, not a repeat of an earlier one.
    const QList<QJsonObject> commands = sim.trace([](const QJsonObject &e) {
        return e.value("dir") == "rx" && e.value("proto") == "loader";
    });
    QCOMPARE(commands.size(), cutAt);
    QCOMPARE(sim.dump().value("power").toBool(), false);

    // The flash keeps every block before the cut, once the erase has happened.
    const int blocksIn = qBound(0, cutAt - kFirstBlockCommand, kBlocks);
    QByteArray kept;
    if (cutAt > kFirstBlockCommand - 1)
        kept = image.left(blocksIn * 128) + QByteArray(image.size() - blocksIn * 128, '\xFF');
    QCOMPARE(fileContents(flashOut).toHex(), kept.toHex());

    QCOMPARE(sim.control("power on"), QStringLiteral("ok"));
    QVERIFY2(sim.waitForTrace(simEvent(versionAfter >= 0 ? "app-start" : "loader-wait"), kTraceTimeoutMs),
             "the gimbal did not come back as the cut left it");
    const QJsonObject back = sim.dump();
    QCOMPARE(back.value("mode").toString(), QString(versionAfter >= 0 ? "gimbal" : "loader"));
    if (versionAfter >= 0)
        QCOMPARE(back.value("firmware_version").toInt(), versionAfter);

    QCOMPARE(flash(sim, path), int(UpgradeAppStarted));
    QCOMPARE(fileContents(flashOut).toHex(), image.toHex());
    const QJsonObject done = sim.dump();
    QCOMPARE(done.value("flash_sha256").toString(),
             QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(done.value("mode").toString(), QStringLiteral("gimbal"));
    QCOMPARE(done.value("firmware_version").toInt(), kFlashedVersion);
}

QTEST_GUILESS_MAIN(TestRomflashPowerCut)
#include "tst_romflashpowercut.moc"
