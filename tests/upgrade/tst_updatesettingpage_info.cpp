// The upgrade page: the gimbal's type and firmware version, and dashes until a gimbal answers; the
// installed software's version from the package list beside the program; the help pane's document
// in each language; the updater beside the program, started from the program's folder, and without
// it the system's package manager and the software centre's page of the program.

#include "clickedlabel.h"
#include "commrt.h"
#include "gimbalsim.h"
#include "languagecode.h"
#include "lumk4rversion.h"
#include "updatesettingpage.h"
#include "upgradepagefixture.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

namespace {

#ifdef Q_OS_UNIX
// A stand-in updater that leaves a note of where it ran.
bool writeUpdater(const QString &folder, const QString &note)
{
    // The name has no extension and is the same one that missingUpdaterPointsToThePackageManager
    // checks to be absent, so both must change together.
    const QString path = QDir(folder).filePath("Updater");
    // The script writes its own working directory to the note, which shows both that it ran and
    // where. The single quotes keep a note path with spaces in one piece.
    const QByteArray script = "#!/bin/sh\npwd > '" + note.toLocal8Bit() + "'\n";
    // setPermissions replaces the whole permission set, so read and write are listed beside
    // execute. Without the execute right the script could not be started as a program.
    return writeFile(path, script)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

} // namespace

// Qt Test runs a slot once for each row of the slot that has the same name plus _data, so the two
// names of a pair have to stay in step.
class tst_UpdateSettingPageInfo : public UpgradePageFixture
{
    Q_OBJECT

private slots:
    void gimbalTypeAndFirmwareVersion_data();
    void gimbalTypeAndFirmwareVersion();
    void dashesBeforeAGimbalAnswers();
    void softwareVersionFromPackageList_data();
    void softwareVersionFromPackageList();
    void builtPackageListNamesThisVersion();
    void helpPaneShowsInfoDocument_data();
    void helpPaneShowsInfoDocument();
    void updaterStartsFromTheProgramFolder();
    void missingUpdaterPointsToThePackageManager_data();
    void missingUpdaterPointsToThePackageManager();
};

void tst_UpdateSettingPageInfo::gimbalTypeAndFirmwareVersion_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("version");
    // The version byte counts tenths and is shown with two decimals: 123 becomes 12.30, and 12 in
    // the next row becomes 1.20.
    QTest::newRow("version byte 123") << QStringList{"--firmware-version", "123"} << "LUM K-4R" << "12.30";
    QTest::newRow("version byte 12") << QStringList{"--firmware-version", "12"} << "LUM K-4R" << "1.20";
    // A product code the page has no name for leaves the type as dashes, while the version is
    // still shown. The byte 7 also covers a value below ten, which needs the leading zero of 0.70.
    QTest::newRow("another product") << QStringList{"--product-code", "28", "--firmware-version", "7"}
                                     << kDeviceDashes << "0.70";
}

void tst_UpdateSettingPageInfo::gimbalTypeAndFirmwareVersion()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QString, device);
    QFETCH(QString, version);
    GimbalSim sim;
    connectToSimulator(sim, simArguments);
    // A failed check inside the helper returns only from the helper, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pageLabel("labelDeviceId"), device);
    QCOMPARE(pageLabel("label_11"), version);
}

void tst_UpdateSettingPageInfo::dashesBeforeAGimbalAnswers()
{
    GimbalSim sim;
    QVERIFY2(sim.start({"--silent"}), qPrintable(sim.errorString()));
    makeWindow({sim.portPath()}, sim.portPath());
    showUpgradePage();
    QCOMPARE(pageLabel("labelDeviceId"), kDeviceDashes);
    QCOMPARE(pageLabel("label_11"), kVersionDashes);
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    // Waiting until the simulator has received something makes the last comparison meaningful: by
    // then the gimbal has been asked and has stayed silent, so the dashes are not merely those of
    // a page that never tried.
    QVERIFY2(sim.waitForTrace([](const QJsonObject &e) { return e.value("dir") == "rx"; }, kGimbalTimeoutMs),
             "the gimbal got no request");
    showUpgradePage();
    QCOMPARE(pageLabel("labelDeviceId"), kDeviceDashes);
}

