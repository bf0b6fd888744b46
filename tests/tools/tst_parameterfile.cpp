// The parameter file without the page: the keys and texts an export writes, the ".conf" rule,
// and what an import accepts, what it refuses and what it leaves alone.

#include "filekeys.h"
#include "parameterfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Problem = ParameterFile::Problem;

// Indexes GimbalParam::kSize bytes, so the array must hold at least that many.
GimbalParam blockFrom(const QByteArray &bytes)
{
    GimbalParam block{};
    for (int i = 0; i < GimbalParam::kSize; ++i)
        block[i] = quint8(bytes[i]);
    return block;
}

QByteArray bytesOf(const GimbalParam &block)
{
    return QByteArray(reinterpret_cast<const char *>(block.bytes()), GimbalParam::kSize);
}

// The settings class keeps files it has read and looks again only when their time or size
// changes, so each case writes a file of its own.
QString caseFile(const QTemporaryDir &dir, const char *stem)
{
    // Works in data-driven tests, where Qt Test knows the row's tag: stem "refused" and row "JSON"
    // give refused-JSON.conf. Tags must therefore differ within a test.
    return dir.filePath(QString("%1-%2.conf").arg(stem, QTest::currentDataTag()));
}

// Values as an import leaves them when it refuses the file.
ParameterFile::Values untouchedValues()
{
    ParameterFile::Values values;
    // A recognisable fill instead of zeros, so that a refused import which cleared the values, or
    // stored some of them first, no longer compares equal.
    values.fill(0xA5);
    return values;
}

} // namespace

// Lets the data table of refusedFiles() carry the problem's kind as a column.
Q_DECLARE_METATYPE(ParameterFile::Problem::Kind)

class tst_ParameterFile : public QObject
{
    Q_OBJECT

private slots:
    void exportWritesEveryByteUnderItsKeyInTheGeneralSection();
    // Qt Test calls a slot ending in _data before the test of the same name, then runs that test
    // once for each row.
    void exportFileName_data();
    void exportFileName();
    void roundTripRestoresTheFileBytesAndLeavesTheRest_data();
    void roundTripRestoresTheFileBytesAndLeavesTheRest();
    void acceptedValues_data();
    void acceptedValues();
    void handEditedFilesAreRead_data();
    void handEditedFilesAreRead();
    void keysAreTheGimbalsInTheirOrder();
    void refusedFiles_data();
    void refusedFiles();
    void unwritableExport_data();
    void unwritableExport();

private:
    // Shared by the test functions and removed with its files when the test object goes, so file
    // names must differ between functions too.
    QTemporaryDir dir;
};

// Because distinctBlock() repeats no byte, two keys swapped in the export show up as wrong texts.
// Signs show as well: byte 16 is 130 + 16 = 146, which the file must hold as -110.
void tst_ParameterFile::exportWritesEveryByteUnderItsKeyInTheGeneralSection()
{
    const QString path = dir.filePath("every-byte.conf");
    const QByteArray block = distinctBlock();
    const Problem problem = ParameterFile::write(path, ParameterFile::takeFrom(blockFrom(block)));
    QVERIFY(problem.isNone());
    QCOMPARE(fileContents(path), expectedContents(block));
    // QSettings lists the general section's keys without a prefix whether or not its header is
    // there, so only the raw first line proves that the header was written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine().trimmed(), QByteArray("[General]"));
    // 255 in the tilt direction is a reversed channel, -1 in the file.
    QCOMPARE(fileContents(path).value("LUMK4R_dir0"), QString::number(qint8(block[16])));
}

