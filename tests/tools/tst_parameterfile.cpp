// The parameter file without the page: the keys and texts an export writes, the ".conf" rule,
// and what an import accepts, what it refuses and what it leaves alone.

#include "filekeys.h"
#include "parameterfile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Problem = ParameterFile::Problem;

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

QByteArray randomBytes(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(GimbalParam::kSize, 0);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// The settings class keeps files it has read and looks again only when their time or size
// changes, so each case writes a file of its own.
QString caseFile(const QTemporaryDir &dir, const char *stem)
{
    return dir.filePath(QString("%1-%2.conf").arg(stem, QTest::currentDataTag()));
}

// Values as an import leaves them when it refuses the file.
ParameterFile::Values untouchedValues()
{
    ParameterFile::Values values;
    values.fill(0xA5);
    return values;
}

} // namespace

Q_DECLARE_METATYPE(ParameterFile::Problem::Kind)

class tst_ParameterFile : public QObject
{
    Q_OBJECT

private slots:
    void exportWritesEveryByteUnderItsKeyInTheGeneralSection();
    void exportFileName_data();
    void exportFileName();
    void roundTripRestoresTheFileBytesAndLeavesTheRest_data();
    void roundTripRestoresTheFileBytesAndLeavesTheRest();
    void missingKeyGivesZero();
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
    QTemporaryDir dir;
};

void tst_ParameterFile::exportWritesEveryByteUnderItsKeyInTheGeneralSection()
{
    const QString path = dir.filePath("every-byte.conf");
    const QByteArray block = distinctBlock();
    const Problem problem = ParameterFile::write(path, ParameterFile::takeFrom(blockFrom(block)));
    QVERIFY(problem.isNone());
    QCOMPARE(fileContents(path), expectedContents(block));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine().trimmed(), QByteArray("[General]"));
    // 255 in the tilt direction is a reversed channel, -1 in the file.
    QCOMPARE(fileContents(path).value("LUMK4R_dir0"), QString::number(qint8(block[16])));
}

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

void tst_ParameterFile::roundTripRestoresTheFileBytesAndLeavesTheRest()
{
    QFETCH(quint32, seed);
    const QByteArray exported = randomBytes(seed);
    const QString path = dir.filePath(QString("round-trip-%1.conf").arg(seed));
    QVERIFY(ParameterFile::write(path, ParameterFile::takeFrom(blockFrom(exported))).isNone());

    const QByteArray before = randomBytes(seed + 1000);
    GimbalParam block = blockFrom(before);
    ParameterFile::Values values = untouchedValues();
    QVERIFY(ParameterFile::read(path, values).isNone());
    ParameterFile::storeInto(values, block);

    // Bytes 0 to 34 come from the file; 35 to 46 are in no file and stay.
    QCOMPARE(bytesOf(block), exported.left(35) + before.mid(35));
}

void tst_ParameterFile::missingKeyGivesZero()
{
    QMap<QString, QString> keys = expectedContents(distinctBlock());
    keys.remove("LUMK4R_motor_torque_pan");
    const QString path = dir.filePath("no-pan-torque.conf");
    writeFile(path, iniText(keys));

    GimbalParam block = blockFrom(QByteArray(GimbalParam::kSize, char(7)));
    ParameterFile::Values values = untouchedValues();
    QVERIFY(ParameterFile::read(path, values).isNone());
    ParameterFile::storeInto(values, block);
    QByteArray expected = distinctBlock().left(35) + QByteArray(12, char(7));
    expected[34] = 0;
    QCOMPARE(bytesOf(block), expected);
}

void tst_ParameterFile::acceptedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("byte");
    QTest::newRow("-128") << QByteArray("LUMK4R_dir0=-128") << 128;
    QTest::newRow("-1") << QByteArray("LUMK4R_dir0=-1") << 255;
    QTest::newRow("0") << QByteArray("LUMK4R_dir0=0") << 0;
    QTest::newRow("127") << QByteArray("LUMK4R_dir0=127") << 127;
    QTest::newRow("200") << QByteArray("LUMK4R_dir0=200") << 200;
    QTest::newRow("255") << QByteArray("LUMK4R_dir0=255") << 255;
    QTest::newRow("spaces around") << QByteArray("LUMK4R_dir0 =  42  ") << 42;
    QTest::newRow("quoted") << QByteArray("LUMK4R_dir0=\"-1\"") << 255;
}

void tst_ParameterFile::acceptedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(int, byte);
    const QString path = caseFile(dir, "one-key");
    writeFile(path, "; a hand-made file\n[General]\n" + line + "\n");
    ParameterFile::Values values = untouchedValues();
    QVERIFY(ParameterFile::read(path, values).isNone());
    GimbalParam block = blockFrom(QByteArray(GimbalParam::kSize, char(9)));
    ParameterFile::storeInto(values, block);
    QCOMPARE(int(block.dir[0]) & 0xFF, byte);
    // The other 34 keys are missing: 0. The block's own bytes stay.
    QByteArray others = bytesOf(block).left(35);
    others.remove(16, 1);
    QCOMPARE(others, QByteArray(34, char(0)));
    QCOMPARE(bytesOf(block).mid(35), QByteArray(12, char(9)));
}

