// The simulator's line timing: when each byte pushed onto one direction of the line is through.

#include "linepacer.h"

#include <QTest>

namespace {

constexpr qint64 kByteNs115200 = 86805;  // ten bits at 115200 baud, in whole nanoseconds

QByteArray bytes(int count)
{
    return QByteArray(count, 'x');
}

}  // namespace

class TestLinePacer : public QObject
{
    Q_OBJECT

private slots:
    void bytesAreThroughOneByteTimeApart_data();
    void bytesAreThroughOneByteTimeApart();
    void answerStartsWhenItsCommandWasThrough();
    void answerNeverOvertakesBytesStillOnTheLine();
    void unpacedLineLetsEverythingThrough();
};

void TestLinePacer::bytesAreThroughOneByteTimeApart_data()
{
    QTest::addColumn<qint64>("atNs");
    QTest::addColumn<int>("due");

    QTest::newRow("at the push") << qint64(0) << 0;
    QTest::newRow("just before the first") << kByteNs115200 - 1 << 0;
    QTest::newRow("the first") << kByteNs115200 << 1;
    QTest::newRow("four and a half") << 4 * kByteNs115200 + kByteNs115200 / 2 << 4;
    QTest::newRow("the last") << 10 * kByteNs115200 << 10;
    QTest::newRow("long after") << 100 * kByteNs115200 << 10;
}

void TestLinePacer::bytesAreThroughOneByteTimeApart()
{
    QFETCH(qint64, atNs);
    QFETCH(int, due);
    sim::LinePacer pacer;
    const qint64 pushedNs = 1'000'000;
    pacer.push(bytes(10), pushedNs);
    QCOMPARE(pacer.lastDueNs(), pushedNs + 10 * kByteNs115200);
    QCOMPARE(pacer.takeDue(pushedNs + atNs).size(), due);
    QCOMPARE(pacer.lineFreeNs(), pushedNs + due * kByteNs115200);
}

void TestLinePacer::answerStartsWhenItsCommandWasThrough()
{
    // A reply made 300 us after its command's last byte came in still leaves as if it had been
    // made at once: its last byte is through eleven byte times after the command's.
    sim::LinePacer pacer;
    const qint64 commandThroughNs = 5'000'000;
    const qint64 madeNs = commandThroughNs + 300'000;
    pacer.push(bytes(11), commandThroughNs);
    QCOMPARE(pacer.lastDueNs(), commandThroughNs + 11 * kByteNs115200);
    QCOMPARE(pacer.takeDue(madeNs).size(), 3);
    QCOMPARE(pacer.takeDue(commandThroughNs + 11 * kByteNs115200).size(), 8);
    QVERIFY(pacer.isEmpty());
}

void TestLinePacer::answerNeverOvertakesBytesStillOnTheLine()
{
    sim::LinePacer pacer;
    pacer.push(bytes(10), 0);
    QCOMPARE(pacer.takeDue(2 * kByteNs115200).size(), 2);
    // Pushed with a start long before the line is free: it queues behind the eight still there.
    pacer.push(bytes(5), kByteNs115200);
    QCOMPARE(pacer.lastDueNs(), 15 * kByteNs115200);
    // Once the line has gone quiet, a start in the past counts from that start, not from when
    // the line last carried a byte.
    QCOMPARE(pacer.takeDue(20 * kByteNs115200).size(), 13);
    pacer.push(bytes(1), 18 * kByteNs115200);
    QCOMPARE(pacer.lastDueNs(), 19 * kByteNs115200);
    pacer.push(bytes(1), 0);
    QCOMPARE(pacer.lastDueNs(), 20 * kByteNs115200);
}

void TestLinePacer::unpacedLineLetsEverythingThrough()
{
    sim::LinePacer pacer;
    pacer.setBaud(0);
    pacer.push(bytes(64), 7);
    QCOMPARE(pacer.takeDue(7).size(), 64);
    QCOMPARE(pacer.lineFreeNs(), qint64(7));
    QVERIFY(pacer.isEmpty());
}

QTEST_APPLESS_MAIN(TestLinePacer)
#include "tst_linepacer.moc"
