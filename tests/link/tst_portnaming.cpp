// Port names on both platforms and the port list.

#include "portnaming.h"

#include <QTest>

class TestPortNaming : public QObject
{
    Q_OBJECT

private slots:
    void windowsNames_data();
    void windowsNames();
    void linuxNames_data();
    void linuxNames();
    void windowsUpgradeGetsThePortNumber_data();
    void windowsUpgradeGetsThePortNumber();
    void listHasAdaptersThenPathsThenBuiltInPortsEachDeviceOnce_data();
    void listHasAdaptersThenPathsThenBuiltInPortsEachDeviceOnce();
    void extraPathsAreColonSeparatedEachOnce();
};

void TestPortNaming::windowsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("device");

    // Windows opens ports above COM9 only by the longer form, so COM9 stays as it is and COM10
    // becomes \\.\COM10. The backslashes are doubled in the source because it is a string literal.
    QTest::newRow("COM9") << "COM9" << true << 9 << "COM9";
    QTest::newRow("COM10") << "COM10" << true << 10 << "\\\\.\\COM10";
    QTest::newRow("COM255") << "COM255" << true << 255 << "\\\\.\\COM255";
    QTest::newRow("COM300") << "COM300" << true << 300 << "\\\\.\\COM300";
    // A name that begins with COM is accepted even when no number follows. The number is then 0
    // and the name is used unchanged.
    QTest::newRow("COMx") << "COMx" << true << 0 << "COMx";
    QTest::newRow("COM") << "COM" << true << 0 << "COM";
    // Trailing text spoils the number as a whole: "12a" gives 0, not 12.
    QTest::newRow("COM12a") << "COM12a" << true << 0 << "COM12a";
    QTest::newRow("com3") << "com3" << false << 3 << "com3";
    QTest::newRow("empty") << "" << false << 0 << "";
}

void TestPortNaming::windowsNames()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QFETCH(int, number);
    QFETCH(QString, device);
    QCOMPARE(PortNaming::windowsNameAcceptable(name), acceptable);
    // For a refused name the number and the device are not compared, so the values in those rows
    // have no effect.
    if (acceptable) {
        QCOMPARE(PortNaming::windowsPortNumber(name), number);
        QCOMPARE(PortNaming::windowsDeviceName(name), device);
    }
}

// This check is looser than windowsNameAcceptable(): it takes a name with COM anywhere in it. The
// number is read by the same windowsPortNumber() as above, so a change there shows in both tests.
void TestPortNaming::windowsUpgradeGetsThePortNumber_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<int>("number");

    QTest::newRow("COM12") << "COM12" << true << 12;
    QTest::newRow("COM300") << "COM300" << true << 300;
    QTest::newRow("COM1") << "COM1" << true << 1;
    QTest::newRow("COM") << "COM" << true << 0;
    QTest::newRow("COMx") << "COMx" << true << 0;
    // Held anywhere in the name, the number is still read after the first three characters.
    QTest::newRow("USB-COM3") << "USB-COM3" << true << 0;
    // The search for COM minds the case, so a lower-case name is refused here too.
    QTest::newRow("com3") << "com3" << false << 0;
    QTest::newRow("tty name") << "ttyUSB0" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestPortNaming::windowsUpgradeGetsThePortNumber()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QFETCH(int, number);
    QCOMPARE(PortNaming::windowsUpgradeNameAcceptable(name), acceptable);
    if (acceptable)
        QCOMPARE(PortNaming::windowsPortNumber(name), number);
}

void TestPortNaming::linuxNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("device");

    // A bare name gets /dev/ in front, while the absolute paths in the next two rows go through
    // unchanged.
    QTest::newRow("tty name") << "ttyUSB0" << true << "/dev/ttyUSB0";
    QTest::newRow("by-id link") << "/dev/serial/by-id/usb-FTDI-if00" << true
                                << "/dev/serial/by-id/usb-FTDI-if00";
    QTest::newRow("simulator") << "/run/user/1000/gimbal-sim" << true << "/run/user/1000/gimbal-sim";
    QTest::newRow("empty") << "" << false << "";
}

void TestPortNaming::linuxNames()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QFETCH(QString, device);
    QCOMPARE(PortNaming::linuxNameAcceptable(name), acceptable);
    if (acceptable)
        QCOMPARE(PortNaming::linuxDeviceName(name), device);
}