// A final .conf stays as it is, in upper, lower or mixed case. Other names get .conf appended, not
// their extension replaced: setup.txt becomes setup.txt.conf.
void tst_ParameterFile::exportFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/backups/setup" << "/backups/setup.conf";
    QTest::newRow(".conf") << "/backups/setup.conf" << "/backups/setup.conf";
    QTest::newRow(".CONF kept") << "/backups/setup.CONF" << "/backups/setup.CONF";
    QTest::newRow(".Conf kept") << "/backups/setup.Conf" << "/backups/setup.Conf";
    QTest::newRow(".txt extended") << "/backups/setup.txt" << "/backups/setup.txt.conf";
    QTest::newRow("conf without a dot") << "/backups/setupconf" << "/backups/setupconf.conf";
    QTest::newRow(".conf inside the name") << "/backups/setup.conf.old" << "/backups/setup.conf.old.conf";
    QTest::newRow("short name") << "a" << "a.conf";
}

void tst_ParameterFile::exportFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(ParameterFile::exportFileName(chosen), written);
}

void tst_ParameterFile::roundTripRestoresTheFileBytesAndLeavesTheRest_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 47u, 2024u})
        QTest::addRow("seed %u", seed) << seed;
}

// Exports one random block and imports it over another. Seeds are fixed, so a failing row fails
// again with the same bytes.
void tst_ParameterFile::roundTripRestoresTheFileBytesAndLeavesTheRest()
{
    QFETCH(quint32, seed);
    const QByteArray exported = randomBlock(seed);
    const QString path = dir.filePath(QString("round-trip-%1.conf").arg(seed));
    QVERIFY(ParameterFile::write(path, ParameterFile::takeFrom(blockFrom(exported))).isNone());

    // The offset gives the receiving block a seed that no row exports, so a byte that the import
    // misses keeps a value from the other block.
    const QByteArray before = randomBlock(seed + 1000);
    GimbalParam block = blockFrom(before);
    ParameterFile::Values values = untouchedValues();
    // Importing takes two steps: read() fills only the values, and the block changes in
    // storeInto(). That is how a refused file can leave a block alone.
    QVERIFY(ParameterFile::read(path, values).isNone());
    ParameterFile::storeInto(values, block);

    // Bytes 0 to 34 come from the file; 35 to 46 are in no file and stay.
    QCOMPARE(bytesOf(block), exported.left(35) + before.mid(35));
}

void tst_ParameterFile::acceptedValues_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("byte");
    // Negative values are stored in two's complement: -128 becomes 256 - 128 = 128, and -1 becomes
    // 255.
    QTest::newRow("signed -128") << QByteArray("LUMK4R_dir0") << QByteArray("-128") << 128;
    QTest::newRow("signed -1, a reversed direction") << QByteArray("LUMK4R_dir0") << QByteArray("-1") << 255;
    QTest::newRow("signed 0") << QByteArray("LUMK4R_dir0") << QByteArray("0") << 0;
    QTest::newRow("signed 127") << QByteArray("LUMK4R_roll_angle_max") << QByteArray("127") << 127;
    QTest::newRow("unsigned 0") << QByteArray("LUMK4R_motor_torque_roll") << QByteArray("0") << 0;
    QTest::newRow("unsigned 255") << QByteArray("LUMK4R_index3") << QByteArray("255") << 255;
    // The space after the key is part of the row: the line written is "LUMK4R_dir0 =  42  ", with
    // spaces on both sides of the equals sign.
    QTest::newRow("spaces around") << QByteArray("LUMK4R_dir0 ") << QByteArray("  42  ") << 42;
    QTest::newRow("quoted") << QByteArray("LUMK4R_dir0") << QByteArray("\"-1\"") << 255;
}

