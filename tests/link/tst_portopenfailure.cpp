// What the user reads when a port will not open: the advice for refused rights as it follows
// from the device's group and the user's groups, the advice for a busy port as it follows from
// the program that holds it, the lock files that name that program, and what is found out
// about a real port that this test holds itself.

#include "gimbalsim.h"
#include "portinspection.h"
#include "portopenfailure.h"
#include "rawtty.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// refused() below spells out the same words, so the two must be changed together.
const QString kReason = QStringLiteral("Permission denied");

// The start shared by the expected messages of the refused cases. The port name in it must match
// the one set in refusedRightsAdvice().
QString refused(const QString &advice)
{
    return QStringLiteral("Cannot open ttyUSB0: Permission denied. ") + advice;
}

const QString kJoinDialout = QStringLiteral(
    "The device belongs to the group \"dialout\": join it with \"sudo usermod -aG dialout $USER\", then log "
    "out and in again.");
// The %1 is filled with the group's name by each row that uses this text.
const QString kAdministrator = QStringLiteral(
    "The device belongs to the group \"%1\" and is reserved for the administrator: ask them to give you access "
    "to it (for example with a udev rule), or pick another port.");
const QString kModemManager = QStringLiteral(
    "ModemManager probes new serial adapters for a modem: wait a few seconds and connect again. To keep it away "
    "from this adapter for good, give the adapter a udev rule with ENV{ID_MM_DEVICE_IGNORE}=\"1\".");

} // namespace

class TestPortOpenFailure : public QObject
{
    Q_OBJECT

private slots:
    void refusedRightsAdvice_data();
    void refusedRightsAdvice();
    void busyPortAdvice_data();
    void busyPortAdvice();
    void otherFailuresGiveTheReasonAlone();
    void nameThatIsNoPortSaysWhatToDo_data();
    void nameThatIsNoPortSaysWhatToDo();
    void lockFileNamesItsProcess_data();
    void lockFileNamesItsProcess();

    void portHeldByThisProgramIsBusyAndNamesIt();
    void deviceOpenWithoutLockFileIsFoundAmongTheProcesses();
    void refusedRightsAreToldFromBusy();
};

void TestPortOpenFailure::refusedRightsAdvice_data()
{
    // Two lists of groups are needed because joining a group changes the account at once, but a
    // running session keeps the groups it had at login. The advice depends on whether the device's
    // group is in both, in one or in neither.
    QTest::addColumn<QString>("deviceGroup");
    QTest::addColumn<QStringList>("sessionGroups");
    QTest::addColumn<QStringList>("accountGroups");
    QTest::addColumn<QString>("message");

    const QStringList user{"alice", "audio"};
    // The group is in neither list, so the advice is the command to join it. The next two rows
    // show that the command names the device's own group.
    QTest::newRow("dialout, not a member") << "dialout" << user << user << refused(kJoinDialout);
    QTest::newRow("uucp, not a member")
        << "uucp" << user << user
        << refused("The device belongs to the group \"uucp\": join it with \"sudo usermod -aG uucp $USER\", then "
                   "log out and in again.");
    QTest::newRow("plugdev, not a member")
        << "plugdev" << user << user
        << refused("The device belongs to the group \"plugdev\": join it with \"sudo usermod -aG plugdev $USER\", "
                   "then log out and in again.");
    // The account has dialout and the session does not: the join is already done, so only a new
    // login is asked for.
    QTest::newRow("dialout joined after logging in")
        << "dialout" << user << (user + QStringList{"dialout"})
        << refused("You joined the group \"dialout\" after you logged in: log out and in again, then connect.");
    // The group is in both lists, so neither joining nor a new login would help, and the message
    // says that the device shuts the group out.
    QTest::newRow("dialout, a member, the device shut to the group")
        << "dialout" << (user + QStringList{"dialout"}) << (user + QStringList{"dialout"})
        << refused("The device belongs to the group \"dialout\", which you are in, but it does not let the group "
                   "use it: ask the administrator to give you access to it, or pick another port.");
    QTest::newRow("root") << "root" << user << user << refused(kAdministrator.arg("root"));
    // Being in the root group changes nothing: the kind of group is decided before membership is
    // looked at.
    QTest::newRow("root, whatever the user's groups")
        << "root" << QStringList{"root"} << QStringList{"root"} << refused(kAdministrator.arg("root"));
    QTest::newRow("tty") << "tty" << user << user << refused(kAdministrator.arg("tty"));
    // A group that is not known to be meant for users gets the administrator's text, so the join
    // command is never offered for it.
    QTest::newRow("a group of the site's own") << "lab-admins" << user << user
                                               << refused(kAdministrator.arg("lab-admins"));
    // Without a group name the sentence leaves the group out and does not show empty quotes.
    QTest::newRow("no group known")
        << "" << user << user
        << refused("The device is reserved for the administrator: ask them to give you access to it (for example "
                   "with a udev rule), or pick another port.");
}

