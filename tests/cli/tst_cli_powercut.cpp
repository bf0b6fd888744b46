// A gimbal whose power went during lumk4r-cli's flash, as a user meets it afterwards: the run
// ended by itself, `info` finds the boot loader (or the application, where the cut left a
// complete one), a second `flash` ends well with the image in the flash byte for byte, and
// `info` then reports the new version.

#include "clirun.h"
#include "gimbalsim.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace {

// The longest wait for the gimbal to report that it is up again after the power returns.
constexpr int kTraceTimeoutMs = 5000;
// The exit codes as --help documents them.
enum Exit { Success = 0, Failed = 1, NoAnswer = 5, InBootLoader = 7 };

constexpr int kFlashedVersion = 20;
// Must equal the version the simulator starts with, as it is not passed to it. Both versions are
// in tenths and have to differ, or info could not tell the old application from the new one.
constexpr int kFactoryVersion = 12;
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
// Eight blocks: Enter 1, Check 2, EraseFlash 3, blocks 4 to 11, AppHead 12, GoToApp 13.
constexpr int kBlocks = 8;
// The later command numbers follow from kBlocks: 4 + 8 = 12 for AppHead, then 13 for GoToApp. A
// new block count moves them and the rows of the test with it.
constexpr int kFirstBlockCommand = 4;
constexpr int kAppHeadCommand = kFirstBlockCommand + kBlocks;
constexpr int kGoToAppCommand = kAppHeadCommand + 1;

struct Run {
    int exitCode = -1;
    QJsonObject result;
    QByteArray err;
};

// Adds --json to every command so that the answer can be read by key. Output that is not a JSON
// object gives an empty result, whose numbers read as 0.
Run runCli(const QStringList &arguments)
{
    const CliRun::Run done = CliRun::run(arguments + QStringList{QStringLiteral("--json")});
    Run run;
    // The exit code stays -1, which is none of the Exit values, so every check on the exit code
    // fails for a run that had to be given up.
    if (!done.finished)
        return run;
    run.exitCode = done.exitCode;
    run.result = QJsonDocument::fromJson(done.out).object();
    run.err = done.err;
    return run;
}

QByteArray firmwareFile()
{
    QByteArray file = kHeaderWord;
    QRandomGenerator random(kBlocks);
    // With the 4-byte header word the file grows to 4 + 8 * 128 = 1028 bytes, which leaves 1024
    // for the image. The fixed seed gives the same bytes in every row and every run.
    while (file.size() < 4 + kBlocks * 128)
        file += char(random.bounded(256));
    return file;
}

QString explain(const Run &run)
{
    return QStringLiteral("exit %1, result %2, err: %3")
        .arg(run.exitCode)
        .arg(QString::fromUtf8(QJsonDocument(run.result).toJson(QJsonDocument::Compact)), QString::fromLocal8Bit(run.err));
}

} // namespace

class TestCliPowerCut : public QObject
{
    Q_OBJECT

private slots:
    void flashCutOffFoundAndFlashedAgain_data()
    {
        QTest::addColumn<int>("cutAt");        // the loader command the power goes with
        QTest::addColumn<int>("versionAfter"); // the application's version back on; -1: the loader waits
        // Cut at Check or EraseFlash, the factory application is expected back. From the first
        // block up to AppHead the loader waits, and with GoToApp the new application is already
        // complete. The middle row is command 4 + 8 / 2 = 8, the last block 12 - 1 = 11.
        QTest::newRow("Check") << 2 << kFactoryVersion;
        QTest::newRow("EraseFlash") << 3 << kFactoryVersion;
        QTest::newRow("first block") << kFirstBlockCommand << -1;
        QTest::newRow("middle block") << kFirstBlockCommand + kBlocks / 2 << -1;
        QTest::newRow("last block") << kAppHeadCommand - 1 << -1;
        QTest::newRow("AppHead") << kAppHeadCommand << -1;
        QTest::newRow("GoToApp") << kGoToAppCommand << kFlashedVersion;
    }

    void flashCutOffFoundAndFlashedAgain()
    {
        QFETCH(int, cutAt);
        QFETCH(int, versionAfter);
        GimbalSim sim;
        QVERIFY2(sim.start({"--power-cut-after", QString::number(cutAt), "--flashed-version",
                            QString::number(kFlashedVersion), "--loader-window-ms", "100"}),
                 qPrintable(sim.errorString()));
        const QString path = sim.filePath("firmware.syaf2");
        const QByteArray file = firmwareFile();
        {
            // The block closes the file, and so flushes it, before lumk4r-cli opens it.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        }
        const QString port = sim.portPath();

        // The short timeout lets the run give up soon once the gimbal is dead; the second flash
        // keeps the default.
        const Run first = runCli({"flash", "--port", port, "--timeout", "1", path});
        // Either failure code will do, as the point of the cut decides how the loss shows. A run
        // that did not end has -1 and fails here.
        QVERIFY2(first.exitCode == NoAnswer || first.exitCode == Failed, qPrintable(explain(first)));
        QCOMPARE(sim.control("power on"), QStringLiteral("ok"));
        // info may only ask once the gimbal is up. Either event counts, because the cut decides
        // whether the application starts or the loader waits.
        QVERIFY2(sim.waitForTrace([](const QJsonObject &e) {
                     return e.value("dir") == "event"
                            && (e.value("event") == "app-start" || e.value("event") == "loader-wait");
                 }, kTraceTimeoutMs),
                 "the gimbal did not come back");

        const Run found = runCli({"info", "--port", port});
        if (versionAfter < 0) {
            QVERIFY2(found.exitCode == InBootLoader, qPrintable(explain(found)));
        } else {
            QVERIFY2(found.exitCode == Success, qPrintable(explain(found)));
            QCOMPARE(found.result.value("firmwareVersionTimes10").toInt(), versionAfter);
        }

        const Run second = runCli({"flash", "--port", port, path});
        QVERIFY2(second.exitCode == Success, qPrintable(explain(second)));
        // The first 4 bytes are the header word, which is not part of the image in the flash, so
        // the hash starts behind them.
        QCOMPARE(sim.dump().value("flash_sha256").toString(),
                 QString::fromLatin1(QCryptographicHash::hash(file.mid(4), QCryptographicHash::Sha256).toHex()));
        const Run after = runCli({"info", "--port", port});
        QVERIFY2(after.exitCode == Success, qPrintable(explain(after)));
        // Holds for every row, whichever state the cut left behind.
        QCOMPARE(after.result.value("firmwareVersionTimes10").toInt(), kFlashedVersion);
    }
};

QTEST_GUILESS_MAIN(TestCliPowerCut)
#include "tst_cli_powercut.moc"
