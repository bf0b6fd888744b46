// The whole window while adapters come and go: device paths (links to simulated gimbals'
// pseudo-terminals, as LUMK4R_PORTS names them) made and removed while the window shows, with
// nothing connected, with a connection, and with the connected gimbal gone and back.

#include "gimbalsim.h"
#include "mainwidgetfixture.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kGimbalTimeoutMs = 5000;
// A plug or an unplug shows in the list well within this; the benchmark measures how soon.
constexpr int kListTimeoutMs = 5000;

bool isGimbalRequest(const QJsonObject &e)
{
    return e.value("dir").toString() == "rx" && e.value("proto").toString() == "gimbal";
}

// A link to the simulator's pseudo-terminal, as a /dev/serial/by-id name leads to an adapter.
bool plug(const GimbalSim &sim, const QString &path)
{
    return QFile::link(QFileInfo(sim.portPath()).canonicalFilePath(), path);
}

} // namespace

class tst_MainWidgetHotplug : public MainWidgetFixture
{
    Q_OBJECT

private slots:
    void plugAndUnplugWhileDisconnected_data();
    void plugAndUnplugWhileDisconnected();
    void plugAndUnplugWhileConnectedKeepTheSelection();
    void connectedGimbalGoneGoesThroughTheLossAndComesBack();
    void savedLinkToAListedDeviceSelectsIt();

private:
    QStringList entries() const
    {
        QStringList names;
        for (int i = 0; i < portSelector()->count(); ++i)
            names.append(portSelector()->itemData(i).toString());
        return names;
    }
    QString selected() const { return portSelector()->currentData().toString(); }
    void clickConnect() { QTest::mouseClick(button("connectButton"), Qt::LeftButton); }

    QTemporaryDir dir;
};

void tst_MainWidgetHotplug::plugAndUnplugWhileDisconnected_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("notice");
    QTest::newRow("English") << "0" << "New adapter: %1";
    QTest::newRow("Chinese") << "1" << QString::fromUtf8("新适配器：%1");
}

void tst_MainWidgetHotplug::plugAndUnplugWhileDisconnected()
{
    QFETCH(QString, language);
    QFETCH(QString, notice);
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    const QString a = dir.filePath("gimbal-a");
    const QString b = dir.filePath("gimbal-b");
    QFile::remove(a);
    QFile::remove(b);
    QVERIFY(plug(first, a));
    writeSysIni("System/lang", language);
    makeWatchedWindow({a, b});
    QCOMPARE(entries(), QStringList{a});
    QCOMPARE(selected(), a);

    QVERIFY(plug(second, b));
    QTRY_VERIFY2_WITH_TIMEOUT(entries() == (QStringList{a, b}), "the plugged port did not appear in the list",
                              kListTimeoutMs);
    QCOMPARE(selected(), b);
    QCOMPARE(statusText(), notice.arg(b));

    QVERIFY(QFile::remove(b));
    QTRY_VERIFY2_WITH_TIMEOUT(entries() == QStringList{a}, "the removed port stayed in the list", kListTimeoutMs);
    QCOMPARE(selected(), a);

    // The link was told each selection: Connect reaches the gimbal that is still there.
    clickConnect();
    QVERIFY2(first.waitForTrace(isGimbalRequest, kGimbalTimeoutMs), "Connect did not reach the remaining gimbal");
    QVERIFY2(second.trace(isGimbalRequest).isEmpty(), "Connect reached the gimbal whose path was removed");
}

void tst_MainWidgetHotplug::plugAndUnplugWhileConnectedKeepTheSelection()
{
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    const QString a = dir.filePath("connected");
    const QString b = dir.filePath("plugged");
    QFile::remove(a);
    QFile::remove(b);
    QVERIFY(plug(first, a));
    makeWatchedWindow({a, b});
    clickConnect();
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);

    QVERIFY(plug(second, b));
    QTRY_VERIFY2_WITH_TIMEOUT(entries() == (QStringList{a, b}), "the plugged port did not appear in the list",
                              kListTimeoutMs);
    QCOMPARE(selected(), a);
    QCOMPARE(statusText(), QString("Connected"));

    // The connected path removed while its device stays open: still selected, still talking.
    QVERIFY(QFile::remove(a));
    QTRY_VERIFY2_WITH_TIMEOUT(entries() == (QStringList{b, a}), "the list did not follow the removed path",
                              kListTimeoutMs);
    QCOMPARE(selected(), a);
    const qsizetype before = first.trace(isGimbalRequest).size();
    QVERIFY2(first.waitForTrace(isGimbalRequest, kGimbalTimeoutMs, int(before) + 5),
             "the link stopped talking to the connected gimbal");
    QCOMPARE(statusText(), QString("Connected"));
    QVERIFY2(second.trace(isGimbalRequest).isEmpty(), "the plugged gimbal was talked to");

    // Disconnected, the removed path leaves the list.
    clickConnect();
    QCOMPARE(entries(), QStringList{b});
    QCOMPARE(selected(), b);
}

void tst_MainWidgetHotplug::connectedGimbalGoneGoesThroughTheLossAndComesBack()
{
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QString a = dir.filePath("unplugged");
    QFile::remove(a);
    QVERIFY(plug(sim, a));
    makeWatchedWindow({a});
    clickConnect();
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);

    // The adapter pulled: its device and its name go. The link waits for it on the same name.
    sim.stop();
    QFile::remove(a);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString::fromUtf8("Waiting for the gimbal on %1…").arg(a),
                              kGimbalTimeoutMs);
    QCOMPARE(window->findChild<QLabel *>("stateLabel")->text(), QString());
    QCOMPARE(selected(), a);
    QCOMPARE(button("connectButton")->text(), QString("Disconnect"));

    // Plugged in again: the link opens the same name again by itself.
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QVERIFY(plug(sim, a));
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
    QCOMPARE(entries(), QStringList{a});
    QCOMPARE(selected(), a);
}

void tst_MainWidgetHotplug::savedLinkToAListedDeviceSelectsIt()
{
    // An older version listed a /dev/serial/by-id name beside the adapter's own and saved it.
    GimbalSim first;
    GimbalSim second;
    QVERIFY2(first.start(), qPrintable(first.errorString()));
    QVERIFY2(second.start(), qPrintable(second.errorString()));
    const QString a = dir.filePath("gimbal-a");
    const QString b = dir.filePath("gimbal-b");
    const QString byId = dir.filePath("usb-VELKO_LUM_K-4R-if00-port0");
    for (const QString &path : {a, b, byId})
        QFile::remove(path);
    QVERIFY(plug(first, a));
    QVERIFY(plug(second, b));
    QVERIFY(QFile::link(b, byId));
    writeSysIni("System/Port", byId);
    makeWatchedWindow({a, b, byId});
    QCOMPARE(entries(), (QStringList{a, b}));
    QCOMPARE(selected(), b);
    clickConnect();
    QVERIFY2(second.waitForTrace(isGimbalRequest, kGimbalTimeoutMs), "Connect did not reach the saved port's gimbal");
    window.reset();
    QCOMPARE(QSettings(sysIniPath(), QSettings::IniFormat).value("System/Port").toString(), b);
}

QTEST_MAIN(tst_MainWidgetHotplug)
#include "tst_mainwidget_hotplug.moc"
