/*
 * Runs the tools page against a simulated gimbal: initTestCase() builds the links and pages,
 * starts the simulator and waits until the live link polls telemetry. A load on the live page
 * marks the trace's length in loadedAt; init() clears that mark before each test, and cleanup()
 * waits for the requests that follow it. press() puts the test's answers in the user's place for a
 * single click.
 */
#include "toolpagefixture.h"

#include "backupstore.h"
#include "gimbalstore.h"
#include "importpreviewdialog.h"
#include "languagecode.h"
#include "linkframe.h"

#include <QDialog>
#include <QFile>

#include <mutex>

QByteArray storedBlock()
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    return QByteArray(reinterpret_cast<const char *>(gimbalParam.bytes()), GimbalParam::kSize);
}

void setStoredBlock(const QByteArray &bytes)
{
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    for (int i = 0; i < GimbalParam::kSize; ++i)
        gimbalParam[i] = quint8(bytes[i]);
}

bool isGimbalRx(const QJsonObject &e)
{
    return e.value("dir").toString() == "rx" && e.value("proto").toString() == "gimbal";
}

QList<int> requestRuns(const QList<QJsonObject> &trace, qsizetype from)
{
    QList<int> runs;
    // Code 33 is skipped only while the list is empty. Later it counts like the others, so a 33 at
    // the end shows that the link is polling again.
    for (qsizetype i = from; i < trace.size(); ++i) {
        if (!isGimbalRx(trace[i]))
            continue;
        const int code = trace[i].value("request").toInt();
        if (runs.isEmpty() && code == 33)
            continue;
        if (runs.isEmpty() || runs.last() != code)
            runs.append(code);
    }
    return runs;
}

void ToolPageFixture::initTestCase()
{
    QVERIFY(files.isValid());
    QVERIFY(programFolder.isValid());
    // Backups go to a folder of this run, never to the user's own.
    QVERIFY(dataHome.isValid());
    // Set before the links and pages are made, so that a data folder looked up by them is already
    // this one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    idleLink = std::make_unique<Commrt>();
    liveLink = std::make_unique<Commrt>();
    idlePage = std::make_unique<ToolSettingPage>(nullptr, idleLink.get(), LanguageEnglish);
    liveContent = std::make_unique<contentWidget>(nullptr, liveLink.get(), 0, programFolder.path());
    liveContent->showPage(contentWidget::kToolsPage);
    livePage = liveContent->findChild<ToolSettingPage *>();
    QVERIFY(livePage);
    connect(livePage, &ToolSettingPage::configurationLoaded, this, [this] { loadedAt = sim.trace().size(); });

    QVERIFY2(sim.start({"--calib-ms", "50"}), qPrintable(sim.errorString()));
    liveLink->setPortName(sim.portPath());
    liveLink->start();
    liveLink->connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(liveLink->isConnected(), "the link did not connect to the simulator", kGimbalTimeoutMs);
    // Past the parameter read: the link polls telemetry.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return isGimbalRx(e) && e.value("request").toInt() == 33; },
                              kGimbalTimeoutMs, 2), "the link did not go on to poll telemetry");
}

void ToolPageFixture::cleanupTestCase()
{
    // The pages were given plain pointers to the links, so they go first. livePage is a child of
    // liveContent and must not be used after this.
    liveContent.reset();
    idlePage.reset();
    liveLink->stop();
    liveLink.reset();
    idleLink.reset();
}

void ToolPageFixture::init()
{
    QVERIFY(liveLink->isConnected());
    livePage->setBackupFolder(BackupStore::defaultFolder());
    loadedAt = -1;
}

void ToolPageFixture::cleanup()
{
    // A block a test imported goes on to the gimbal; the next test, which watches what the link
    // sends, starts once both parts have gone and the link polls telemetry again.
    if (loadedAt < 0)
        return;
    const auto written = [this] {
        const QList<int> runs = requestRuns(sim.trace(), loadedAt);
        // The upload is over when the second part has been sent and telemetry is the latest
        // request. An empty list fails the first check, so constLast() is not called on it.
        return runs.contains(WriteParams2) && runs.constLast() == ReadTelemetry;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(written(), "the imported block did not reach the gimbal", kGimbalTimeoutMs);
}

void ToolPageFixture::press(ToolSettingPage *page, const char *name, const DialogAnswers &answers)
{
    if (!answers->dialog) {
        // The default accepts the import preview alone and rejects other dialogs, so an unexpected
        // question cannot change anything by being agreed to.
        answers->dialog = [](QDialog &dialog) {
            return qobject_cast<ImportPreviewDialog *>(&dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    page->setDialogs(answers.dialogs());
    button(page, name)->click();
    // Whatever the page asks after this test is not answered by it.
    page->setDialogs(DialogAnswers().dialogs());
}