void TestPortOpenFailure::refusedRightsAdvice()
{
    QFETCH(QString, deviceGroup);
    QFETCH(QStringList, sessionGroups);
    QFETCH(QStringList, accountGroups);
    QFETCH(QString, message);

    PortOpenFailure failure;
    failure.portName = "ttyUSB0";
    failure.reason = kReason;
    // The kind selects the advice: the three group fields count only for a refused port.
    failure.kind = PortOpenFailure::Refused;
    failure.deviceGroup = deviceGroup;
    failure.sessionGroups = sessionGroups;
    failure.accountGroups = accountGroups;
    const QString shown = describePortOpenFailure(failure);
    QCOMPARE(shown, message);
    QVERIFY2(!shown.contains("usermod -aG root"), "joining root is never suggested");
    // Checks the rule behind the rows: the command appears exactly when the group is meant for
    // users and the account is not in it yet. For dialout with the groups alice and audio both
    // hold. Once the account has dialout the second fails, and no command may be shown.
    QCOMPARE(shown.contains("usermod"), groupMeantForUsers(deviceGroup) && !accountGroups.contains(deviceGroup));
}

void TestPortOpenFailure::busyPortAdvice_data()
{
    // A process number of 0 means that no holder was found, and the program's name is then empty
    // as well.
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("modemManagerRunning");
    QTest::addColumn<QString>("advice");

    QTest::newRow("a program from its lock file")
        << qint64(4711) << "minicom" << false << "The port is in use by minicom (process 4711): close that program, "
                                                 "then connect again.";
    // With a number but no name, the message gives the process number alone, without brackets.
    QTest::newRow("a process whose name is not known")
        << qint64(4711) << "" << false << "The port is in use by process 4711: close that program, then connect again.";
    // When the holder is ModemManager itself, the request to close the program gives way to the
    // advice to wait.
    QTest::newRow("the modem manager")
        << qint64(612) << "ModemManager" << true << "The port is in use by ModemManager (process 612). " + kModemManager;
    // Nobody was found, but ModemManager is running and may be the holder, so the general advice
    // comes first and the advice about it is added.
    QTest::newRow("nobody found, the modem manager runs")
        << qint64(0) << "" << true << "The port is in use by another program: close it, then connect again. " + kModemManager;
    QTest::newRow("nobody found")
        << qint64(0) << "" << false << "The port is in use by another program: close it, then connect again.";
}

void TestPortOpenFailure::busyPortAdvice()
{
    QFETCH(qint64, pid);
    QFETCH(QString, program);
    QFETCH(bool, modemManagerRunning);
    QFETCH(QString, advice);

    PortOpenFailure failure;
    failure.portName = "ttyACM0";
    failure.reason = "Permission error while locking the device";
    failure.kind = PortOpenFailure::Busy;
    // The braces fill the fields in order: the process number, then the program.
    failure.holder = {pid, program};
    failure.modemManagerRunning = modemManagerRunning;
    QCOMPARE(describePortOpenFailure(failure),
             "Cannot open ttyACM0: Permission error while locking the device. " + advice);
}

// The kind is left at its default. The group is set to root on purpose, to show that it adds no
// advice unless the port was refused.
void TestPortOpenFailure::otherFailuresGiveTheReasonAlone()
{
    PortOpenFailure failure;
    failure.portName = "ttyUSB3";
    failure.reason = "No such file or directory";
    failure.deviceGroup = "root";
    QCOMPARE(describePortOpenFailure(failure), QStringLiteral("Cannot open ttyUSB3: No such file or directory."));
}

void TestPortOpenFailure::nameThatIsNoPortSaysWhatToDo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // An empty name means that nothing was picked and gets a message of its own. A name that is no
    // port is quoted back to the user instead.
    QTest::newRow("none chosen") << QString()
                                 << "No port is chosen: plug in the gimbal's adapter, pick its port in the list, "
                                    "then connect.";
    QTest::newRow("refused name") << "gimbal"
                                  << "\"gimbal\" is not a serial port: pick the gimbal's port in the list, then "
                                     "connect.";
}

void TestPortOpenFailure::nameThatIsNoPortSaysWhatToDo()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QCOMPARE(describeUnacceptablePortName(name), message);
}

void TestPortOpenFailure::lockFileNamesItsProcess_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QString>("program");

    // The first line is the process number and the second the program. The lines after them are
    // not used.
    QTest::newRow("a serial port library's") << QByteArray("30759\nminicom\nbench\n3d12c7\n") << qint64(30759)
                                             << "minicom";
    // The number is padded with spaces on the left to ten columns, and the padding must not spoil
    // the reading. No second line follows, so the program stays empty.
    QTest::newRow("ten columns of text") << QByteArray("      1234\n") << qint64(1234) << "";
    char binary[4];
    // Writes the number in the machine's own byte order, as a program writing its process number
    // in binary would.
    qToUnaligned<qint32>(4321, binary);
    // The length is given because the number contains zero bytes: 4321 is 0x10E1, so two of its
    // four bytes are zero, and without a length the array could end too early.
    QTest::newRow("four binary bytes") << QByteArray(binary, 4) << qint64(4321) << "";
    QTest::newRow("empty") << QByteArray() << qint64(0) << "";
    QTest::newRow("not a number") << QByteArray("busy\n") << qint64(0) << "";
    // Process 0 holds no port, so the name on the second line is dropped along with the number.
    QTest::newRow("process 0") << QByteArray("0\nnobody\n") << qint64(0) << "";
}