void tst_UpdateSettingPageInfo::softwareVersionFromPackageList_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("version");

    // Empty contents tell the test to write no file at all, so this row covers a missing list, not
    // an empty one.
    QTest::newRow("no file") << QByteArray() << kVersionDashes;
    // The last version in the document wins: 1.0 is read first and 1.1 replaces it.
    QTest::newRow("two packages") << QByteArray("<Packages><Package><Name>LUM K-4R</Name><Version>1.0</Version>"
                                                "</Package><Package><Version>1.1</Version></Package></Packages>")
                                  << "1.1";
    // Within one package the later version wins too, and a following package without a version
    // does not clear it, so 2.1 stays.
    QTest::newRow("two versions in one package")
        << QByteArray("<Packages><Package><Version>2.0</Version><Version>2.1</Version></Package>"
                      "<Package><Name>manual</Name></Package></Packages>")
        << "2.1";
    QTest::newRow("text kept as it is") << QByteArray("<Packages><Package><Version> 3.0 beta</Version>"
                                                      "</Package></Packages>")
                                        << " 3.0 beta";
    QTest::newRow("another root") << QByteArray("<Updates><Package><Version>1.1</Version></Package></Updates>")
                                  << kVersionDashes;
    // The text ends before Package and Packages are closed. The 1.1 read up to that point must not
    // be shown, since the list as a whole is broken.
    QTest::newRow("not XML") << QByteArray("<Packages><Package><Version>1.1</Version>") << kVersionDashes;
    // A version counts only inside a Package: neither 1.1 directly under the root nor 1.2 under
    // another element may appear.
    QTest::newRow("version outside a package")
        << QByteArray("<Packages><Version>1.1</Version><Other><Version>1.2</Version></Other></Packages>")
        << kVersionDashes;
}

void tst_UpdateSettingPageInfo::softwareVersionFromPackageList()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, version);
    QTemporaryDir dir;
    if (!contents.isEmpty())
        QVERIFY(writeFile(dir.filePath("Packages.xml"), contents));
    // The page finds its list through the working directory, which the whole process shares. It is
    // put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests in the temporary folder.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Declared before the page that gets its address, the link is destroyed after it.
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageEnglish);
    page.updatePage();
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(page.findChild<QLabel *>("labelSoftwareVersion")->text(), version);
}

// Ties the package list in the program folder to the version compiled into the test: raising one
// without the other fails here.
void tst_UpdateSettingPageInfo::builtPackageListNamesThisVersion()
{
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(LUMK4R_PROGRAM_FOLDER));
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageEnglish);
    page.updatePage();
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(page.findChild<QLabel *>("labelSoftwareVersion")->text(), QString(LUMK4R_VERSION));
}

void tst_UpdateSettingPageInfo::helpPaneShowsInfoDocument_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("English") << 0 << "/doc/en_US/info.html";
    QTest::newRow("Chinese") << 1 << "/doc/zh_CN/info.html";
}

void tst_UpdateSettingPageInfo::helpPaneShowsInfoDocument()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(LUMK4R_PROGRAM_FOLDER));
    Commrt link;
    // No updatePage follows, so the constructor alone has to load the document, and it does so
    // while the program folder is still the working directory.
    updatesettingpage page(nullptr, &link, quint8(language));
    QVERIFY(QDir::setCurrent(before));
    const auto *pane = page.findChild<QTextBrowser *>("webViewUpgrade");
    QCOMPARE(pane->source(), QUrl::fromLocalFile(QString(LUMK4R_PROGRAM_FOLDER) + folder));
    // The right address alone would not prove that the file was found and read.
    QVERIFY(!pane->document()->isEmpty());
}

