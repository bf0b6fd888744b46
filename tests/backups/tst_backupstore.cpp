// The automatic backups as files in a folder: their names, their contents in the export's
// format, the newest 50 kept, a folder that cannot be written; the backup of the store's block
// before a change; and what a parameter file would change, in the words of the basic settings
// page.

#include "backupbeforechange.h"
#include "backupstore.h"
#include "gimbalstore.h"
#include "parameterchanges.h"
#include "parameterfile.h"
#include "parametertable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cstring>

namespace {

// The 789 milliseconds are there on purpose: file names go down to the second, so a listed backup
// must come back as 12:40:05 exactly.
const QDateTime kTaken(QDate(2026, 12, 31), QTime(12, 40, 5, 789));

// A pattern that wraps at 256: with seed 1 the values start 7, 20, 33, and entry 20 would be 267,
// so it becomes 11. Two seeds less than 256 apart differ in all entries, so mixed-up files cannot
// pass for one another.
ParameterFile::Values someValues(int seed)
{
    ParameterFile::Values values{};
    for (int i = 0; i < ParameterFile::kKeyCount; ++i)
        values[i] = quint8(seed * 7 + i * 13);
    return values;
}

// An unreadable file gives a marker text instead of an empty array, so the failure output tells it
// from an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The row found here indexes both parameterTable() and ParameterFile::Values, which share one
// order. A key that is not in the table gives -1, which must not be used as an index.
int rowOf(const char *key)
{
    for (int row = 0; row < kParameterCount; ++row) {
        if (std::strcmp(parameterTable()[row].fileKey, key) == 0)
            return row;
    }
    return -1;
}

} // namespace

// Each store works in a temporary folder. Two things outlast a slot unless they are undone: the
// installed translator, which the slots remove before they check anything, and the global gimbal
// store, which keeps what was last put into it.
class tst_BackupStore : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once, before the first test.
    void initTestCase();

    void backupsLiveInTheUsersDataFolder();
    void backupIsAnExportNamedByDateTimeAndFirmware_data();
    void backupIsAnExportNamedByDateTimeAndFirmware();
    void backupsOfOneSecondGetNamesOfTheirOwn();
    void listIsNewestFirstAndLeavesOtherFilesOut();
    void backupsNamedByAnEarlierReleaseAreListed();
    void onlyTheNewestFiftyAreKept();
    void folderThatCannotBeWrittenGivesAReasonAndNoFile();
    void backupBeforeChangeHoldsTheStoresBlockAndFirmware();
    void backupBeforeChangeThatFailsSaysWhereInTheUsersLanguage();

    void changesNameTheParametersAsThePageDoes_data();
    void changesNameTheParametersAsThePageDoes();
    void changedParametersComeFirst();
    void summaryNamesTheFirstChanges();
    void namesAndValuesInChinese_data();
    void namesAndValuesInChinese();
};

void tst_BackupStore::initTestCase()
{
    // Nothing here may reach the user's own data folder.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_BackupStore::backupsLiveInTheUsersDataFolder()
{
    QCOMPARE(BackupStore::defaultFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/backups");
    // A store made without a folder uses the default one.
    QCOMPARE(BackupStore().folder(), BackupStore::defaultFolder());
}

// The firmware byte counts tenths, and a second decimal of 0 is written after them: 12 gives 1.20,
// 123 gives 12.30, and the highest byte, 255, gives 25.50.
void tst_BackupStore::backupIsAnExportNamedByDateTimeAndFirmware_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("name");
    QTest::newRow("1.20") << 12 << "lumk4r-2026-12-31_12-40-05-firmware-1.20.conf";
    QTest::newRow("12.30") << 123 << "lumk4r-2026-12-31_12-40-05-firmware-12.30.conf";
    QTest::newRow("none read") << 0 << "lumk4r-2026-12-31_12-40-05-firmware-0.00.conf";
    QTest::newRow("highest") << 255 << "lumk4r-2026-12-31_12-40-05-firmware-25.50.conf";
}

void tst_BackupStore::backupIsAnExportNamedByDateTimeAndFirmware()
{
    QFETCH(int, firmware);
    QFETCH(QString, name);
    QTemporaryDir dir;
    // Neither "data" nor "backups" exists, so write has to make both levels.
    const QString folder = dir.filePath("data/backups");
    BackupStore store(folder);
    const ParameterFile::Values values = someValues(1);

    const BackupStore::Written written = store.write(values, quint8(firmware), kTaken);

    QVERIFY2(written.ok(), qPrintable(written.error));
    QCOMPARE(written.path, QDir(folder).filePath(name));
    // Byte for byte what an export of the same values writes.
    const QString exported = dir.filePath("export.conf");
    // isNone() means that no error came up.
    QVERIFY(ParameterFile::write(exported, values).isNone());
    QCOMPARE(contents(written.path), contents(exported));
    const QList<BackupStore::Entry> listed = store.list();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].path, written.path);
    // The time is read back from the file name, so the milliseconds of kTaken are gone.
    QCOMPARE(listed[0].taken, QDateTime(kTaken.date(), QTime(12, 40, 5)));
    QCOMPARE(int(listed[0].firmwareVersion), firmware);
}

