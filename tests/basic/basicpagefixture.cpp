// What the basic settings page's tests share (see basicpagefixture.h).

#include "basicpagefixture.h"

#include "gimbalstore.h"
#include "languagecode.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <mutex>

// The byte is copied while the mutex is held, so the result stays valid after the lock is
// released.
quint8 storedByte(int index)
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return gimbalParam[index];
}

void storeByte(int index, quint8 value)
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[index] = value;
}

bool isReceived(const QJsonObject &entry)
{
    return entry.value("dir") == "rx" && entry.value("proto") == "gimbal";
}

// toInt() yields 0 when the key is missing or not a number, so such an entry is not counted as an
// upload.
bool isUpload(const QJsonObject &entry)
{
    return isReceived(entry) && entry.value("request").toInt() == 1;
}

void BasicPageFixture::initTestCase()
{
    // The pages look for their help under the working directory.
    QVERIFY(QDir(workingDir.path()).mkpath("doc/en_US"));
    for (const char *name : {"setting", "receiver_type", "default_mode", "control_mode",
                             "max_rotation_speed", "init_angle", "angle_limit", "motor_torque",
                             "ch_tilt", "ch_pan", "ch_mode", "ch_mapping"}) {
        QFile document(workingDir.filePath(QString("doc/en_US/%1.html").arg(name)));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write("<html><body><h3>" + QByteArray(name) + "</h3></body></html>");
    }
    QVERIFY(QDir::setCurrent(workingDir.path()));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    link = std::make_unique<Commrt>();
    link->start();
    link->setPortName(sim.portPath());
    link->connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(link->isConnected(), "the link did not connect to the simulator", kGimbalTimeoutMs);
    // Being connected does not show that requests keep flowing, and the later waits count on that
    // traffic.
    QVERIFY2(linkHasCycled(), "the link did not go on sending requests");
}

void BasicPageFixture::init()
{
    page = std::make_unique<BasicSettingPage>(nullptr, link.get(), LanguageEnglish);
    page->show();
    QVERIFY2(QTest::qWaitForWindowExposed(page.get()), "the window was not shown");
}

void BasicPageFixture::cleanup()
{
    page.reset();
}

void BasicPageFixture::cleanupTestCase()
{
    // The link must have finished running before reset() destroys it, hence stop, wait, then
    // reset.
    link->stop();
    link->wait();
    link.reset();
}

int BasicPageFixture::uploads() const
{
    return sim.trace(isUpload).size();
}

bool BasicPageFixture::linkHasCycled(int requests) const
{
    // The target is the count at the time of the call plus the extra requests: with 10 received
    // and 4 asked for, it waits for 14.
    return sim.waitForTrace(isReceived, kGimbalTimeoutMs, sim.trace(isReceived).size() + requests);
}

void BasicPageFixture::refresh()
{
    // Has to come before the call that prints the message. Qt Test also fails the test if the
    // message never appears, so this checks that the refresh ran.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^basic updatePage:\\d+$"));
    page->updatePage();
}
