// The port list as a user meets it: names that lead to one device are one port, the list on
// "all ports" leaves built-in ports out, and the watch says when a device path appears or goes.
// The devices are simulated gimbals' pseudo-terminals and links in the test's own folder.

#include "gimbalsim.h"
#include "portdescription.h"
#include "portidentity.h"
#include "portsource.h"
#include "portwatch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The longest wait for a file-system notice. The waits end as soon as the signal comes, so only a
// failing test takes the full five seconds.
constexpr int kWatchTimeoutMs = 5000;

// Facts made by hand let the keys of adapters be tested on a machine that has none plugged in.
PortIdentity::DeviceFacts characterDevice(quint32 major, quint32 minor, const QString &resolved)
{
    PortIdentity::DeviceFacts facts;
    facts.exists = true;
    facts.characterDevice = true;
    facts.major = major;
    facts.minor = minor;
    // Linux gives majors 136 to 143 to the terminal side of pseudo-terminals: 136 in the rows
    // below counts as one, 166 and 188 do not.
    facts.pseudoTerminal = major >= 136 && major < 144;
    facts.resolvedPath = resolved;
    return facts;
}

// Only the path is set, so the defaults of DeviceFacts have to describe a device that is not
// there.
PortIdentity::DeviceFacts missing(const QString &resolved)
{
    PortIdentity::DeviceFacts facts;
    facts.resolvedPath = resolved;
    return facts;
}

PortDescription described(const QString &name, bool usb, bool fromEnvironment)
{
    PortDescription port;
    port.name = name;
    port.usb = usb;
    port.fromEnvironment = fromEnvironment;
    return port;
}

} // namespace

class TestPortList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keyIsTheDeviceNumberOrAPseudoTerminalsPath_data();
    void keyIsTheDeviceNumberOrAPseudoTerminalsPath();
    void namesOfOneDeviceAreOnePort_data();
    void namesOfOneDeviceAreOnePort();
    void firstSameDeviceNamesTheTwoNames();
    void absolutePathPutsTtyNamesUnderDev_data();
    void absolutePathPutsTtyNamesUnderDev();
    void devicePathsListThoseThatLeadToADeviceOncePerDevice();
    void allPortsTakesAdaptersAndPathsNeverBuiltInPorts();
    void watchSeesAPathMadeAndRemoved();
    void watchSeesAPathInAFolderMadeLater();
    void watchIgnoresOtherFilesInTheFolder();

private:
    QString link(const QString &name, const QString &target);

    // Two simulators give two different devices to tell apart. They are started once and shared by
    // the tests, so a test must leave them running.
    GimbalSim first;
    GimbalSim second;
    // One folder serves the whole run, so links made by one test are still there in the next.
    QTemporaryDir dir;
};

void TestPortList::initTestCase()
{
    // Qt Test runs this slot before the others and skips them all if it fails, so the tests can
    // use both port paths without checking them again.
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    QVERIFY(dir.isValid());
}

QString TestPortList::link(const QString &name, const QString &target)
{
    const QString path = dir.filePath(name);
    // Names such as "by-id/usb-..." include a folder, which must exist before a link can be made
    // in it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A link cannot be made over an existing name, and several tests make "gimbal" again. The
    // removal takes away the link itself, not the device it leads to.
    QFile::remove(path);
    // Only a warning, because QVERIFY returns without a value and so cannot be used in a function
    // that returns a string.
    if (!QFile::link(target, path))
        qWarning("cannot make the link %s", qPrintable(path));
    return path;
}

void TestPortList::keyIsTheDeviceNumberOrAPseudoTerminalsPath_data()
{
    QTest::addColumn<PortIdentity::DeviceFacts>("a");
    QTest::addColumn<PortIdentity::DeviceFacts>("b");
    QTest::addColumn<bool>("same");

    // Both have the numbers 188:0, so they must get one key although their paths differ.
    QTest::newRow("one adapter under two paths")
        << characterDevice(188, 0, "/dev/ttyUSB0") << characterDevice(188, 0, "/dev/bus/ttyUSB0") << true;
    QTest::newRow("two adapters") << characterDevice(188, 0, "/dev/ttyUSB0") << characterDevice(188, 1, "/dev/ttyUSB1")
                                  << false;
    QTest::newRow("same minor, other major")
        << characterDevice(188, 0, "/dev/ttyUSB0") << characterDevice(166, 0, "/dev/ttyACM0") << false;
    QTest::newRow("one pseudo-terminal") << characterDevice(136, 3, "/dev/pts/3") << characterDevice(136, 3, "/dev/pts/3")
                                         << true;
    QTest::newRow("two pseudo-terminals")
        << characterDevice(136, 3, "/dev/pts/3") << characterDevice(136, 4, "/dev/pts/4") << false;
    QTest::newRow("a missing path, written two ways") << missing("/tmp/x/gimbal") << missing("/tmp/x/gimbal") << true;
    QTest::newRow("two missing paths") << missing("/tmp/x/gimbal") << missing("/tmp/x/gimbal0") << false;
    // Both facts hold the same path, yet the keys must differ: a path with nothing behind it does
    // not count as the device that later appears there.
    QTest::newRow("a missing path and the device once there")
        << missing("/dev/ttyUSB0") << characterDevice(188, 0, "/dev/ttyUSB0") << false;
}