void tst_BackupStore::backupsOfOneSecondGetNamesOfTheirOwn()
{
    QTemporaryDir dir;
    BackupStore store(dir.path());
    const BackupStore::Written first = store.write(someValues(1), 12, kTaken);
    // 100 ms later is 12:40:05.889, still the same second. The name would be the same, so the
    // second file gets "_1" after the time.
    const BackupStore::Written second = store.write(someValues(2), 12, kTaken.addMSecs(100));

    QVERIFY(first.ok() && second.ok());
    QCOMPARE(QFileInfo(second.path).fileName(), QString("lumk4r-2026-12-31_12-40-05_1-firmware-1.20.conf"));
    ParameterFile::Values read{};
    // The first file must still hold its own values: the later backup may not overwrite it.
    QVERIFY(ParameterFile::read(first.path, read).isNone());
    QVERIFY(read == someValues(1));
    // Within one second the higher number counts as the newer backup.
    QCOMPARE(store.list().constFirst().path, second.path);
}

void tst_BackupStore::listIsNewestFirstAndLeavesOtherFilesOut()
{
    QTemporaryDir dir;
    BackupStore store(dir.path());
    // Written in the order older, newer, oldest, so the order of writing cannot be mistaken for
    // the order by date.
    const QString older = store.write(someValues(1), 12, kTaken.addDays(-1)).path;
    const QString newer = store.write(someValues(2), 13, kTaken).path;
    const QString oldest = store.write(someValues(3), 11, kTaken.addYears(-1)).path;
    // "lumk4r-copy.conf" has the right beginning and ending and must still be left out, as it
    // carries no date or firmware.
    for (const char *other : {"notes.txt", "lumk4r-copy.conf", "setup.conf"}) {
        QFile file(dir.filePath(other));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const QList<BackupStore::Entry> listed = store.list();
    QStringList paths;
    for (const BackupStore::Entry &entry : listed)
        paths << entry.path;
    QCOMPARE(paths, (QStringList{newer, older, oldest}));
    QCOMPARE(int(listed[0].firmwareVersion), 13);
}

void tst_BackupStore::backupsNamedByAnEarlierReleaseAreListed()
{
    QTemporaryDir dir;
    // Names as earlier releases wrote them, made by hand rather than by this store; and names
    // that only look like them.
    const QStringList earlier{"lumk4r-2026-01-05_08-00-00-firmware-1.30.conf",
                              "lumk4r-2026-01-05_08-00-00_1-firmware-12.30.conf"};
    // Why each is refused: 1.3 lacks the second decimal, 1.35 is not a whole number of tenths,
    // 26.00 would be 260 and does not fit a byte, and the last has no number at all.
    const QStringList lookAlikes{"lumk4r-2026-01-05_08-00-00-firmware-1.3.conf",
                                 "lumk4r-2026-01-05_08-00-00-firmware-1.35.conf",
                                 "lumk4r-2026-01-05_08-00-00-firmware-26.00.conf",
                                 "lumk4r-2026-01-05_08-00-00-firmware-.conf"};
    // All six files hold valid parameters, so the name alone decides which are listed.
    for (const QString &name : earlier + lookAlikes)
        QVERIFY(ParameterFile::write(dir.filePath(name), someValues(1)).isNone());

    const QList<BackupStore::Entry> listed = BackupStore(dir.path()).list();
    QCOMPARE(listed.size(), 2);
    // Both have the same second, so the one numbered 1 comes first.
    QCOMPARE(listed[0].path, dir.filePath(earlier[1]));
    QCOMPARE(int(listed[0].firmwareVersion), 123);
    QCOMPARE(listed[0].sequence, 1);
    QCOMPARE(listed[1].path, dir.filePath(earlier[0]));
    QCOMPARE(int(listed[1].firmwareVersion), 13);
    QCOMPARE(listed[1].taken, QDateTime(QDate(2026, 1, 5), QTime(8, 0, 0)));
}

void tst_BackupStore::onlyTheNewestFiftyAreKept()
{
    QTemporaryDir dir;
    BackupStore store(dir.path());
    // Shares the .conf ending with the backups, and must not be counted or removed when old ones
    // are.
    QFile foreign(dir.filePath("my-own-setup.conf"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.close();
    QStringList written;
    // Three more than are kept, a minute apart, so that each has a time of its own and the order
    // is plain.
    for (int i = 0; i < BackupStore::kKeptBackups + 3; ++i)
        written << store.write(someValues(i), 12, kTaken.addSecs(i * 60)).path;

    QStringList kept;
    // The list is newest first; prepending turns it round into the order of writing, to compare
    // with written.
    for (const BackupStore::Entry &entry : store.list())
        kept.prepend(entry.path);
    QCOMPARE(kept.size(), BackupStore::kKeptBackups);
    // The first three written are the oldest, and have to be the ones that went.
    QCOMPARE(kept, written.mid(3));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(!QFileInfo::exists(written[i]), qPrintable(written[i] + " is still there"));
    QVERIFY2(foreign.exists(), "a file that is no backup was removed");
}

void tst_BackupStore::folderThatCannotBeWrittenGivesAReasonAndNoFile()
{
    // A file in the way stops root too, which permission bits would not.
    QTemporaryDir dir;
    // A file where the folder should be: no folder can be made there.
    const QString blocker = dir.filePath("data");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    BackupStore store(blocker + "/backups");

    const BackupStore::Written written = store.write(someValues(1), 12, kTaken);

    QVERIFY(!written.ok());
    QVERIFY2(written.error.contains(QDir::toNativeSeparators(blocker + "/backups")), qPrintable(written.error));
    QVERIFY(written.path.isEmpty());
    // The blocking file is all there is: a failed write leaves no half-made file or folder behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"data"});
}

void tst_BackupStore::backupBeforeChangeHoldsTheStoresBlockAndFirmware()
{
    QTemporaryDir dir;
    const ParameterFile::Values values = someValues(3);
    // take() is given no values: it reads the global parameter block and firmware version, so both
    // are filled first.
    ParameterFile::storeInto(values, gimbalParam);
    gimbalTelemetry.firmwareVersion = 13;

    // An empty string means the backup was made; otherwise the string is the reason.
    QCOMPARE(BackupBeforeChange::take(dir.path(), "the upgrade"), QString());

    const QList<BackupStore::Entry> backups = BackupStore(dir.path()).list();
    QCOMPARE(backups.size(), 1);
    QCOMPARE(backups.first().firmwareVersion, quint8(13));
    ParameterFile::Values read{};
    // Read back from the file, so this covers the whole way from the store's block to the disk.
    QVERIFY(ParameterFile::read(backups.first().path, read).isNone());
    QVERIFY2(read == values, "the backup does not hold the store's block");
}

void tst_BackupStore::backupBeforeChangeThatFailsSaysWhereInTheUsersLanguage()
{
    QTemporaryDir dir;
    const QString blocker = dir.filePath("data");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = QDir::toNativeSeparators(blocker + "/backups");

    const QString english = BackupBeforeChange::take(blocker + "/backups");
    // Only the beginning is compared, as the reason after the colon comes from the failed write.
    QVERIFY2(english.startsWith("The gimbal's parameters could not be backed up in " + folder + ": "),
             qPrintable(english));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(&translator);
    const QString chinese = BackupBeforeChange::take(blocker + "/backups");
    // Removed before the checks: a failed one returns from the slot, and the translator, a local
    // object, must not leave its language to the tests after it.
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(chinese.startsWith(QString::fromUtf8("无法将云台的参数备份到 ") + folder + QString::fromUtf8("：")),
             qPrintable(chinese));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"data"});
}

// The columns now and then are raw bytes, as the parameter block holds them; nowText and thenText
// are what the user reads.
void tst_BackupStore::changesNameTheParametersAsThePageDoes_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("then");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nowText");
    QTest::addColumn<QString>("thenText");
    QTest::newRow("receiver") << QByteArray("LUMK4R_receiver_type") << 0 << 1 << "Receiver Type" << "Covention"
                              << "SBUS";
    QTest::newRow("mode") << QByteArray("LUMK4R_default_gbmode") << 1 << 0 << "Default Mode" << "Pan Follow"
                          << "FPV";
    QTest::newRow("control mode") << QByteArray("LUMK4R_pitch_ar_mode") << 0 << 1 << "Control Mode: Tilt"
                                  << "Rate Control" << "Angle Control";
    // A number without a choice on the page is shown as it is, so an odd file can still be
    // described.
    QTest::newRow("choice the page lacks") << QByteArray("LUMK4R_receiver_type") << 1 << 7 << "Receiver Type"
                                           << "SBUS" << "7";
    // A rate is unsigned: 200 stays 200 although it is above 127.
    QTest::newRow("rate") << QByteArray("LUMK4R_heading_max_rate") << 60 << 200 << "Max Rotation Speed: Pan" << "60"
                          << "200";
    // A limit is a signed byte: 166 - 256 = -90. The angle below works the same way, 251 - 256 =
    // -5.
    QTest::newRow("signed limit") << QByteArray("LUMK4R_pitch_angle_min") << 166 << 0 << "Angle Limit: Tilt Min"
                                  << "-90" << "0";
    QTest::newRow("init angle") << QByteArray("LUMK4R_roll_angle_zero") << 251 << 5 << "Init Angle: Roll" << "-5"
                                << "5";
    QTest::newRow("torque") << QByteArray("LUMK4R_motor_torque_pan") << 90 << 120 << "Motor Torque: Pan" << "90"
                            << "120";
    // 255 is -1 as a signed byte, the reversed direction; 1 is the normal one.
    QTest::newRow("direction") << QByteArray("LUMK4R_dir0") << 1 << 255 << "RC Mapping: TILT Rev." << "Normal"
                               << "Reversed";
    // Channel 0 means that the function has no channel, and is put in words instead of a number.
    QTest::newRow("channel") << QByteArray("LUMK4R_index1") << 5 << 0 << "RC Mapping: MODE" << "Channel 5"
                             << "UnMapping";
    // A parameter without a control on the page has no name there, so its file key and the plain
    // number stand in.
    QTest::newRow("no control") << QByteArray("LUMK4R_dir5") << 1 << 3 << "LUMK4R_dir5" << "1" << "3";
}

