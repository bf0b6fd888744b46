// What the whole window's tests share (see mainwidgetfixture.h).

#include "mainwidgetfixture.h"

#include "portsource.h"
#include "portwatch.h"

#include <QApplication>
#include <QTest>
#include <QTranslator>

void MainWidgetFixture::init()
{
    folder = std::make_unique<TestProgramFolder>();
    QVERIFY(folder->isValid());
    answers = DialogAnswers();
}

void MainWidgetFixture::cleanup()
{
    window.reset();
    // The window installs its translator for the program's lifetime; each test starts afresh.
    qDeleteAll(qApp->findChildren<QTranslator *>());
    folder.reset();
}

void MainWidgetFixture::makeWindow(const QStringList &ports)
{
    window = std::make_unique<mainWidget>(folder->path(), [ports] { return ports; });
    showWindow();
}

void MainWidgetFixture::makeWatchedWindow(const QStringList &paths)
{
    window = std::make_unique<mainWidget>(folder->path(), PortSources::devicePaths(paths),
                                          std::make_unique<PortWatch>(paths, PortWatch::SystemPorts::Ignored));
    showWindow();
}

void MainWidgetFixture::showWindow()
{
    window->setDialogs(answers.dialogs());
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window.get()), "the window was not shown");
    // The system's ports are listed once the window has been drawn.
    QTRY_VERIFY2_WITH_TIMEOUT(window->portsListed(), "the window never listed the ports", 5000);
}