// Puts one key's text from the row into an otherwise complete file, because a file that lacks a
// key is refused whatever its other values are.
void tst_ParameterFile::acceptedValues()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, text);
    QFETCH(int, byte);
    const QString path = caseFile(dir, "one-key");
    QMap<QString, QString> keys = expectedContents(distinctBlock());
    const QString name = QString::fromLatin1(key.trimmed());
    // The key's usual line is left out first, so that the file holds the key once, with the row's
    // text.
    keys.remove(name);
    // iniText() ends with a newline, so the added line stands on its own and still belongs to the
    // [General] section.
    writeFile(path, "; a hand-made file\n" + iniText(keys) + key + '=' + text + '\n');
    ParameterFile::Values values = untouchedValues();
    QVERIFY(ParameterFile::read(path, values).isNone());
    // Nine occurs nowhere in distinctBlock(), whose bytes run from 130 to 176, so it marks the
    // bytes that no key writes.
    GimbalParam block = blockFrom(QByteArray(GimbalParam::kSize, char(9)));
    ParameterFile::storeInto(values, block);
    // The row's key must be one of kFileKeys; otherwise the index stays -1, which is no position
    // in the expected bytes.
    int index = -1;
    for (const FileKey &k : kFileKeys) {
        if (name == QLatin1String(k.name))
            index = k.byte;
    }
    // The 35 bytes from the file and the 12 untouched ones make up the block's 47; the row's own
    // byte is then put in its place.
    QByteArray expected = distinctBlock().left(35) + QByteArray(12, char(9));
    expected[index] = char(byte);
    QCOMPARE(bytesOf(block).toHex(), expected.toHex());
}

void tst_ParameterFile::handEditedFilesAreRead_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = iniText(expectedContents(distinctBlock()));
    // replace() changes the array it is called on, so each row works on a copy and leaves the good
    // text whole for the next.
    QTest::newRow("byte order mark and CRLF") << "\xEF\xBB\xBF" + QByteArray(good).replace("\n", "\r\n");
    QTest::newRow("comment after the section") << QByteArray(good).replace("[General]", "[General] ; saved by hand");
    // Keys that come before any section header count as keys of the general section.
    QTest::newRow("no section") << QByteArray(good).replace("[General]\n", "");
    // The newline in the pattern ties the match to the start of a line, so the comment lands on a
    // line of its own before the key.
    QTest::newRow("comments between the keys") << QByteArray(good).replace("\nLUMK4R_dir0", "\n; tilt\nLUMK4R_dir0");
}

void tst_ParameterFile::handEditedFilesAreRead()
{
    QFETCH(QByteArray, content);
    const QString path = caseFile(dir, "hand-edited");
    writeFile(path, content);
    ParameterFile::Values values = untouchedValues();
    const Problem problem = ParameterFile::read(path, values);
    QCOMPARE(problem.kind, Problem::None);
    GimbalParam block{};
    ParameterFile::storeInto(values, block);
    // The file supplies bytes 0 to 34 only, so the comparison stops there.
    QCOMPARE(bytesOf(block).left(35).toHex(), distinctBlock().left(35).toHex());
}

