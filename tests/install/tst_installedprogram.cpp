// The program's code as installed: this test is installed into bin/ of a temporary prefix
// beside lumk4r and started from another working directory, as a user starts the program from
// the desktop menu. It sees the help documents, the software version, the translations and
// the settings file where an installed program finds them.

#include "basicsettingpage.h"
#include "commrt.h"
#include "filelocator.h"
#include "languagecode.h"
#include "lumk4rversion.h"
#include "systemsettings.h"
#include "toolsettingpage.h"
#include "updatesettingpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

// Runs the program's own classes from the installed bin/ folder and compares the paths they use
// with dataFolder. initTestCase runs once before the other tests and fills dataFolder; if it
// fails, Qt Test skips them all.
class tst_InstalledProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helpPanesShowInstalledDocuments_data();
    void helpPanesShowInstalledDocuments();
    void softwareVersionFromInstalledPackageList();
    void translationsLoadFromDataFolder();
    void settingsLiveInUserConfiguration();

private:
    QString dataFolder;
};

void tst_InstalledProgram::initTestCase()
{
    // Both names become part of the AppConfigLocation path, so they are set before any test asks
    // for the settings folder.
    QCoreApplication::setOrganizationName("VELKO");
    QCoreApplication::setApplicationName("LUM K-4R");
    // cleanPath folds the "..", so /p/bin/../share/lumk4r becomes /p/share/lumk4r. The tests below
    // compare paths as text and would fail on the unfolded form.
    dataFolder = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/lumk4r");
    QVERIFY2(QFileInfo(dataFolder).isDir(), qPrintable("no data folder at " + dataFolder));
    QVERIFY2(FileLocator().runsInstalled(), "the program does not see its installed prefix");
    // Started elsewhere: nothing of the program's in the working directory.
    QVERIFY2(!QFileInfo::exists("doc") && !QFileInfo::exists("Packages.xml"),
             qPrintable("the working directory holds the program's files: " + QDir::currentPath()));
}

void tst_InstalledProgram::helpPanesShowInstalledDocuments_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("English") << 0 << "doc/en_US";
    QTest::newRow("Chinese") << 1 << "doc/zh_CN";
}

void tst_InstalledProgram::helpPanesShowInstalledDocuments()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    // Declared before the pages, which are given its address: locals are destroyed in reverse
    // order, so the link outlives them.
    Commrt link;
    BasicSettingPage basic(nullptr, &link, quint8(language));
    ToolSettingPage tools(nullptr, &link, quint8(language));
    updatesettingpage upgrade(nullptr, &link, quint8(language));
    const struct {
        QWidget *page;
        const char *pane;
        const char *document;
    } panes[] = {
        {&basic, "webView", "setting.html"},
        {&tools, "webView", "tools.html"},
        {&upgrade, "webViewUpgrade", "info.html"},
    };
    for (const auto &pane : panes) {
        // The pane is looked up by its object name, so renaming the widget makes this null and the
        // check below ends the test before it is used.
        const auto *view = pane.page->findChild<QTextBrowser *>(pane.pane);
        QVERIFY(view);
        QCOMPARE(view->source(), QUrl::fromLocalFile(dataFolder + "/" + folder + "/" + pane.document));
        // The right address alone does not show that the document was loaded, so the pane must
        // also hold text other than white space.
        QVERIFY2(!view->document()->toPlainText().trimmed().isEmpty(),
                 qPrintable(QString("the pane shows nothing for ") + pane.document));
    }
}

void tst_InstalledProgram::softwareVersionFromInstalledPackageList()
{
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageEnglish);
    page.updatePage();
    // The version is wrapped in a QString because QCOMPARE wants the same type on both sides.
    QCOMPARE(page.findChild<QLabel *>("labelSoftwareVersion")->text(), QString(LUMK4R_VERSION));
}

void tst_InstalledProgram::translationsLoadFromDataFolder()
{
    for (const char *file : {"language/LUMK4R_en.qm", "language/LUMK4R_zh.qm"}) {
        const QString path = FileLocator().besideProgram(file);
        QCOMPARE(path, dataFolder + "/" + file);
        QTranslator translator;
        // A matching path does not prove that the file was installed; load also fails on a file
        // that is missing or is no translation.
        QVERIFY2(translator.load(path), qPrintable("cannot load " + path));
    }
}

void tst_InstalledProgram::settingsLiveInUserConfiguration()
{
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // This check must stay ahead of setPort, which writes the file. Without a configuration folder
    // set for the test, the run would change the settings of whoever starts it.
    QVERIFY2(!configHome.isEmpty() && userFolder.startsWith(configHome),
             "the test runs with a configuration folder of its own");
    const SystemSettings settings;
    settings.setPort("ttyUSB0");
    QCOMPARE(settings.filePath(), QDir(userFolder).filePath("sys.ini"));
    QVERIFY(QFileInfo::exists(settings.filePath()));
    QVERIFY2(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/sys.ini"),
             "sys.ini was written into the installed program's folder");
    // A new object is asked, so the port has to come from what was stored and not from a member of
    // the object that set it.
    QCOMPARE(SystemSettings().port(), QString("ttyUSB0"));
}

QTEST_MAIN(tst_InstalledProgram)
#include "tst_installedprogram.moc"
