// The firmware version as every front end writes it, two decimals of the gimbal's tenths, and
// read back from the names it is written into.

#include "firmwareversion.h"

#include <QTest>

// Takes a version held as tenths in one byte through its two-decimal text and back, then checks
// that near misses of that text are refused. Each test runs once per row of the data method that
// bears its name plus _data, and QFETCH picks the row's values up by column name. The first test
// compares both directions on the same row, so writing and reading cannot drift apart.
class TestFirmwareVersion : public QObject
{
    Q_OBJECT

private slots:
    void versionIsWrittenWithTwoDecimals_data();
    void versionIsWrittenWithTwoDecimals();
    void onlyWhatIsWrittenIsReadBack_data();
    void onlyWhatIsWrittenIsReadBack();
};

void TestFirmwareVersion::versionIsWrittenWithTwoDecimals_data()
{
    QTest::addColumn<int>("timesTen");
    QTest::addColumn<QString>("text");
    QTest::newRow("none read yet") << 0 << "0.00";
    QTest::newRow("a tenth") << 1 << "0.10";
    QTest::newRow("the simulator's") << 12 << "1.20";
    QTest::newRow("a whole version") << 20 << "2.00";
    QTest::newRow("two digits") << 123 << "12.30";
    // The largest value a quint8 holds.
    QTest::newRow("highest") << 255 << "25.50";
}

void TestFirmwareVersion::versionIsWrittenWithTwoDecimals()
{
    QFETCH(int, timesTen);
    QFETCH(QString, text);
    QCOMPARE(FirmwareVersion::text(quint8(timesTen)), text);
    QCOMPARE(FirmwareVersion::fromText(text), std::optional<quint8>(quint8(timesTen)));
}

void TestFirmwareVersion::onlyWhatIsWrittenIsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one decimal") << "1.3";
    QTest::newRow("hundredths") << "1.35";
    // This would be 260 tenths; cut down to a byte it would pass for 4, the version 0.40.
    QTest::newRow("beyond the byte") << "26.00";
    QTest::newRow("three digits") << "100.00";
    QTest::newRow("no whole part") << ".30";
    QTest::newRow("a space after") << "1.30 ";
    QTest::newRow("comma") << "1,30";
    QTest::newRow("empty") << "";
}

void TestFirmwareVersion::onlyWhatIsWrittenIsReadBack()
{
    QFETCH(QString, text);
    QCOMPARE(FirmwareVersion::fromText(text), std::optional<quint8>());
}

QTEST_APPLESS_MAIN(TestFirmwareVersion)
#include "tst_firmwareversion.moc"