// The first bad key a file holds is the one reported, in the order the gimbal's users know.
void tst_ParameterFile::keysAreTheGimbalsInTheirOrder()
{
    const auto &keys = parameterTable();
    // Comes before the loop because a failed QCOMPARE leaves the function: a longer program table
    // would otherwise index past the end of kFileKeys.
    QCOMPARE(int(keys.size()), int(kFileKeys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        QCOMPARE(QLatin1String(keys[i].fileKey), QLatin1String(kFileKeys[i].name));
        // The order of the keys is not that of the bytes: the motor torques, bytes 32 to 34, stand
        // before LUMK4R_dir0 at byte 16.
        QCOMPARE(keys[i].byteIndex, kFileKeys[i].byte);
        QCOMPARE(keys[i].isSigned, kFileKeys[i].isSigned);
    }
}

// Rows where the file as a whole is refused, as NotIni or NoParameters, have no key, value or
// faults. In the other rows the kind, key and value are those of the first fault, and a missing
// key has an empty value.
void tst_ParameterFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Problem::Kind>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Every key at fault, in the file's order, with the values its byte holds.
    QTest::addColumn<QStringList>("faults");
    // iniText() writes the keys sorted by name, as QMap keeps them, so the lines are not in the
    // order of kFileKeys in which faults are expected.
    const QByteArray good = iniText(expectedContents(distinctBlock()));
    // Cuts out whole lines. The search finds the newline before the name, and the cut runs from
    // the next character through the line's own newline. With newlines at 9 and 35 it removes the
    // 26 bytes from 10 to 35. The names must be in the good text.
    const auto without = [&good](std::initializer_list<const char *> names) {
        QByteArray text = good;
        for (const char *name : names) {
            const qsizetype at = text.indexOf('\n' + QByteArray(name) + '=');
            text.remove(at + 1, text.indexOf('\n', at + 1) - at);
        }
        return text;
    };
    // Swaps one line's text and keeps its newline, hence one byte less than in the cut above. Only
    // the part of `line` up to the equals sign is searched for: "LUMK4R_dir0=" finds
    // "LUMK4R_dir0=-110", and `by` must be the full new line.
    const auto replaced = [&good](const char *line, const char *by) {
        QByteArray text = good;
        const QByteArray key = QByteArray(line).left(QByteArray(line).indexOf('=') + 1);
        const qsizetype at = text.indexOf('\n' + key);
        return text.replace(at + 1, text.indexOf('\n', at + 1) - at - 1, by);
    };

    // The length is given because the text contains zero bytes, at which a plain C string would
    // end: 11 bytes of header and 14 of text make 25. The literal is split after \x7f because the
    // E that follows would be read as another hexadecimal digit.
    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0LUMK4R_dir0=1\n", 25)
                            << Problem::NotIni << QString() << QString() << QStringList();
    QTest::newRow("JSON") << QByteArray("{\"LUMK4R_dir0\": 1}\n") << Problem::NotIni << QString() << QString()
                          << QStringList();
    QTest::newRow("prose") << QByteArray("My gimbal settings\nLUMK4R_dir0=1\n") << Problem::NotIni
                           << QString() << QString() << QStringList();
    QTest::newRow("open section") << QByteArray("[General\nLUMK4R_dir0=1\n") << Problem::NotIni << QString()
                                  << QString() << QStringList();
    // An empty file passes as INI text and is refused for having no parameters, not for its form.
    QTest::newRow("empty") << QByteArray() << Problem::NoParameters << QString() << QString() << QStringList();
    QTest::newRow("another program's") << QByteArray("[General]\nfoo=1\n[Window]\nwidth=3\n")
                                       << Problem::NoParameters << QString() << QString() << QStringList();
    // Known names under another section do not count, so this is a file without parameters and not
    // one with 33 keys missing.
    QTest::newRow("keys in a section") << QByteArray("[Gimbal]\nLUMK4R_dir0=1\nLUMK4R_index0=2\n")
                                       << Problem::NoParameters << QString() << QString() << QStringList();

    QTest::newRow("pan torque missing") << without({"LUMK4R_motor_torque_pan"}) << Problem::Missing
                                        << "LUMK4R_motor_torque_pan" << QString()
                                        << QStringList{"missing LUMK4R_motor_torque_pan"};
    // By name LUMK4R_index7 would come first, but faults follow kFileKeys, where
    // LUMK4R_roll_angle_max stands earlier.
    QTest::newRow("two missing, in the file's order")
        << without({"LUMK4R_index7", "LUMK4R_roll_angle_max"}) << Problem::Missing << "LUMK4R_roll_angle_max"
        << QString() << QStringList{"missing LUMK4R_roll_angle_max", "missing LUMK4R_index7"};
    QStringList allButTilt;
    for (const FileKey &k : kFileKeys) {
        if (QLatin1String(k.name) != QLatin1String("LUMK4R_dir0"))
            allButTilt << QString("missing ") + k.name;
    }
    // One known key in the general section is enough for a parameter file, so the other 34 are
    // reported as missing, starting with the first of kFileKeys.
    QTest::newRow("only the tilt direction") << QByteArray("LUMK4R_dir0=-1\n") << Problem::Missing
                                             << "LUMK4R_receiver_type" << QString() << allButTilt;

    QTest::newRow("signed 200") << replaced("LUMK4R_roll_angle_max=", "LUMK4R_roll_angle_max=200")
                                << Problem::OutOfRange << "LUMK4R_roll_angle_max" << "200"
                                << QStringList{"200 of LUMK4R_roll_angle_max outside -128 to 127"};
    // 128 here and -129 in the next row are the nearest values outside the signed range, as -1 and
    // 256 are for unsigned keys.
    QTest::newRow("signed 128") << replaced("LUMK4R_dir0=", "LUMK4R_dir0=128") << Problem::OutOfRange
                                << "LUMK4R_dir0" << "128" << QStringList{"128 of LUMK4R_dir0 outside -128 to 127"};
    QTest::newRow("signed -129") << replaced("LUMK4R_pitch_angle_min=", "LUMK4R_pitch_angle_min=-129")
                                 << Problem::OutOfRange << "LUMK4R_pitch_angle_min" << "-129"
                                 << QStringList{"-129 of LUMK4R_pitch_angle_min outside -128 to 127"};
    QTest::newRow("unsigned -1") << replaced("LUMK4R_motor_torque_roll=", "LUMK4R_motor_torque_roll=-1")
                                 << Problem::OutOfRange << "LUMK4R_motor_torque_roll" << "-1"
                                 << QStringList{"-1 of LUMK4R_motor_torque_roll outside 0 to 255"};
    QTest::newRow("unsigned 300") << replaced("LUMK4R_index1=", "LUMK4R_index1=300") << Problem::OutOfRange
                                  << "LUMK4R_index1" << "300" << QStringList{"300 of LUMK4R_index1 outside 0 to 255"};
    QTest::newRow("unsigned 256") << replaced("LUMK4R_receiver_type=", "LUMK4R_receiver_type=256")
                                  << Problem::OutOfRange << "LUMK4R_receiver_type" << "256"
                                  << QStringList{"256 of LUMK4R_receiver_type outside 0 to 255"};
    QTest::newRow("word") << replaced("LUMK4R_dir0=", "LUMK4R_dir0=reversed") << Problem::NotAnInteger
                          << "LUMK4R_dir0" << "reversed" << QStringList{"\"reversed\" of LUMK4R_dir0"};
    QTest::newRow("fraction") << replaced("LUMK4R_roll_max_rate=", "LUMK4R_roll_max_rate=1.5")
                              << Problem::NotAnInteger << "LUMK4R_roll_max_rate" << "1.5"
                              << QStringList{"\"1.5\" of LUMK4R_roll_max_rate"};
    // QSettings takes an unquoted comma as a list separator; the value reported must still be the
    // text 1,2.
    QTest::newRow("list") << replaced("LUMK4R_index0=", "LUMK4R_index0=1,2") << Problem::NotAnInteger
                          << "LUMK4R_index0" << "1,2" << QStringList{"\"1,2\" of LUMK4R_index0"};
    // A key without a value is present, so its fault is NotAnInteger with an empty text, not
    // Missing.
    QTest::newRow("empty value") << replaced("LUMK4R_index0=", "LUMK4R_index0=") << Problem::NotAnInteger
                                 << "LUMK4R_index0" << "" << QStringList{"\"\" of LUMK4R_index0"};
    QTest::newRow("hexadecimal") << replaced("LUMK4R_index0=", "LUMK4R_index0=0x10") << Problem::NotAnInteger
                                 << "LUMK4R_index0" << "0x10" << QStringList{"\"0x10\" of LUMK4R_index0"};
    // LUMK4R_index7 is the last key, so 34 good values precede the fault; refusedFiles() then
    // checks that none of them was stored.
    QTest::newRow("good keys, then a bad one") << replaced("LUMK4R_index7=", "LUMK4R_index7=-300")
                                               << Problem::OutOfRange << "LUMK4R_index7" << "-300"
                                               << QStringList{"-300 of LUMK4R_index7 outside 0 to 255"};
    QByteArray mixed = without({"LUMK4R_motor_torque_tilt"});
    // The searched texts follow from distinctBlock(): byte 13 is 143, written as -113, and byte 26
    // is 156. If that block changes, these must change with it, or nothing is replaced.
    mixed.replace("LUMK4R_roll_angle_zero=-113", "LUMK4R_roll_angle_zero=zero");
    mixed.replace("LUMK4R_index2=156", "LUMK4R_index2=999");
    // Faults of different kinds stay in the order of the keys and are not grouped by kind; the
    // first one supplies the key and value of the problem.
    QTest::newRow("three faults of three kinds")
        << mixed << Problem::NotAnInteger << "LUMK4R_roll_angle_zero" << "zero"
        << QStringList{"\"zero\" of LUMK4R_roll_angle_zero", "missing LUMK4R_motor_torque_tilt",
                       "999 of LUMK4R_index2 outside 0 to 255"};
}