void TestPortOpenFailure::lockFileNamesItsProcess()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, pid);
    QFETCH(QString, program);
    const PortHolder holder = holderFromLockFile(content);
    QCOMPARE(holder.pid, pid);
    QCOMPARE(holder.program, program);
}

void TestPortOpenFailure::portHeldByThisProgramIsBusyAndNamesIt()
{
#ifndef Q_OS_LINUX
    // QSKIP leaves the test at once, so on other systems nothing below it runs.
    QSKIP("lock files and process folders are Linux's");
#endif
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QSerialPort holder(sim.portPath());
    // The port stays open until the end of the test, as the inspection below has to find its
    // holder. QSerialPort takes a lock file on Linux, which makes the second open fail even within
    // one process.
    QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    QSerialPort second(sim.portPath());
    QVERIFY2(!second.open(QIODevice::ReadWrite), "a port in use opens a second time");

    // The name the user knows and the path to inspect are passed separately: the message says
    // "gimbal", while the holder is looked up by the simulator's path.
    const PortOpenFailure failure =
        inspectPortOpenFailure("gimbal", sim.portPath(), second.error(), second.errorString());
    QCOMPARE(int(failure.kind), int(PortOpenFailure::Busy));
    QCOMPARE(failure.holder.pid, QCoreApplication::applicationPid());
    // The whole file name of the test program is expected, not a shortened one.
    QCOMPARE(failure.holder.program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // The first arg() fills %1 and %2 together, so a percent sign in the error text is not taken
    // for a place to fill. The second then fills %3 with the process number.
    QCOMPARE(describePortOpenFailure(failure),
             QStringLiteral("Cannot open gimbal: %1. The port is in use by %2 (process %3): close that program, "
                            "then connect again.")
                 .arg(second.errorString(), failure.holder.program)
                 .arg(QCoreApplication::applicationPid()));
}

void TestPortOpenFailure::deviceOpenWithoutLockFileIsFoundAmongTheProcesses()
{
#ifndef Q_OS_LINUX
    QSKIP("process folders are Linux's");
#endif
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // A terminal program that takes no lock file.
    RawTty terminal;
    // With no lock file to read, the holder can be found only by looking at which process has the
    // device open, and that is this test itself.
    QVERIFY2(terminal.open(sim.portPath()), qPrintable(terminal.errorString()));

    // The error is passed in by hand: no QSerialPort is opened here, so there is none to ask.
    const PortOpenFailure failure =
        inspectPortOpenFailure("gimbal", sim.portPath(), QSerialPort::PermissionError, "Device or resource busy");
    QCOMPARE(int(failure.kind), int(PortOpenFailure::Busy));
    QCOMPARE(failure.holder.pid, QCoreApplication::applicationPid());
}

void TestPortOpenFailure::refusedRightsAreToldFromBusy()
{
#ifndef Q_OS_LINUX
    // The rest is left out of the build on other systems, not just skipped, since it calls
    // geteuid(), which is declared only on Unix.
    QSKIP("access rights by group are Linux's");
#else
    // An ordinary file takes the device's place, because its rights can be changed without being
    // the administrator.
    QTemporaryDir dir;
    const QString device = dir.filePath("ttyFake");
    QFile file(device);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // Readable and writable: busy, not refused.
    QCOMPARE(int(inspectPortOpenFailure("ttyFake", device, QSerialPort::PermissionError, kReason).kind),
             int(PortOpenFailure::Busy));
    // Reading alone is left to the owner, so opening for both reading and writing is no longer
    // allowed.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
    // The rights are refused now, but the error reported is another one. The kind must follow that
    // error first: rights are a reason only for a permission error.
    QCOMPARE(int(inspectPortOpenFailure("ttyFake", device, QSerialPort::DeviceNotFoundError, "gone").kind),
             int(PortOpenFailure::Other));
    // Rights on a file do not stop root, so the port would not count as refused. The checks above
    // do not depend on this and have already run.
    if (geteuid() == 0)
        QSKIP("root may open any device; the refused case needs an ordinary user");
    const PortOpenFailure failure = inspectPortOpenFailure("ttyFake", device, QSerialPort::PermissionError, kReason);
    QCOMPARE(int(failure.kind), int(PortOpenFailure::Refused));
    // The group of a new file depends on the machine and the user, so it is read back here instead
    // of being written into the test.
    QCOMPARE(failure.deviceGroup, QFileInfo(device).group());
    // The groups differ from user to user, so it is only checked that they were filled in.
    QVERIFY(!failure.sessionGroups.isEmpty());
#endif
}

// A core application has to exist, because applicationFilePath() needs one.
QTEST_GUILESS_MAIN(TestPortOpenFailure)
#include "tst_portopenfailure.moc"
