// lumk4r-cli's commands on the port list, run in the test's own process with a port list that
// holds only the simulated gimbals the test started.

#include "cliconsole.h"
#include "cliprogram.h"
#include "gimbalsim.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The simulated loader's device word, which a firmware file for it starts with: "LK4R".
const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();
// Counts the payload only. The file written for a test is four bytes longer, 1028, because the
// device word goes in front.
constexpr int kImageBytes = 1024;
constexpr int kSuccess = 0;
constexpr int kUsage = 2;
constexpr int kBadFile = 3;
constexpr int kPortError = 4;

// Starts at -1, which is none of the exit codes expected here, so a run that never got its result
// cannot pass for a success.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program's entry point in this process. The console is pointed at two buffers for the
// length of the call, and a lister that returns the given paths stands in for the machine's own
// port list. That is how a test decides what "ports" and "--all-ports" see.
Run runCli(const QStringList &arguments, const QStringList &listed)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    CliConsole::redirect(&out, &err);
    Run run;
    run.exitCode = CliProgram::run(arguments, [listed] { return listed; });
    // Must come before the return: the buffers are locals, and the console would otherwise keep
    // pointers to destroyed objects into the next run.
    CliConsole::redirect(nullptr, nullptr);
    run.out = out.data();
    run.err = err.data();
    return run;
}

QString explain(const Run &run)
{
    return QStringLiteral("exit %1, out: %2 err: %3")
        .arg(run.exitCode)
        .arg(QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(run.err));
}

} // namespace

class TestCliPorts : public QObject
{
    Q_OBJECT

private slots:
    void portsDescribesEveryListedPort();
    void flashOnAllPortsFlashesEveryListedGimbal();
    void allPortsWithoutPortsIsAPortError();
    void oneDeviceGivenTwiceIsRefused_data();
    void oneDeviceGivenTwiceIsRefused();
    void twoDevicesAreNotRefused();
};

void TestCliPorts::portsDescribesEveryListedPort()
{
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    // The order of the two paths matters, since the entries are compared by index with first and
    // then second.
    const Run run = runCli({"ports", "--json"}, {first.portPath(), second.portPath()});
    QVERIFY2(run.exitCode == kSuccess, qPrintable(explain(run)));
    // Output that is not valid JSON ends here as an empty array, so the size check below reports
    // it.
    const QJsonArray ports = QJsonDocument::fromJson(run.out).object().value("ports").toArray();
    QCOMPARE(ports.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject port = ports.at(i).toObject();
        QCOMPARE(port.value("name").toString(), (i == 0 ? first : second).portPath());
        QVERIFY2(port.value("description").toString().contains("link to /dev/pts/"),
                 qPrintable(port.value("description").toString()));
        // Where the name leads, and no USB ids for a pseudo-terminal.
        QCOMPARE(port.value("devicePath").toString(), QFileInfo((i == 0 ? first : second).portPath()).canonicalFilePath());
        QVERIFY(port.value("devicePath").toString().startsWith("/dev/pts/"));
        // The default of true makes a missing "usb" key fail, where a plain toBool() would read it
        // as the expected false.
        QCOMPARE(port.value("usb").toBool(true), false);
        // A missing key gives an undefined value, for which isNull() is false. The key must
        // therefore be present and hold null.
        QVERIFY(port.value("vendorId").isNull());
        QVERIFY(port.value("productId").isNull());
        QVERIFY(port.contains("serialNumber"));
    }

    // As text: one line per port, its name first, then what it is.
    const Run text = runCli({"ports"}, {first.portPath(), second.portPath()});
    QVERIFY2(text.exitCode == kSuccess, qPrintable(explain(text)));
    // Skipping empty parts drops the piece after the last newline, which would otherwise count as
    // a third line.
    const QStringList lines = QString::fromLocal8Bit(text.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The two spaces after the path show that the name column ends there, so a longer path that
    // merely begins the same way does not match.
    QVERIFY2(lines[0].startsWith(first.portPath() + QStringLiteral("  ")) && lines[0].contains("link to /dev/pts/"),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(second.portPath() + QStringLiteral("  ")), qPrintable(lines[1]));
}

void TestCliPorts::flashOnAllPortsFlashesEveryListedGimbal()
{
    QTemporaryDir dir;
    // The bytes are undefined until the loop below has filled each one with a value from 0 to 255.
    QByteArray image(kImageBytes, Qt::Uninitialized);
    for (char &b : image)
        b = char(QRandomGenerator::global()->bounded(256));
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    QFile file(firmware);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kHeaderWord + image) == image.size() + 4);
    // Closing flushes the buffered bytes, so the command reads a complete file from disk.
    file.close();

    GimbalSim first;
    GimbalSim second;
    for (GimbalSim *sim : {&first, &second})
        QVERIFY2(sim->start({"--flash-out", sim->filePath("flashed.bin")}), qPrintable(sim->errorString()));
    // No port is named on the command line, so both gimbals can only be reached through the list
    // given as the second argument.
    const Run run = runCli({"flash", "--all-ports", "--json", firmware}, {first.portPath(), second.portPath()});
    QVERIFY2(run.exitCode == kSuccess, qPrintable(explain(run)));
    const QJsonArray runs = QJsonDocument::fromJson(run.out).object().value("runs").toArray();
    QCOMPARE(runs.size(), 2);
    for (GimbalSim *sim : {&first, &second}) {
        QFile flashed(sim->filePath("flashed.bin"));
        // Compared with the image alone: the device word heads the file but must not end up in the
        // flash.
        QVERIFY2(flashed.open(QIODevice::ReadOnly) && flashed.readAll() == image,
                 qPrintable(QStringLiteral("%1's flash does not hold the image").arg(sim->portPath())));
    }
}