void tst_ParameterFile::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(Problem::Kind, kind);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, faults);
    const QString path = caseFile(dir, "refused");
    writeFile(path, content);
    ParameterFile::Values values = untouchedValues();
    const Problem problem = ParameterFile::read(path, values);
    QCOMPARE(problem.kind, kind);
    QCOMPARE(problem.key, key);
    QCOMPARE(problem.value, value);
    // Each fault becomes one line of text, so a single comparison covers their number, order,
    // kind, key, value and, for range faults, the limits.
    QStringList seen;
    for (const ParameterFile::Fault &f : problem.faults) {
        switch (f.kind) {
        case ParameterFile::Fault::Missing:
            seen << "missing " + f.key;
            break;
        case ParameterFile::Fault::NotAnInteger:
            // Both texts go into one arg() call, so a percent sign in a value from the file is not
            // taken for a placeholder.
            seen << QString("\"%1\" of %2").arg(f.value, f.key);
            break;
        case ParameterFile::Fault::OutOfRange:
            seen << QString("%1 of %2 outside %3 to %4").arg(f.value, f.key).arg(f.lowest).arg(f.highest);
            break;
        }
    }
    QCOMPARE(seen, faults);
    // One fault refuses the whole file: not even the values of its good keys may reach the caller.
    QVERIFY(values == untouchedValues());
}