void tst_BackupStore::changesNameTheParametersAsThePageDoes()
{
    QFETCH(QByteArray, key);
    QFETCH(int, now);
    QFETCH(int, then);
    const int row = rowOf(key.constData());
    QVERIFY(row >= 0);
    ParameterFile::Values current = someValues(1);
    // Copied before the row under test is set in both, so that this row is the one difference.
    ParameterFile::Values incoming = current;
    current[row] = quint8(now);
    incoming[row] = quint8(then);

    const QList<ParameterChange> changes = ParameterChanges::between(current, incoming);

    // The result has a row for each parameter, changed or not; the changed one is moved to the
    // front.
    QCOMPARE(changes.size(), kParameterCount);
    QCOMPARE(ParameterChanges::changedCount(changes), 1);
    QCOMPARE(changes[0].row, row);
    QVERIFY(changes[0].changed);
    // QTEST compares with the column of the given name in the current row of data.
    QTEST(changes[0].name, "name");
    QTEST(changes[0].current, "nowText");
    QTEST(changes[0].incoming, "thenText");
}

void tst_BackupStore::changedParametersComeFirst()
{
    const ParameterFile::Values current = someValues(1);
    ParameterFile::Values incoming = current;
    // Found in the reverse of the table's order, so that the expected order below cannot come from
    // the order of the edits.
    const int torque = rowOf("LUMK4R_motor_torque_roll");
    const int rate = rowOf("LUMK4R_roll_max_rate");
    // Adding 1 changes the byte even at 255, where it wraps to 0.
    incoming[torque] = quint8(incoming[torque] + 1);
    incoming[rate] = quint8(incoming[rate] + 1);

    const QList<ParameterChange> changes = ParameterChanges::between(current, incoming);

    QList<int> rows;
    for (const ParameterChange &change : changes)
        rows << change.row;
    // The two changes in the table's order, then every other key in the table's order.
    QCOMPARE(rows.mid(0, 2), (QList<int>{rate, torque}));
    QVERIFY(changes[0].changed && changes[1].changed && !changes[2].changed);
    // rows[2] is the first unchanged row, so the comparison starts with the one after it.
    for (int i = 3; i < changes.size(); ++i)
        QVERIFY(rows[i] > rows[i - 1]);
    QCOMPARE(ParameterChanges::between(current, current).constFirst().changed, false);
}

