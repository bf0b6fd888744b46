// The title bar's Help button opens the manual of the interface language with the desktop's
// viewer: the built PDF, beside the program in Manual/. The desktop is stood in for by an
// xdg-open of the test's own on Linux and by a URL handler elsewhere, so no viewer starts.

#include "mainwidget.h"
#include "systemsettings.h"
#include "testprogramfolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <memory>

class UrlCatcher : public QObject
{
    Q_OBJECT

public slots:
    void openUrl(const QUrl &url) { emit opened(url); }

signals:
    void opened(const QUrl &url);
};

class tst_ManualButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void helpOpensTheManual_data();
    void helpOpensTheManual();

private:
    QString manualFolder() const { return folder.filePath(QStringLiteral("Manual")); }
    // The program's folder of this test's own, where the manuals and "sys.ini" go.
    TestProgramFolder folder;
    UrlCatcher catcher;
    // Holds the xdg-open that stands for the desktop's, first on the path.
    QTemporaryDir bin;
    QString asked() const { return bin.filePath(QStringLiteral("asked")); }
};

void tst_ManualButton::initTestCase()
{
    // The manuals as they were built, beside the program as beside the real one.
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(manualFolder()));
    for (const char *built : {LUMK4R_MANUAL_EN, LUMK4R_MANUAL_ZH}) {
        const QString target = manualFolder() + QLatin1Char('/') + QFileInfo(QString::fromUtf8(built)).fileName();
        QFile::remove(target);
        QVERIFY2(QFile::copy(QString::fromUtf8(built), target), built);
    }
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "openUrl");
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(asked()).toUtf8());
    opener.close();
    QVERIFY(opener.setPermissions(opener.permissions() | QFile::ExeOwner));
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
#endif
}

void tst_ManualButton::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void tst_ManualButton::helpOpensTheManual_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("built");
    QTest::newRow("English") << 0 << QString::fromUtf8(LUMK4R_MANUAL_EN);
    QTest::newRow("Chinese") << 1 << QString::fromUtf8(LUMK4R_MANUAL_ZH);
}

void tst_ManualButton::helpOpensTheManual()
{
    QFETCH(int, language);
    QFETCH(QString, built);
    SystemSettings(folder.path()).setLanguage(quint8(language));
    // No port is listed: the test needs none.
    auto window = std::make_unique<mainWidget>(folder.path(), [] { return QStringList(); });
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window.get()), "the window was not shown");

    QSignalSpy opened(&catcher, &UrlCatcher::opened);
    QFile::remove(asked());
    QTest::mouseClick(window->findChild<QWidget *>(QStringLiteral("helpButton")), Qt::LeftButton);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(asked()), "Help asked the desktop to open nothing", 5000);
    QFile openerAsked(asked());
    QVERIFY(openerAsked.open(QIODevice::ReadOnly));
    const QUrl url = QUrl::fromLocalFile(QString::fromUtf8(openerAsked.readAll()));
    QCOMPARE(opened.count(), 0);
#else
    QTRY_VERIFY2_WITH_TIMEOUT(opened.count() == 1, "Help asked the desktop to open nothing", 5000);
    const QUrl url = opened.constFirst().constFirst().toUrl();
#endif
    QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
    QCOMPARE(QFileInfo(url.toLocalFile()).canonicalFilePath(),
             QFileInfo(manualFolder() + QLatin1Char('/') + QFileInfo(built).fileName()).canonicalFilePath());
    // The very manual that was built, not some other file under that name.
    QFile shown(url.toLocalFile());
    QFile made(built);
    QVERIFY(shown.open(QIODevice::ReadOnly) && made.open(QIODevice::ReadOnly));
    QVERIFY(shown.readAll() == made.readAll());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("statusLabel"))->text(), QString());

    window.reset();
    qDeleteAll(qApp->findChildren<QTranslator *>());
}

QTEST_MAIN(tst_ManualButton)
#include "tst_manualbutton.moc"