namespace {

// A port as the system lists it: a USB adapter ("usb:ttyUSB0") or a built-in one ("ttyS0"); the
// device key is the name unless "=key" follows it ("ttyUSB0=dev1").
PortNaming::ListedPort listed(const QString &entry)
{
    QString text = entry;
    PortNaming::ListedPort port;
    // The mark has to come off before the split below, or it would stay in the port's name. The 4
    // is its length.
    if (text.startsWith("usb:")) {
        port.usb = true;
        text.remove(0, 4);
    }
    // "usb:ttyUSB0=dev188:0" has become "ttyUSB0=dev188:0" here and splits into the name ttyUSB0
    // and the key dev188:0. The colon within the key does no harm, as only "=" separates.
    const QStringList parts = text.split('=');
    port.name = parts.first();
    port.deviceKey = parts.size() > 1 ? parts.at(1) : parts.first();
    return port;
}

// The order of the entries is kept, because the place of the extra paths in the result depends on
// it.
QList<PortNaming::ListedPort> listedAll(const QStringList &entries)
{
    QList<PortNaming::ListedPort> ports;
    for (const QString &entry : entries)
        ports.append(listed(entry));
    return ports;
}

} // namespace

void TestPortNaming::listHasAdaptersThenPathsThenBuiltInPortsEachDeviceOnce_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("expected");

    // Names are sorted as text: at the fourth character "1" comes before "3", so COM10 stands
    // before COM3.
    QTest::newRow("COM10 before COM3") << QStringList{"COM3", "COM10", "COM1"} << QStringList{}
                                       << QStringList{"COM1", "COM10", "COM3"};
    // None of these has the "usb:" mark, so ttyUSB0 counts as built-in here, and all four are
    // sorted by name in one group. The flag decides the group, not the name.
    QTest::newRow("ttys") << QStringList{"ttyUSB1", "ttyS0", "ttyACM0", "ttyUSB0"} << QStringList{}
                          << QStringList{"ttyACM0", "ttyS0", "ttyUSB0", "ttyUSB1"};
    QTest::newRow("USB adapters before built-in ports")
        << QStringList{"ttyS0", "usb:ttyUSB1", "ttyS1", "usb:ttyACM0", "usb:ttyUSB0"} << QStringList{}
        << QStringList{"ttyACM0", "ttyUSB0", "ttyUSB1", "ttyS0", "ttyS1"};
    // Extra paths are not sorted: sim-b stays before sim-a, as given.
    QTest::newRow("extra paths in their order, between adapters and built-in ports")
        << QStringList{"ttyS0", "usb:ttyUSB0"} << QStringList{"/tmp/sim-b", "/tmp/sim-a"}
        << QStringList{"ttyUSB0", "/tmp/sim-b", "/tmp/sim-a", "ttyS0"};
    // The first and the third path share the key pts3. The first one keeps its place and the third
    // is dropped.
    QTest::newRow("an extra path to the same device twice")
        << QStringList{} << QStringList{"/tmp/sim-b=pts3", "/tmp/sim-a=pts4", "/tmp/by-id/sim-b=pts3"}
        << QStringList{"/tmp/sim-b", "/tmp/sim-a"};
    // Two of the extra paths have the key of the adapter already listed, dev188:0, and are dropped
    // in favour of the system's short name. The last one has a key of its own and stays.
    QTest::newRow("a listed adapter named again by its path or its by-id link")
        << QStringList{"usb:ttyUSB0=dev188:0"}
        << QStringList{"/dev/ttyUSB0=dev188:0", "/dev/serial/by-id/usb-FTDI-if00-port0=dev188:0", "/dev/ttyUSB1=dev188:1"}
        << QStringList{"ttyUSB0", "/dev/ttyUSB1"};
    // Extra paths stand before built-in ports, yet the system's entry wins here. So an extra path
    // must be checked against the built-in ports as well, not only against the entries that stand
    // before it in the result.
    QTest::newRow("a built-in port named again keeps the system's name and place")
        << QStringList{"ttyS0=dev4:64"} << QStringList{"/dev/ttyS0=dev4:64"} << QStringList{"ttyS0"};
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{};
}

void TestPortNaming::listHasAdaptersThenPathsThenBuiltInPortsEachDeviceOnce()
{
    QFETCH(QStringList, system);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, expected);
    QCOMPARE(PortNaming::portList(listedAll(system), listedAll(extra)), expected);
}

void TestPortNaming::extraPathsAreColonSeparatedEachOnce()
{
    // The double colon leaves an empty piece, which is dropped, and the second sim-b is dropped as
    // a repeat. The rest keep their order.
    QCOMPARE(PortNaming::extraPathList("/tmp/sim-b::/tmp/sim-a:/tmp/sim-b"), (QStringList{"/tmp/sim-b", "/tmp/sim-a"}));
    QCOMPARE(PortNaming::extraPathList(""), QStringList{});
}

// No application object is created, so the naming functions have to work without one.
QTEST_APPLESS_MAIN(TestPortNaming)
#include "tst_portnaming.moc"
