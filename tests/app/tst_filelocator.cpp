// Where the program finds its files: in the build folder, in an installed prefix and when it
// is started from another working directory; and where "sys.ini" is kept in each layout.

#include "filelocator.h"
#include "systemsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Builds a throwaway folder tree for each data row, asks a FileLocator for a path or a layout and
// compares the answer with the one the row expects. The rows name everything relative to the
// tree's root, so they hold wherever the temporary folder lies. The files are one-byte dummies,
// because the rows depend on which paths exist and not on their content. The settings test borrows
// the layout test's rows and then writes a real "sys.ini" to see in which folder it lands.
class tst_FileLocator : public QObject
{
    Q_OBJECT

private slots:
    void findsFiles_data();
    void findsFiles();
    void installedPrefixIsRecognised_data();
    void installedPrefixIsRecognised();
    void settingsFollowTheLayout_data();
    void settingsFollowTheLayout();
};

namespace {

// Creates each file (a path ending in "/" is a folder) under the root.
bool makeTree(const QString &root, const QStringList &paths)
{
    for (const QString &path : paths) {
        const QString full = QDir(root).filePath(path);
        if (path.endsWith('/')) {
            if (!QDir().mkpath(full))
                return false;
            continue;
        }
        // Opening a QFile does not create folders, so the parent comes first: "build/bin/lumk4r"
        // needs "build/bin". mkpath also succeeds for a folder that is already there, so files may
        // share a parent.
        if (!QDir().mkpath(QFileInfo(full).path()))
            return false;
        QFile file(full);
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            return false;
    }
    return true;
}

// The files of the build folder's bin/ and of an installed prefix, relative to a root.
const QStringList kBuildFolder = {
    "build/bin/lumk4r", "build/bin/language/LUMK4R_zh.qm", "build/bin/Manual/LUM-K-4R-en.pdf",
    "build/bin/doc/en_US/setting.html", "build/bin/Packages.xml", "build/bin/Updater",
};
// Holds Voxline but no Updater, the reverse of the build folder. The "missing updater" row depends
// on that gap, so adding the file here would turn it into a plain lookup.
const QStringList kInstalledPrefix = {
    "usr/bin/lumk4r", "usr/share/lumk4r/language/LUMK4R_zh.qm", "usr/share/lumk4r/Manual/LUM-K-4R-en.pdf",
    "usr/share/lumk4r/doc/en_US/setting.html", "usr/share/lumk4r/Packages.xml", "usr/share/lumk4r/Voxline",
};

} // namespace

void tst_FileLocator::findsFiles_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<bool>("besideProgram");  // else looked for in the working directory
    QTest::addColumn<QString>("file");
    // Filled in for missing files too: the locator must then still name the path where the file
    // was expected.
    QTest::addColumn<QString>("found");

    const QStringList elsewhere = {"elsewhere/"};
    QTest::newRow("build folder: translation beside the program")
        << kBuildFolder + elsewhere << "build/bin" << "elsewhere" << true << "language/LUMK4R_zh.qm"
        << "build/bin/language/LUMK4R_zh.qm";
    // Program folder and working folder are the same here, so both places to look give one path.
    QTest::newRow("build folder: started in it, help documents in the working directory")
        << kBuildFolder << "build/bin" << "build/bin" << false << "doc/en_US" << "build/bin/doc/en_US";
    QTest::newRow("build folder: started elsewhere, help documents beside the program")
        << kBuildFolder + elsewhere << "build/bin" << "elsewhere" << false << "doc/en_US"
        << "build/bin/doc/en_US";
    QTest::newRow("build folder: started elsewhere, package list beside the program")
        << kBuildFolder + elsewhere << "build/bin" << "elsewhere" << false << "Packages.xml"
        << "build/bin/Packages.xml";
    QTest::newRow("build folder: missing manual is named beside the program")
        << kBuildFolder << "build/bin" << "elsewhere" << true << "Manual/LUM K-4R-cn.pdf"
        << "build/bin/Manual/LUM K-4R-cn.pdf";
    // The counterpart of the missing manual: with no copy anywhere, a working directory lookup
    // falls back to the working folder, not to the program's.
    QTest::newRow("build folder: missing package list is named in the working directory")
        << QStringList{"build/bin/lumk4r", "elsewhere/"} << "build/bin" << "elsewhere" << false
        << "Packages.xml" << "elsewhere/Packages.xml";

    QTest::newRow("installed: translation in the data folder")
        << kInstalledPrefix + elsewhere << "usr/bin" << "elsewhere" << true << "language/LUMK4R_zh.qm"
        << "usr/share/lumk4r/language/LUMK4R_zh.qm";
    QTest::newRow("installed: manual in the data folder")
        << kInstalledPrefix << "usr/bin" << "elsewhere" << true << "Manual/LUM-K-4R-en.pdf"
        << "usr/share/lumk4r/Manual/LUM-K-4R-en.pdf";
    QTest::newRow("installed: feedback program in the data folder")
        << kInstalledPrefix << "usr/bin" << "elsewhere" << true << "Voxline" << "usr/share/lumk4r/Voxline";
    // An empty name resolves to the root itself, which holds just "usr", so the lookup has to move
    // on to the data folder.
    QTest::newRow("installed: started from a folder without documents, help documents in the data folder")
        << kInstalledPrefix << "usr/bin" << "" << false << "doc/en_US" << "usr/share/lumk4r/doc/en_US";
    QTest::newRow("installed: package list in the data folder")
        << kInstalledPrefix + elsewhere << "usr/bin" << "elsewhere" << false << "Packages.xml"
        << "usr/share/lumk4r/Packages.xml";
    QTest::newRow("installed: missing updater is named in the data folder")
        << kInstalledPrefix << "usr/bin" << "elsewhere" << true << "Updater" << "usr/share/lumk4r/Updater";

    // Both candidates exist, so this row tests the order. An empty folder is enough for the first
    // one to win.
    QTest::newRow("working directory's help documents come first")
        << kInstalledPrefix + QStringList{"work/doc/en_US/"} << "usr/bin" << "work" << false << "doc/en_US"
        << "work/doc/en_US";
    QTest::newRow("working directory's package list comes first")
        << kInstalledPrefix + QStringList{"work/Packages.xml"} << "usr/bin" << "work" << false
        << "Packages.xml" << "work/Packages.xml";
    QTest::newRow("beside the program comes before the data folder")
        << kInstalledPrefix + QStringList{"usr/bin/language/LUMK4R_zh.qm"} << "usr/bin" << "elsewhere"
        << true << "language/LUMK4R_zh.qm" << "usr/bin/language/LUMK4R_zh.qm";
    // The wanted file exists only in the working folder, yet the expected answer is the path
    // beside the program, where there is none.
    QTest::newRow("files beside the program are never taken from the working directory")
        << kBuildFolder + QStringList{"work/Manual/LUM K-4R-cn.pdf"} << "build/bin" << "work" << true
        << "Manual/LUM K-4R-cn.pdf" << "build/bin/Manual/LUM K-4R-cn.pdf";
}