void TestPortList::keyIsTheDeviceNumberOrAPseudoTerminalsPath()
{
    QFETCH(PortIdentity::DeviceFacts, a);
    QFETCH(PortIdentity::DeviceFacts, b);
    QFETCH(bool, same);
    // Only equality is checked, so the text of a key may change without touching these rows.
    QCOMPARE(PortIdentity::keyFromFacts(a) == PortIdentity::keyFromFacts(b), same);
}

void TestPortList::namesOfOneDeviceAreOnePort_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    // The canonical path follows links to the end, so "gimbal" below leads straight to the
    // pseudo-terminal and not to the simulator's own link.
    const QString pty = QFileInfo(first.portPath()).canonicalFilePath();
    const QString gimbal = link("gimbal", pty);
    link("by-id/usb-VELKO_LUM_K-4R-if00-port0", gimbal);
    // This link is there for its folder: the system has to enter "sub" before it can go up again,
    // so "sub/../gimbal" leads nowhere unless "sub" exists.
    link("sub/placeholder", gimbal);
    const QString other = link("other", QFileInfo(second.portPath()).canonicalFilePath());
    const QString d = dir.path();

    QTest::newRow("a link and its pseudo-terminal") << gimbal << pty << true;
    QTest::newRow("the simulator's own link and ours") << first.portPath() << gimbal << true;
    QTest::newRow("./ in the path") << gimbal << d + "/./gimbal" << true;
    QTest::newRow(".. in the path") << gimbal << d + "/sub/../gimbal" << true;
    QTest::newRow("a by-id link to a link") << d + "/by-id/usb-VELKO_LUM_K-4R-if00-port0" << gimbal << true;
    QTest::newRow("a doubled slash") << d + "//gimbal" << gimbal << true;
    QTest::newRow("two simulators") << gimbal << other << false;
    QTest::newRow("a link and the other simulator's pseudo-terminal")
        << gimbal << QFileInfo(second.portPath()).canonicalFilePath() << false;
    // With nothing at the path there is no canonical path to compare, so the "./" has to be taken
    // out some other way for the keys to match.
    QTest::newRow("a missing path, written two ways") << d + "/missing" << d + "/./missing" << true;
    QDir().mkpath(d + "/real");
    link("alias", d + "/real");
    // The last part is missing but its folder exists under two names, so the folder's link must be
    // followed even when the file is not there.
    QTest::newRow("a missing path through a linked folder") << d + "/real/missing" << d + "/alias/missing" << true;
    QTest::newRow("a missing path and a device") << d + "/missing" << gimbal << false;
    QTest::newRow("two missing paths") << d + "/missing" << d + "/missing0" << false;
    QTest::newRow("a tty name and its /dev path") << "ttyLUMK4Rtest" << "/dev/ttyLUMK4Rtest" << true;
}

void TestPortList::namesOfOneDeviceAreOnePort()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    const QString keyA = PortIdentity::deviceKey(a);
    const QString keyB = PortIdentity::deviceKey(b);
    // One comparison serves both kinds of row: equal keys where "same" is true, different keys
    // where it is false. The message prints both names with their keys, as a bare true or false
    // would not tell which one was resolved wrongly.
    QVERIFY2((keyA == keyB) == same, qPrintable(QStringLiteral("%1 is \"%2\", %3 is \"%4\"").arg(a, keyA, b, keyB)));
}

void TestPortList::firstSameDeviceNamesTheTwoNames()
{
    const QString gimbal = link("gimbal", QFileInfo(first.portPath()).canonicalFilePath());
    const QString other = link("other", QFileInfo(second.portPath()).canonicalFilePath());
    const QString relative = QDir::current().relativeFilePath(dir.path() + "/./gimbal");
    // The first name leads to another device, so the match is between the second and the third:
    // comparing each name with the first alone would miss it. The two names come back as they were
    // passed in, not resolved, and in the order of the list.
    const auto same = PortIdentity::firstSameDevice({other, gimbal, relative});
    QVERIFY(same.has_value());
    QCOMPARE(same->first, gimbal);
    QCOMPARE(same->second, relative);
    QVERIFY(!PortIdentity::firstSameDevice({gimbal, other}).has_value());
}

void TestPortList::absolutePathPutsTtyNamesUnderDev_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // A bare tty name is put under /dev, while the other relative names start from the folder
    // passed in.
    QTest::newRow("tty name") << "ttyUSB0" << "/dev/ttyUSB0";
    QTest::newRow("absolute") << "/dev/serial/by-id/x" << "/dev/serial/by-id/x";
    QTest::newRow("relative") << "dir/./gimbal" << "/home/user/dir/gimbal";
    // From /home/user, ".." goes up to /home, and the result is written without the dots:
    // /home/dir/gimbal.
    QTest::newRow("relative, up") << "../dir/gimbal" << "/home/dir/gimbal";
    QTest::newRow("dot slash") << "./gimbal" << "/home/user/gimbal";
}