// Neither path depends on permissions, so the rows also hold for a user who may write anywhere: a
// folder cannot be opened as a file, and no path leads through a plain file.
void tst_ParameterFile::unwritableExport_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("cannotRead");
    const QString folder = dir.filePath("a-folder.conf");
    QDir().mkpath(folder);
    const QString plain = dir.filePath("plain-file");
    writeFile(plain, "x");
    QTest::newRow("a folder of that name") << folder << true;
    QTest::newRow("a file where a folder should be") << plain + "/setup.conf" << true;
}

void tst_ParameterFile::unwritableExport()
{
    QFETCH(QString, path);
    QFETCH(bool, cannotRead);
    const Problem problem = ParameterFile::write(path, ParameterFile::takeFrom(blockFrom(distinctBlock())));
    QCOMPARE(problem.kind, Problem::CannotWrite);
    QVERIFY2(!problem.reason.isEmpty(), "the user hears why");

    // Nor can such a path be imported from, and the reason comes with it.
    ParameterFile::Values values = untouchedValues();
    const Problem readProblem = ParameterFile::read(path, values);
    // Compares two truth values, so a row with false would demand a kind other than CannotRead.
    QCOMPARE(readProblem.kind == Problem::CannotRead, cannotRead);
    QVERIFY(!readProblem.reason.isEmpty());
    QVERIFY(values == untouchedValues());
}

// Runs the tests on a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(tst_ParameterFile)
#include "tst_parameterfile.moc"
