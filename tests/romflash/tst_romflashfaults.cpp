// Whole firmware upgrades over a faulty line or a faulty gimbal, one row per fault: every run
// ends by itself, with the status that tells what happened, within a bound; where the image
// could get through, the simulated gimbal's flash holds exactly the file's image.

#include "gimbalsim.h"
#include "romflashlib.h"
#include "romflashlimits.h"
#include "upgraderecorder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Far beyond every bound of the table: a run still going by then never ends.
constexpr int kNoEndMs = 30000;
// Time that a run needs beyond its limit: opening the line, the control-line pulse, the steps
// before the fault, a busy machine.
constexpr qint64 kSlackMs = 1500;

// The device word that the simulated loader expects a file to carry, "LK4R".
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
// Three blocks: the loader's replies are Enter 1, Check 2, EraseFlash 3, the blocks 4 to 6,
// AppHead 7 and GoToApp 8, when none has to be asked for again.
constexpr int kFileBytes = 308;

using Lib = std::unique_ptr<RomflashLib, decltype(&RomflashLib::destroyClass)>;

QByteArray firmwareFile()
{
    QByteArray file = kHeaderWord;
    QRandomGenerator random(kFileBytes);
    while (file.size() < kFileBytes)
        file += char(random.bounded(256));
    return file;
}

}  // namespace

class TestRomflashFaults : public QObject
{
    Q_OBJECT

private slots:
    void everyRunEndsByItself_data();
    void everyRunEndsByItself();
};

void TestRomflashFaults::everyRunEndsByItself_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("finalStatus");
    QTest::addColumn<qint64>("boundMs");
    QTest::addColumn<bool>("imageStarted");  // the gimbal started the whole image, else nothing

    // Limits of the new object's reply timeouts: a silent Check costs 10 sends of 100 ms.
    const qint64 checkMs = romflash::kCheckLimits.sendsMax * qint64(RomflashLib::kDefaultCheckTimeoutMs);
    const qint64 blockMs = romflash::kBlockLimits.sendsMax * qint64(RomflashLib::kDefaultLoadDataTimeoutMs);
    const qint64 goToAppMs = romflash::kGoToAppLimits.sendsMax * qint64(RomflashLib::kDefaultGoToAppTimeoutMs);
    const auto args = [](std::initializer_list<const char *> list) {
        QStringList result;
        for (const char *a : list)
            result << QString::fromLatin1(a);
        return result;
    };

    QTest::newRow("clean line") << QStringList() << int(UpgradeAppStarted) << kSlackMs << true;
    QTest::newRow("loader silent from the start")
        << args({"--silent"}) << int(UpgradeLoaderNotAnswering) << romflash::kEnterLimits.timeoutMs + kSlackMs
        << false;
    QTest::newRow("loader silent after Enter")
        << args({"--loader-silent-after", "1"}) << int(UpgradeLoaderNotAnswering) << checkMs + kSlackMs
        << false;
    QTest::newRow("loader silent after the second block")
        << args({"--loader-silent-after", "5"}) << int(UpgradeLoaderNotAnswering) << blockMs + kSlackMs
        << false;
    QTest::newRow("every fifth reply damaged")
        << args({"--corrupt-every", "5"}) << int(UpgradeAppStarted) << kSlackMs << true;
    QTest::newRow("every third reply lost")
        << args({"--drop-every", "3"}) << int(UpgradeAppStarted) << 3 * 100 + kSlackMs << true;
    QTest::newRow("8 noise bytes before every reply")
        << args({"--noise", "8"}) << int(UpgradeAppStarted) << kSlackMs << true;
    QTest::newRow("replies 30 ms late")
        << args({"--reply-delay-ms", "30"}) << int(UpgradeAppStarted) << 8 * 30 + kSlackMs << true;
    // Past Check's, EraseFlash's and LoadData's 100 ms: every command goes out twice.
    QTest::newRow("replies 150 ms late")
        << args({"--reply-delay-ms", "150"}) << int(UpgradeAppStarted) << 8 * 2 * 150 + kSlackMs << true;
    QTest::newRow("loader reports every second command damaged")
        << args({"--loader-badcrc-every", "2"}) << int(UpgradeAppStarted) << kSlackMs << true;
    QTest::newRow("adapter pulled during the load")
        << args({"--unplug-after", "5"}) << int(UpgradePortOpenFailed) << kSlackMs << false;
    QTest::newRow("adapter pulled and plugged back in")
        << args({"--unplug-after", "5", "--replug-after-ms", "50"}) << int(UpgradePortOpenFailed) << kSlackMs
        << false;
    QTest::newRow("gimbal gone during the load")
        << args({"--die-after", "5"}) << int(UpgradePortOpenFailed) << kSlackMs << false;
    // The loader starts the new firmware; only the host never hears so.
    QTest::newRow("GoToApp's reply lost")
        << args({"--loader-fail", "6:0"}) << int(UpgradeAppStartUnconfirmed) << goToAppMs + kSlackMs << true;
    QTest::newRow("GoToApp's reply damaged")
        << args({"--corrupt-every", "8"}) << int(UpgradeAppStartUnconfirmed) << goToAppMs + kSlackMs << true;
}

void TestRomflashFaults::everyRunEndsByItself()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, finalStatus);
    QFETCH(qint64, boundMs);
    QFETCH(bool, imageStarted);

    GimbalSim sim;
    const QString flashOut = sim.filePath("flashed.bin");
    QVERIFY2(sim.start(arguments + QStringList{"--flash-out", flashOut}), qPrintable(sim.errorString()));
    const QString path = sim.filePath("firmware.syaf2");
    const QByteArray file = firmwareFile();
    {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    }
    UpgradeRecorder recorder;
    Lib lib(RomflashLib::createClass(), &RomflashLib::destroyClass);
    QVERIFY(lib->init(&recorder));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(lib->start(sim.portPath(), path));
    QVERIFY2(recorder.waitForStatus(UpgradeEnded, kNoEndMs), "the run did not end by itself");
    const qint64 endedMs = clock.elapsed();
    lib.reset();
    QCoreApplication::sendPostedEvents(&recorder, UpgradeEvent::kEventType);

    const QList<int> statuses = recorder.statuses();
    qInfo("%s: status %d after %lld ms (bound %lld ms)", QTest::currentDataTag(), statuses.value(statuses.size() - 2),
          endedMs, boundMs);
    QCOMPARE(statuses.count(UpgradeEnded), 1);
    QCOMPARE(statuses.constLast(), int(UpgradeEnded));
    QCOMPARE(statuses.value(statuses.size() - 2), finalStatus);
    QVERIFY2(endedMs <= boundMs, qPrintable(QStringLiteral("ended after %1 ms").arg(endedMs)));
    QFile flashed(flashOut);
    if (imageStarted) {
        QVERIFY2(flashed.open(QIODevice::ReadOnly), "the gimbal did not start a flashed image");
        QCOMPARE(flashed.readAll().toHex(), file.mid(4).toHex());
    } else {
        QVERIFY2(!flashed.exists(), "the gimbal started a flashed image");
    }
}

QTEST_GUILESS_MAIN(TestRomflashFaults)
#include "tst_romflashfaults.moc"
