#pragma once

// What the tools page's tests share: the simulated gimbal, the page in the window's container on
// a link connected to it and a page of its own on a link that never connects, the folders of the
// run, a press of the page's buttons with the user's answers at its dialogs, and the store and
// the trace as the tests read them. Each test class derives from it and adds its test functions.

#include "commrt.h"
#include "contentwidget.h"
#include "dialoganswers.h"
#include "gimbalsim.h"
#include "toolsettingpage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

constexpr int kGimbalTimeoutMs = 5000;
// Requests the link sends after a refused action, to see that none of them carries it out.
constexpr int kRequestsToWatch = 3;

QByteArray storedBlock();
void setStoredBlock(const QByteArray &bytes);

bool isGimbalRx(const QJsonObject &e);

// The request codes sent from a point in the trace on, repeats folded and the telemetry
// requests before the first other one left out: 33, 1, 1, 2, 33 gives 1, 2, 33; telemetry
// polling alone gives nothing.
QList<int> requestRuns(const QList<QJsonObject> &trace, qsizetype from);

class ToolPageFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

protected:
    QPushButton *button(ToolSettingPage *page, const char *name) const
    {
        return page->findChild<QPushButton *>(name);
    }
    // Runs a button of the page while `answers` stands in for the user at its dialogs. Unless
    // the test answers the page's own dialogs itself, the user applies what the preview shows.
    void press(ToolSettingPage *page, const char *name, const DialogAnswers &answers);
    QString casePath(const char *stem) const
    {
        return files.filePath(QString("%1-%2").arg(stem, QTest::currentDataTag()));
    }

    GimbalSim sim;
    // Each link clears the store when it is made, so both are made before the gimbal connects.
    std::unique_ptr<Commrt> idleLink;
    std::unique_ptr<Commrt> liveLink;
    // The container on the connected link, which uploads what the page loads.
    std::unique_ptr<contentWidget> liveContent;
    ToolSettingPage *livePage = nullptr;
    // A page of its own on a link that never connects.
    std::unique_ptr<ToolSettingPage> idlePage;
    QTemporaryDir files;
    // The user's data folder for this run, with the backups in it.
    QTemporaryDir dataHome;
    // The container's program folder, where its sys.ini lies.
    QTemporaryDir programFolder;
    // Where the trace stood when the page last loaded a file, -1 when it has not in this test.
    qsizetype loadedAt = -1;
};