void TestCliPorts::allPortsWithoutPortsIsAPortError()
{
    QTemporaryDir dir;
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    QFile file(firmware);
    // Four bytes of device word and sixteen of payload make the 20. With a firmware file in place,
    // the empty port list is what the run has to complain about.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kHeaderWord + QByteArray(16, '\0')) == 20);
    file.close();
    const Run run = runCli({"flash", "--all-ports", firmware}, {});
    QVERIFY2(run.exitCode == kPortError, qPrintable(explain(run)));
    QVERIFY2(run.err.contains("no serial ports"), qPrintable(explain(run)));
}

void TestCliPorts::oneDeviceGivenTwiceIsRefused_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // %d the test's folder, in which "gimbal" links to the simulator's pseudo-terminal, %p that
    // pseudo-terminal.
    QTest::newRow("./ in one of them") << "%d/gimbal" << "%d/./gimbal";
    // Resolving ".." needs "sub" to exist, which is why the test creates that folder.
    QTest::newRow(".. in one of them") << "%d/sub/../gimbal" << "%d/gimbal";
    QTest::newRow("a link and its device") << "%d/gimbal" << "%p";
    // Two links in a row: the by-id name leads to "gimbal", and that leads to the pseudo-terminal.
    QTest::newRow("a by-id link to the link") << "%d/gimbal" << "%d/by-id/usb-VELKO_LUM_K-4R-if00-port0";
    QTest::newRow("the simulator's own link") << "%s" << "%d/gimbal";
    // Nothing exists at either path, so there is no link to follow and the two can only be matched
    // by their spelling, once the doubled slash is reduced.
    QTest::newRow("a missing path, written two ways") << "%d/missing" << "%d//missing";
}

void TestCliPorts::oneDeviceGivenTwiceIsRefused()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QTemporaryDir dir;
    // The simulator's port path is itself a link. Resolving it gives the device, so "gimbal"
    // becomes a second, independent link to the same place.
    const QString pty = QFileInfo(sim.portPath()).canonicalFilePath();
    QVERIFY(QFile::link(pty, dir.filePath("gimbal")));
    QVERIFY(QDir().mkpath(dir.filePath("by-id")) && QDir().mkpath(dir.filePath("sub")));
    QVERIFY(QFile::link(dir.filePath("gimbal"), dir.filePath("by-id/usb-VELKO_LUM_K-4R-if00-port0")));
    // Takes the name by value because replace() changes the string in place. The placeholders are
    // needed because the paths exist only once the simulator and the folder do.
    const auto expand = [&](QString name) {
        return name.replace("%d", dir.path()).replace("%p", pty).replace("%s", sim.portPath());
    };
    a = expand(a);
    b = expand(b);
    const QString firmware = dir.filePath(QStringLiteral("firmware.syaf2"));
    QFile file(firmware);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kHeaderWord + QByteArray(16, '\0')) == 20);
    file.close();

    // The port list is empty here, so the refusal has to come from the two --port values
    // themselves.
    const Run run = runCli({"flash", "--port", a, "--port", b, firmware}, {});
    QVERIFY2(run.exitCode == kUsage, qPrintable(explain(run)));
    // The message must repeat both paths as they were typed and in that order, not in their
    // resolved form.
    QVERIFY2(run.err.contains(QStringLiteral("%1 and %2 are the same device").arg(a, b).toLocal8Bit()),
             qPrintable(explain(run)));
    // Looks at what the simulator received, so the refusal must come before the first byte is
    // sent.
    QVERIFY2(sim.trace([](const QJsonObject &e) { return e.value("dir").toString() == "rx"; }).isEmpty(),
             "the gimbal was sent something");
}

void TestCliPorts::twoDevicesAreNotRefused()
{
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    QTemporaryDir dir;
    // The file is checked after the ports: a missing one ends in its own code, not a refusal.
    const Run run = runCli({"flash", "--port", first.portPath(), "--port", second.portPath(),
                            dir.filePath("missing.syaf2")}, {});
    // Code 3 shows that the run got past the comparison of the ports, which would have ended in 2.
    // As the firmware is missing, neither gimbal is flashed.
    QVERIFY2(run.exitCode == kBadFile, qPrintable(explain(run)));
}

QTEST_GUILESS_MAIN(TestCliPorts)
#include "tst_cliports.moc"