void TestPortList::absolutePathPutsTtyNamesUnderDev()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    // The base folder is an argument, so the result does not depend on where the test is run.
    QCOMPARE(PortIdentity::absolutePath(name, "/home/user"), path);
}

void TestPortList::devicePathsListThoseThatLeadToADeviceOncePerDevice()
{
    const QString gimbal = link("gimbal", QFileInfo(first.portPath()).canonicalFilePath());
    const QString again = link("again", gimbal);
    const QString dangling = link("dangling", dir.filePath("no-such-device"));
    const QString absent = dir.filePath("absent");
    const QString other = link("other", QFileInfo(second.portPath()).canonicalFilePath());
    // Of the five names, "absent" does not exist, "dangling" leads to nothing and "again" reaches
    // the device that "gimbal" has already named. That leaves "gimbal" and "other", in the order
    // given, with the first name of a device kept.
    const PortSource source = PortSources::devicePaths({absent, gimbal, dangling, again, other});
    QCOMPARE(source(), (QStringList{gimbal, other}));
}

void TestPortList::allPortsTakesAdaptersAndPathsNeverBuiltInPorts()
{
    // ttyS0 and ttyAMA0 are neither USB nor from the environment, so they are left out. The other
    // three keep their places, the path between the two adapters.
    const QList<PortDescription> ports{described("ttyS0", false, false), described("ttyUSB0", true, false),
                                       described("/tmp/sim/gimbal", false, true), described("ttyACM0", true, false),
                                       described("ttyAMA0", false, false)};
    QCOMPARE(adaptersAndPaths(ports), (QStringList{"ttyUSB0", "/tmp/sim/gimbal", "ttyACM0"}));
    QCOMPARE(adaptersAndPaths({described("ttyS0", false, false)}), QStringList{});
}

void TestPortList::watchSeesAPathMadeAndRemoved()
{
    const QString path = dir.filePath("plugged");
    QFile::remove(path);
    // The signals are counted exactly below, so the system's own ports are kept out of this watch.
    // The path must not exist yet, as its making is the first change expected.
    PortWatch watch({path}, PortWatch::SystemPorts::Ignored);
    // The spy has to be there before the link is made: it records only the signals sent after it
    // is connected.
    QSignalSpy changed(&watch, &PortWatch::changed);
    link("plugged", QFileInfo(first.portPath()).canonicalFilePath());
    // wait() runs the event loop, which the watch needs to hear from the system, and returns false
    // when the time is up. The count then shows that making one path gave one signal and not
    // several.
    QVERIFY2(changed.wait(kWatchTimeoutMs), "the watch did not see the path made");
    QCOMPARE(changed.count(), 1);
    QVERIFY(QFile::remove(path));
    QVERIFY2(changed.wait(kWatchTimeoutMs), "the watch did not see the path removed");
    QCOMPARE(changed.count(), 2);
}

void TestPortList::watchSeesAPathInAFolderMadeLater()
{
    // As /dev/serial/by-id, which is there only while an adapter is.
    const QString path = dir.filePath("later/by-id/gimbal");
    // Neither "later" nor "later/by-id" exists at this point, so the watch cannot start from the
    // folder that will hold the path.
    PortWatch watch({path}, PortWatch::SystemPorts::Ignored);
    QSignalSpy changed(&watch, &PortWatch::changed);
    // The two folders and the link are made with no event loop running in between, so the watch
    // may learn of them all at once and must not count on a notice for each step.
    QVERIFY(QDir().mkpath(dir.filePath("later")));
    QVERIFY(QDir().mkpath(dir.filePath("later/by-id")));
    QVERIFY(QFile::link(QFileInfo(first.portPath()).canonicalFilePath(), path));
    // At least one signal is asked for, not exactly one, since the steps on the way to the path
    // may be noticed separately. The macro checks the count again and again while events are
    // handled.
    QTRY_VERIFY2_WITH_TIMEOUT(changed.count() >= 1, "the watch did not see the path made in a new folder",
                              kWatchTimeoutMs);
}

void TestPortList::watchIgnoresOtherFilesInTheFolder()
{
    // The link is made before the watch, so its own making is not among the changes counted.
    const QString path = link("watched", QFileInfo(first.portPath()).canonicalFilePath());
    PortWatch watch({path}, PortWatch::SystemPorts::Ignored);
    QSignalSpy changed(&watch, &PortWatch::changed);
    // Making and removing this file changes the watched path's folder twice. The watch must look
    // at the path itself and not report every change in the folder.
    QFile other(dir.filePath("trace.jsonl"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("{}\n");
    other.close();
    QVERIFY(QFile::remove(other.fileName()));
    // The removal of the watched path, seen after the other file's, is the only change.
    QVERIFY(QFile::remove(path));
    QVERIFY2(changed.wait(kWatchTimeoutMs), "the watch did not see the path removed");
    QCOMPARE(changed.count(), 1);
}

// A core application is created, without a GUI, because the watch tests need an event loop.
QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