void tst_BackupStore::summaryNamesTheFirstChanges()
{
    const ParameterFile::Values current = someValues(1);
    QCOMPARE(ParameterChanges::summary(ParameterChanges::between(current, current)), QString("No differences"));
    ParameterFile::Values incoming = current;
    // Flipping the lowest bit gives a different value whatever was there; flipping it again would
    // undo the change.
    incoming[rowOf("LUMK4R_motor_torque_tilt")] ^= 1;
    QCOMPARE(ParameterChanges::summary(ParameterChanges::between(current, incoming)),
             QString("1 changed: Motor Torque: Tilt"));
    // Rows 0 to 5 and the torque make seven changes, which works because the torque's row is not
    // among the first six. The summary counts all of them, names three and ends in an ellipsis.
    for (int row = 0; row < 6; ++row)
        incoming[row] ^= 1;
    QCOMPARE(ParameterChanges::summary(ParameterChanges::between(current, incoming)),
             QString("7 changed: Receiver Type, Default Mode, LUMK4R_roll_ar_mode, …"));
}

// The names here are put together from translated parts, such as group, axis and end of the range,
// so the rows cover names with one part, two and three.
void tst_BackupStore::namesAndValuesInChinese_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("torque") << QByteArray("LUMK4R_motor_torque_pan") << 90 << "电机扭矩：航向" << "90";
    QTest::newRow("limit") << QByteArray("LUMK4R_pitch_angle_max") << 45 << "角度限位：俯仰 最大" << "45";
    // The same signed reading as in English: 255 is -1, reversed.
    QTest::newRow("direction") << QByteArray("LUMK4R_dir0") << 255 << "遥控映射：俯仰 反向" << "反向";
    QTest::newRow("normal") << QByteArray("LUMK4R_dir2") << 1 << "遥控映射：航向 反向" << "正常";
    QTest::newRow("channel") << QByteArray("LUMK4R_index1") << 5 << "遥控映射：模式" << "通道 5";
    QTest::newRow("unmapped") << QByteArray("LUMK4R_index0") << 0 << "遥控映射：俯仰" << "未映射";
}

void tst_BackupStore::namesAndValuesInChinese()
{
    QFETCH(QByteArray, key);
    QFETCH(int, value);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(&translator);
    const int row = rowOf(key.constData());
    // The texts are gathered while the translator is installed and checked after it is gone, so a
    // failed check cannot leave Chinese behind.
    const QString name = ParameterChanges::name(row);
    const QString text = ParameterChanges::valueText(row, quint8(value));
    ParameterFile::Values values = someValues(1);
    const QString none = ParameterChanges::summary(ParameterChanges::between(values, values));
    QCoreApplication::removeTranslator(&translator);
    QTEST(name, "name");
    QTEST(text, "text");
    QCOMPARE(none, QString("没有差异"));
}

// Nothing here needs a window, so a QCoreApplication is enough, and it is also what the
// translators are installed on. The tests run without a display.
QTEST_GUILESS_MAIN(tst_BackupStore)
#include "tst_backupstore.moc"