void tst_FileLocator::findsFiles()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, programFolder);
    QFETCH(QString, workingFolder);
    QFETCH(bool, besideProgram);
    QFETCH(QString, file);
    QFETCH(QString, found);

    QTemporaryDir root;
    QVERIFY2(makeTree(root.path(), tree), "the folder tree could not be made");
    const QDir rootDir(root.path());
    // The working folder is handed over as an argument, so the test never has to change the
    // directory of its own process.
    const FileLocator locator(rootDir.filePath(programFolder), rootDir.filePath(workingFolder));
    const QString path = besideProgram ? locator.besideProgram(file) : locator.inWorkingFolder(file);
    // Only the expected side is cleaned. The locator has to return a tidy path itself:
    // "usr/bin/../share/lumk4r/Voxline" would not match "usr/share/lumk4r/Voxline".
    QCOMPARE(path, QDir::cleanPath(rootDir.filePath(found)));
}

void tst_FileLocator::installedPrefixIsRecognised_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("installed");
    QTest::newRow("build folder") << kBuildFolder << "build/bin" << false;
    // From "k4r" the data folder would be "share/lumk4r" under the root, which this tree lacks, so
    // the program does not count as installed.
    QTest::newRow("unpacked folder") << QStringList{"k4r/lumk4r", "k4r/language/"} << "k4r" << false;
    QTest::newRow("installed prefix") << kInstalledPrefix << "usr/bin" << true;
    // The prefix need not be "usr": "home/.local/bin" leads to "home/.local/share/lumk4r", and
    // that folder counts even when empty.
    QTest::newRow("prefix of the user's own") << QStringList{"home/.local/bin/lumk4r", "home/.local/share/lumk4r/"}
                                              << "home/.local/bin" << true;
}

void tst_FileLocator::installedPrefixIsRecognised()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, programFolder);
    QFETCH(bool, installed);
    QTemporaryDir root;
    QVERIFY2(makeTree(root.path(), tree), "the folder tree could not be made");
    const FileLocator locator(QDir(root.path()).filePath(programFolder), root.path());
    QCOMPARE(locator.runsInstalled(), installed);
    // Checked for the layouts that are not installed as well: "build/bin" must give
    // "build/share/lumk4r" although no such folder exists.
    QCOMPARE(locator.dataFolder(), QDir::cleanPath(QDir(root.path()).filePath(programFolder + "/../share/lumk4r")));
}

void tst_FileLocator::settingsFollowTheLayout_data()
{
    installedPrefixIsRecognised_data();
}

void tst_FileLocator::settingsFollowTheLayout()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, programFolder);
    QFETCH(bool, installed);
    QTemporaryDir root;
    QVERIFY2(makeTree(root.path(), tree), "the folder tree could not be made");
    const QString program = QDir(root.path()).filePath(programFolder);
    // makeTree does not create this folder, so in the installed rows saving has to cope with
    // missing parent folders.
    const QString user = QDir(root.path()).filePath("config/VELKO/LUM K-4R");

    // Every folder here can be written; an installed program still keeps its settings apart.
    const bool beside = SystemSettings::keptBesideProgram(program);
    QCOMPARE(beside, !installed);
    const SystemSettings settings(program, user, beside);
    // The file is looked for while the settings object is still alive, so the value must reach the
    // disk without waiting for its destructor.
    settings.setPort("ttyUSB3");
    const QString expected = QDir(installed ? user : program).filePath("sys.ini");
    QCOMPARE(settings.filePath(), expected);
    QVERIFY2(QFile::exists(expected), "sys.ini was not written where it belongs");
    // For an installed program this rules out a second copy beside it. In the other rows it is the
    // same file as the expected one.
    QCOMPARE(QFile::exists(QDir(program).filePath("sys.ini")), !installed);
    QCOMPARE(settings.port(), QString("ttyUSB3"));
}

// Nothing here needs a widget or a display, so a plain core application is enough.
QTEST_GUILESS_MAIN(tst_FileLocator)
#include "tst_filelocator.moc"