void tst_ParameterFile::handEditedFilesAreRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("byte order mark and CRLF")
        << QByteArray("\xEF\xBB\xBF[General]\r\nLUMK4R_dir0=-1\r\nLUMK4R_index0=3\r\n");
    QTest::newRow("comment after the section") << QByteArray("[General] ; saved by hand\nLUMK4R_dir0=-1\nLUMK4R_index0=3\n");
    QTest::newRow("no section") << QByteArray("LUMK4R_dir0=-1\nLUMK4R_index0=3\n");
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
    QCOMPARE(int(block[16]), 255);
    QCOMPARE(int(block[24]), 3);
}

// The first bad key a file holds is the one reported, in the order the gimbal's users know.
void tst_ParameterFile::keysAreTheGimbalsInTheirOrder()
{
    const auto &keys = parameterTable();
    QCOMPARE(int(keys.size()), int(kFileKeys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        QCOMPARE(QLatin1String(keys[i].fileKey), QLatin1String(kFileKeys[i].name));
        QCOMPARE(keys[i].byteIndex, kFileKeys[i].byte);
        QCOMPARE(keys[i].isSigned, kFileKeys[i].isSigned);
    }
}

void tst_ParameterFile::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Problem::Kind>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QByteArray good = iniText(expectedContents(distinctBlock()));

    QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0LUMK4R_dir0=1\n", 25)
                            << Problem::NotIni << QString() << QString();
    QTest::newRow("JSON") << QByteArray("{\"LUMK4R_dir0\": 1}\n") << Problem::NotIni << QString() << QString();
    QTest::newRow("prose") << QByteArray("My gimbal settings\nLUMK4R_dir0=1\n") << Problem::NotIni
                           << QString() << QString();
    QTest::newRow("open section") << QByteArray("[General\nLUMK4R_dir0=1\n") << Problem::NotIni << QString()
                                  << QString();
    QTest::newRow("empty") << QByteArray() << Problem::NoParameters << QString() << QString();
    QTest::newRow("another program's") << QByteArray("[General]\nfoo=1\n[Window]\nwidth=3\n")
                                       << Problem::NoParameters << QString() << QString();
    QTest::newRow("keys in a section") << QByteArray("[Gimbal]\nLUMK4R_dir0=1\nLUMK4R_index0=2\n")
                                       << Problem::NoParameters << QString() << QString();
    QTest::newRow("300") << QByteArray(good).replace("LUMK4R_index1=155", "LUMK4R_index1=300")
                         << Problem::OutOfRange << "LUMK4R_index1" << "300";
    QTest::newRow("256") << QByteArray("LUMK4R_receiver_type=256\n") << Problem::OutOfRange
                         << "LUMK4R_receiver_type" << "256";
    QTest::newRow("-129") << QByteArray("LUMK4R_pitch_angle_min=-129\n") << Problem::OutOfRange
                          << "LUMK4R_pitch_angle_min" << "-129";
    QTest::newRow("word") << QByteArray("LUMK4R_dir0=reversed\n") << Problem::NotAnInteger << "LUMK4R_dir0"
                          << "reversed";
    QTest::newRow("fraction") << QByteArray("LUMK4R_roll_max_rate=1.5\n") << Problem::NotAnInteger
                              << "LUMK4R_roll_max_rate" << "1.5";
    QTest::newRow("list") << QByteArray("LUMK4R_index0=1,2\n") << Problem::NotAnInteger << "LUMK4R_index0"
                          << "1,2";
    QTest::newRow("empty value") << QByteArray("LUMK4R_index0=\n") << Problem::NotAnInteger << "LUMK4R_index0"
                                 << "";
    QTest::newRow("hexadecimal") << QByteArray("LUMK4R_index0=0x10\n") << Problem::NotAnInteger
                                 << "LUMK4R_index0" << "0x10";
    QTest::newRow("good keys, then a bad one")
        << QByteArray(good).replace("LUMK4R_index7=161", "LUMK4R_index7=-300") << Problem::OutOfRange
        << "LUMK4R_index7" << "-300";
}

void tst_ParameterFile::refusedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(Problem::Kind, kind);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString path = caseFile(dir, "refused");
    writeFile(path, content);
    ParameterFile::Values values = untouchedValues();
    const Problem problem = ParameterFile::read(path, values);
    QCOMPARE(problem.kind, kind);
    QCOMPARE(problem.key, key);
    QCOMPARE(problem.value, value);
    QVERIFY(values == untouchedValues());
}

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
    QCOMPARE(readProblem.kind == Problem::CannotRead, cannotRead);
    QVERIFY(!readProblem.reason.isEmpty());
    QVERIFY(values == untouchedValues());
}

QTEST_GUILESS_MAIN(tst_ParameterFile)
#include "tst_parameterfile.moc"