void tst_UpdateSettingPageInfo::updaterStartsFromTheProgramFolder()
{
#ifndef Q_OS_UNIX
    QSKIP("the stand-in updater is a shell script");
#else
    QTemporaryDir notes;
    QTemporaryDir elsewhere;
    const QString programFolder = folder->path();
    QVERIFY(writeUpdater(programFolder, notes.filePath("beside-program")));
    QVERIFY(writeUpdater(elsewhere.path(), notes.filePath("working-directory")));
    const QString before = QDir::currentPath();
    // With a different updater in the working directory, a lookup relative to it would start the
    // wrong script and leave the other note.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    makeWindow({});
    showUpgradePage();
    QTest::mouseClick(page()->findChild<ClickedLabel *>("labelSoftwareUpdateOnline"), Qt::LeftButton);
    QVERIFY(QDir::setCurrent(before));

    // The updater is a process of its own, so its note appears some time after the click.
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(notes.filePath("beside-program")),
                              "the updater beside the program did not run", kGimbalTimeoutMs);
    QFile note(notes.filePath("beside-program"));
    QVERIFY(note.open(QIODevice::ReadOnly));
    // Both paths are made canonical because the temporary folder may be reached through a symbolic
    // link, which pwd can print resolved. Trimming removes the line end that pwd adds.
    QCOMPARE(QDir(QString::fromLocal8Bit(note.readAll().trimmed())).canonicalPath(),
             QDir(programFolder).canonicalPath());
    QVERIFY(!QFile::exists(notes.filePath("working-directory")));
#endif
}

void tst_UpdateSettingPageInfo::missingUpdaterPointsToThePackageManager_data()
{
    QTest::addColumn<bool>("centreInstalled");
    QTest::addColumn<bool>("centreOpens");
    QTest::addColumn<QStringList>("lines");

    const QString packages = QStringLiteral("Updates of LUM K-4R come with the system's package manager.");
    const QString noCentre = QStringLiteral("No software centre is installed: update the package lumk4r with the "
                                            "system's package manager, for example with \"sudo apt update && sudo "
                                            "apt upgrade\".");
    QTest::newRow("a software centre") << true << true
                                       << QStringList{packages, "The software centre opens at the page of LUM K-4R: "
                                                                "update it there."};
    QTest::newRow("no software centre") << false << false << QStringList{packages, noCentre};
    // A centre that fails to open gives the same lines as none, so the user still learns the
    // command to type.
    QTest::newRow("a software centre that does not open") << true << false << QStringList{packages, noCentre};
}

void tst_UpdateSettingPageInfo::missingUpdaterPointsToThePackageManager()
{
#ifdef Q_OS_WIN
    QSKIP("without its updater the program on Windows has no package manager to point to");
#else
    QFETCH(bool, centreInstalled);
    QFETCH(bool, centreOpens);
    QFETCH(QStringList, lines);
    // With an updater present the click would start it and never reach the package manager's
    // message.
    QVERIFY(!QFile::exists(folder->filePath("Updater")));
    makeWindow({});
    showUpgradePage();
    QList<QUrl> opened;
    // Both questions to the system are replaced before the click, so no real software centre
    // opens. The second function keeps a reference to the local list and may run only while this
    // test does.
    page()->setSoftwareCentre({[centreInstalled] { return centreInstalled; },
                               [&opened, centreOpens](const QUrl &url) {
                                   opened.append(url);
                                   return centreOpens;
                               }});
    // The hint belongs in the message box alone; the status line must read the same after the
    // click.
    const QString status = statusText();
    QTest::mouseClick(page()->findChild<ClickedLabel *>("labelSoftwareUpdateOnline"), Qt::LeftButton);

    QCOMPARE(messageLines(messageBox()).texts, lines);
    QCOMPARE(statusText(), status);
    // Without a centre the opener must not even be called. The row whose centre fails to open goes
    // on, since the address was still tried.
    if (!centreInstalled) {
        QCOMPARE(opened, QList<QUrl>());
        return;
    }
    // The centre's page of the program, by the id its metainfo file gives it.
    QFile metainfo(QStringLiteral(LUMK4R_METAINFO));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("<id>([^<]+)</id>")).match(QString::fromUtf8(metainfo.readAll()));
    QVERIFY(id.hasMatch());
    // Comparing the whole list also proves that the page was asked for exactly once.
    QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("appstream://") + id.captured(1))});
#endif
}

QTEST_MAIN(tst_UpdateSettingPageInfo)
#include "tst_updatesettingpage_info.moc"
