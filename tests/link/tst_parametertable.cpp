// The parameter table against the block as the gimbal's users and the basic settings page know
// it: every key on its byte with its sign, and every control with the range it allows.

#include "parametertable.h"

#ifdef LUMK4R_HAVE_GIMBAL_SIM
#include "gimbalsim.h"
#endif

#include <QTest>

#include <cstring>

// Holds the parameter table to a second, hand-written account of it. One test counts the rows with
// controls, another looks each control up by name, and the rest walk the whole table for ranges,
// texts and defaults. Where the simulator is built in, the defaults are also compared with the
// block it starts with. Failures name the row by its file key.
class ParameterTableTest : public QObject
{
    Q_OBJECT

private slots:
    void twentyTwoRowsHaveControls();
    void controlsEditTheirBytesWithinTheirRanges_data();
    void controlsEditTheirBytesWithinTheirRanges();
    void freshGimbalValuesLieInTheirRanges();
    void everyRowSaysWhatItDoes();
    void freshGimbalValuesAreTheSimulatedGimbals();
};

// The keys' order and bytes are the parameter file test's to check, against its own copy.
void ParameterTableTest::twentyTwoRowsHaveControls()
{
    const auto &table = parameterTable();
    int rowsWithControls = 0;
    for (const ParameterRow &row : table)
        rowsWithControls += row.control != nullptr;
    QCOMPARE(rowsWithControls, 22);
}

void ParameterTableTest::controlsEditTheirBytesWithinTheirRanges_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("receiver type") << QByteArray("comboBoxReceiverType") << 0 << 0 << 1;
    QTest::newRow("default mode") << QByteArray("comboBoxDefaultMode") << 1 << 0 << 1;
    QTest::newRow("tilt control mode") << QByteArray("comboBoxPitchArMode") << 3 << 0 << 1;
    // A maximum of 200 fits only an unsigned byte, since a signed one ends at 127.
    QTest::newRow("roll rate") << QByteArray("spinBoxRollMaxRate") << 4 << 0 << 200;
    QTest::newRow("tilt rate") << QByteArray("spinBoxPitchMaxRate") << 5 << 0 << 200;
    QTest::newRow("pan rate") << QByteArray("spinBoxHeadingMaxRate") << 6 << 0 << 200;
    QTest::newRow("tilt upper limit") << QByteArray("spinBoxPitchAngleMax") << 9 << -90 << 125;
    QTest::newRow("tilt lower limit") << QByteArray("spinBoxPitchAngleMin") << 10 << -90 << 125;
    // Negative limits need a signed byte: -125 is stored as 131.
    QTest::newRow("pan upper limit") << QByteArray("spinBoxPanAngleMax") << 11 << -125 << 125;
    QTest::newRow("pan lower limit") << QByteArray("spinBoxPanAngleMin") << 12 << -125 << 125;
    QTest::newRow("roll start angle") << QByteArray("spinBoxRollAngleZero") << 13 << -35 << 40;
    QTest::newRow("tilt start angle") << QByteArray("spinBoxPitchAngleZero") << 14 << -90 << 125;
    QTest::newRow("pan start angle") << QByteArray("spinBoxHeadingAngleZero") << 15 << -125 << 125;
    // The lower end is -1, stored as 255, so this byte must be signed too, although its control is
    // a check box.
    QTest::newRow("tilt reversed") << QByteArray("checkBoxTiltRev") << 16 << -1 << 1;
    QTest::newRow("mode reversed") << QByteArray("checkBoxModeRev") << 17 << -1 << 1;
    QTest::newRow("pan reversed") << QByteArray("checkBoxPanRev") << 18 << -1 << 1;
    QTest::newRow("tilt channel") << QByteArray("comboBoxTiltChannel") << 24 << 0 << 18;
    QTest::newRow("mode channel") << QByteArray("comboBoxModeChannel") << 25 << 0 << 18;
    QTest::newRow("pan channel") << QByteArray("comboBoxPanChannel") << 26 << 0 << 18;
    QTest::newRow("roll torque") << QByteArray("spinBoxMotorTorqueRoll") << 32 << 0 << 200;
    QTest::newRow("tilt torque") << QByteArray("spinBoxMotorTorqueTilt") << 33 << 0 << 200;
    QTest::newRow("pan torque") << QByteArray("spinBoxMotorTorquePan") << 34 << 0 << 200;
}

void ParameterTableTest::controlsEditTheirBytesWithinTheirRanges()
{
    QFETCH(QByteArray, control);
    QFETCH(int, byte);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    const ParameterRow *param = parameterForControl(control.constData());
    // A name without a row gives a null pointer, and QVERIFY2 leaves the function before it is
    // used.
    QVERIFY2(param, "no row names this control");
    QCOMPARE(param->byteIndex, byte);
    QCOMPARE(param->minimum, minimum);
    QCOMPARE(param->maximum, maximum);
}

// Checks each row against itself: the default must lie within the range, and the range within what
// its byte can hold. A row from 0 to 200 marked as signed would fail, because 200 is above 127.
void ParameterTableTest::freshGimbalValuesLieInTheirRanges()
{
    for (const ParameterRow &param : parameterTable()) {
        QVERIFY2(param.minimum <= param.defaultValue && param.defaultValue <= param.maximum, param.fileKey);
        const int lowest = param.isSigned ? -128 : 0;
        const int highest = param.isSigned ? 127 : 255;
        QVERIFY2(lowest <= param.minimum && param.maximum <= highest, param.fileKey);
    }
}

void ParameterTableTest::everyRowSaysWhatItDoes()
{
    for (const ParameterRow &param : parameterTable()) {
        // The null check comes before strlen, and the minimum length keeps the index of the last
        // character below valid.
        QVERIFY2(param.meaning && std::strlen(param.meaning) > 10, param.fileKey);
        QVERIFY2(param.meaning[std::strlen(param.meaning) - 1] == '.', param.fileKey);
        // The two negations turn the pointers into truth values, so a row must have both a control
        // and a help document, or neither.
        QVERIFY2(!param.control == !param.helpDocument, param.fileKey);
    }
}

// The simulated gimbal leaves the factory as the controller does; its block is written down from
// the gimbal's side, apart from the table.
void ParameterTableTest::freshGimbalValuesAreTheSimulatedGimbals()
{
#ifdef LUMK4R_HAVE_GIMBAL_SIM
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QByteArray block = sim.parameterBlock();
    // The size is settled before the loop indexes the block by each row's byte.
    QCOMPARE(block.size(), 47);
    for (const ParameterRow &param : parameterTable()) {
        const quint8 byte = quint8(block[param.byteIndex]);
        // The same byte reads differently by sign: 255 is -1 in a signed row and 255 in an
        // unsigned one.
        const int value = param.isSigned ? int(qint8(byte)) : int(byte);
        QVERIFY2(value == param.defaultValue,
                 qPrintable(QStringLiteral("%1: the simulated gimbal holds %2, the table says %3")
                                .arg(param.fileKey).arg(value).arg(param.defaultValue)));
    }
#else
    // The test is then reported as skipped rather than passed, so the defaults do not seem to have
    // been compared.
    QSKIP("no simulated gimbal on this platform");
#endif
}

// Unlike QTEST_APPLESS_MAIN, this creates a QCoreApplication, which Qt classes that work through
// the event loop need.
QTEST_GUILESS_MAIN(ParameterTableTest)
#include "tst_parametertable.moc"
