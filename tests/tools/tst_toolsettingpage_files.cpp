// The tools page's parameter files as the user meets them: the file dialogs it opens and where,
// the files it writes, where the status bar says they went and the question before it replaces one, and what an import puts into the
// store and sends to the simulated gimbal.

#include "filekeys.h"
#include "gimbalstore.h"
#include "toolpagefixture.h"
#include "toolsettingpage.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The bytes of the block that reach the gimbal's controller: 19 to 23 and 27 to 31, the spare
// directions and channels, do not travel and are set to 0 here.
QByteArray travelled(QByteArray block)
{
    // The block is passed by value, so the caller's bytes stay as they are. It must hold at least
    // 32 bytes, as index 31 is written.
    for (int i : {19, 20, 21, 22, 23, 27, 28, 29, 30, 31})
        block[i] = 0;
    return block;
}

} // namespace

// The tests share the fixture's store and pages, so nearly all of them put a block of their own
// into the store first and do not rely on what an earlier test left there.
class tst_ToolSettingPageFiles : public ToolPageFixture
{
    Q_OBJECT

private slots:
    void exportWritesTheKeysUnderConfName_data();
    void exportWritesTheKeysUnderConfName();
    void reversedDirectionIsWrittenAsMinusOneAndReadBack();
    void roundTripOfRandomBlocks_data();
    void roundTripOfRandomBlocks();
    void fileDialogsOpenWhereTheLastFileWasChosen();
    void exportAsksBeforeReplacingTheBackup_data();
    void exportAsksBeforeReplacingTheBackup();
    void importTakesTheFileAsNamed();
    void importIsUploadedOnceToTheGimbal();
};

void tst_ToolSettingPageFiles::exportWritesTheKeysUnderConfName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("setup") << "setup" << "setup.conf";
    QTest::newRow("setup.conf") << "setup.conf" << "setup.conf";
    // The check for the extension ignores case, so no second ".conf" is added here.
    QTest::newRow(".CONF kept") << "setup.CONF" << "setup.CONF";
    // Any other extension is kept as part of the name: "setup.txt" becomes "setup.txt.conf".
    QTest::newRow(".txt extended") << "setup.txt" << "setup.txt.conf";
}

void tst_ToolSettingPageFiles::exportWritesTheKeysUnderConfName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir folder;
    QByteArray block = distinctBlock();
    // Byte 16 is the one written as LUMK4R_dir0, which is checked on its own below.
    block[16] = 1;  // a normal tilt direction
    setStoredBlock(block);
    QSignalSpy loaded(idlePage.get(), &ToolSettingPage::configurationLoaded);
    QSignalSpy notices(idlePage.get(), &ToolSettingPage::noticeStatusChanged);

    DialogAnswers answers;
    answers->files = {folder.filePath(chosen)};
    // The page without a gimbal is used on purpose: an export needs only the store.
    press(idlePage.get(), "pushButtonExportParameters", answers);

    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->filesAsked[0].request.title, QString("Save Config File"));
    QCOMPARE(answers->filesAsked[0].request.nameFilter, QString("ConfigFile(*.conf)"));
    QVERIFY(answers->filesAsked[0].request.save);
    QCOMPARE(answers->filesAsked[0].request.folder, QString());
    // On its own above the frameless window.
    QVERIFY(!answers->filesAsked[0].hadParent);
    // The folder must hold this one file, which also rules out a second one under the name as it
    // was chosen.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(fileContents(folder.filePath(written)), expectedContents(block));
    QCOMPARE(fileContents(folder.filePath(written)).value("LUMK4R_dir0"), QString("1"));
    QCOMPARE(answers->messagesAsked.size(), 0);
    // The status bar says where the file went, under the name it has.
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices[0].at(0).toString(),
             "Parameters exported to " + QDir::toNativeSeparators(folder.filePath(written)));
    // Exporting only reads: no page is told to refresh, and the stored block stays the same.
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock(), block);
}

void tst_ToolSettingPageFiles::reversedDirectionIsWrittenAsMinusOneAndReadBack()
{
    QByteArray block = distinctBlock();
    // The byte 255 is -1 when read as signed, which is how directions are written to the file.
    block[16] = char(255);
    setStoredBlock(block);
    const QString path = files.filePath("reversed-tilt.conf");
    {
        DialogAnswers answers;
        answers->files = {path};
        press(idlePage.get(), "pushButtonExportParameters", answers);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The line breaks on both sides pin the whole line, so that neither a longer key ending in the
    // same name nor a value such as -10 can match.
    QVERIFY2(file.readAll().contains("\nLUMK4R_dir0=-1\n"), "a reversed direction is -1 in the file");

    // The store is set to the normal direction in between, so a 255 after the import can only have
    // come from the file.
    block[16] = 1;
    setStoredBlock(block);
    // The import needs the live page, since the page without a gimbal refuses it.
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(int(quint8(storedBlock()[16])), 255);
}

void tst_ToolSettingPageFiles::roundTripOfRandomBlocks_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make a failing row repeatable, and the seed is part of the row's name.
    for (quint32 seed : {11u, 12u, 13u})
        QTest::addRow("seed %u", seed) << seed;
}

void tst_ToolSettingPageFiles::roundTripOfRandomBlocks()
{
    QFETCH(quint32, seed);
    const QByteArray exported = randomBlock(seed);
    setStoredBlock(exported);
    const QString path = casePath("round-trip") + ".conf";
    {
        DialogAnswers answers;
        answers->files = {path};
        press(idlePage.get(), "pushButtonExportParameters", answers);
    }

    // A different block (seed 111 for the row 11, for example) replaces the exported one, so an
    // import that did nothing would be noticed.
    const QByteArray meanwhile = randomBlock(seed + 100);
    setStoredBlock(meanwhile);
    // Created after the export, so the single signal expected below belongs to the import.
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->filesAsked[0].request.title, QString("Open Config File"));
    QCOMPARE(answers->filesAsked[0].request.nameFilter, QString("ConfigFile(*.conf)"));
    QVERIFY(!answers->filesAsked[0].request.save);
    QCOMPARE(answers->filesAsked[0].request.folder, QString());
    QVERIFY(!answers->filesAsked[0].hadParent);
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(loaded.count(), 1);
    // Bytes 35 to 46 are in no file: they keep what the store held.
    QCOMPARE(storedBlock().toHex(), (exported.left(35) + meanwhile.mid(35)).toHex());
}

void tst_ToolSettingPageFiles::fileDialogsOpenWhereTheLastFileWasChosen()
{
    QTemporaryDir backups;
    QTemporaryDir elsewhere;
    setStoredBlock(distinctBlock());
    const QString other = elsewhere.filePath("other.conf");
    writeFile(other, iniText(expectedContents(distinctBlock())));
    // Through the window's pages, which keep the folder in sys.ini: the user exports into one
    // folder, imports from another, then cancels an export.
    DialogAnswers answers;
    // The answers are used up in order, one for each dialog. The empty string at the end stands
    // for a cancelled dialog.
    answers->files = {backups.filePath("setup"), other, QString()};
    // The answers are set once for all three clicks, as the test is about what one dialog leaves
    // behind for the next.
    liveContent->setDialogs(answers.dialogs());
    button(livePage, "pushButtonExportParameters")->click();
    button(livePage, "pushButtonImportParameters")->click();
    button(livePage, "pushButtonExportParameters")->click();
    // Takes this test's answers away from the pages again, so that later tests do not meet them.
    liveContent->setDialogs(DialogAnswers().dialogs());

    QCOMPARE(answers->filesAsked.size(), 3);
    // Where the page always opened, while no folder is kept.
    QCOMPARE(answers->filesAsked[0].request.folder, QString());
    // The export chose a file in backups, so the import that follows has to open there.
    QCOMPARE(answers->filesAsked[1].request.folder, QDir(backups.path()).absolutePath());
    // The import moved the kept folder on to elsewhere, so an import counts just as an export
    // does. The cancelled dialog that asked for this folder must leave it in place, which sys.ini
    // shows below.
    QCOMPARE(answers->filesAsked[2].request.folder, QDir(elsewhere.path()).absolutePath());
    QCOMPARE(answers->messagesAsked.size(), 0);
    // A cancelled dialog changes nothing.
    QCOMPARE(QSettings(QDir(programFolder.path()).filePath("sys.ini"), QSettings::IniFormat)
                 .value("System/Folder")
                 .toString(),
             QDir(elsewhere.path()).absolutePath());
}

void tst_ToolSettingPageFiles::exportAsksBeforeReplacingTheBackup_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("Yes replaces it") << true;
    QTest::newRow("No keeps it") << false;
}

// "setup" is typed, so the dialog raised no question; the backup "setup.conf" exists.
void tst_ToolSettingPageFiles::exportAsksBeforeReplacingTheBackup()
{
    // Both rows start from the same backup and differ only in the button pressed, which must
    // decide alone what the file holds afterwards.
    QFETCH(bool, replace);
    QTemporaryDir folder;
    const QString backup = folder.filePath("setup.conf");
    // The old and the new block come from different seeds, so the file's contents tell which of
    // them it holds.
    const QByteArray old = randomBlock(21);
    writeFile(backup, iniText(expectedContents(old)));
    const QByteArray block = randomBlock(22);
    setStoredBlock(block);

    DialogAnswers answers;
    answers->files = {folder.filePath("setup")};
    answers->buttons = {replace ? QMessageBox::Yes : QMessageBox::No};
    // The question can only come from the page: it has to look for "setup.conf", the name after
    // the extension is added, and not for "setup" as typed.
    press(idlePage.get(), "pushButtonExportParameters", answers);

    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Export Parameters"));
    QCOMPARE(answers->messagesAsked[0].request.icon, QMessageBox::Question);
    QCOMPARE(answers->messagesAsked[0].request.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default, so confirming the box without choosing keeps the backup.
    QCOMPARE(answers->messagesAsked[0].request.defaultButton, QMessageBox::No);
    QCOMPARE(answers->messagesAsked[0].request.text, QString("The file %1 already exists. Do you want to replace it?")
                                        .arg(QDir::toNativeSeparators(backup)));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"setup.conf"});
    // With Yes the file holds the new block; with No it still holds every value of the old one.
    QCOMPARE(fileContents(backup), expectedContents(replace ? block : old));
}

void tst_ToolSettingPageFiles::importTakesTheFileAsNamed()
{
    // No ".conf" is added on the way in, and the pages refresh from the new block.
    const QString path = files.filePath("backup-without-extension");
    const QByteArray block = randomBlock(31);
    writeFile(path, iniText(expectedContents(block)));
    writeFile(path + ".conf", iniText(expectedContents(randomBlock(32))));
    // A block filled with 5 makes the bytes that the import leaves alone easy to recognise.
    setStoredBlock(QByteArray(GimbalParam::kSize, char(5)));
    QByteArray storedWhenAnnounced;
    // The store is copied at the moment of the signal: pages that refresh on it must already find
    // the new block there. The lambda refers to a local variable, so the connection has to be cut
    // before this function ends.
    const QMetaObject::Connection seen = connect(livePage, &ToolSettingPage::configurationLoaded, this,
                                                 [&] { storedWhenAnnounced = storedBlock(); });

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    disconnect(seen);
    QCOMPARE(answers->messagesAsked.size(), 0);
    // 35 bytes from the named file and 12 kept ones make up the block. Had the neighbour ending in
    // ".conf" been read, the first 35 would be those of seed 32.
    const QByteArray expected = block.left(35) + QByteArray(12, char(5));
    QCOMPARE(storedWhenAnnounced.toHex(), expected.toHex());
    QCOMPARE(storedBlock().toHex(), expected.toHex());
}

void tst_ToolSettingPageFiles::importIsUploadedOnceToTheGimbal()
{
    // Values the gimbal takes as they are, none of them the factory's.
    QByteArray file = distinctBlock();
    // Gives bytes 0 to 34 the values 10 to 44. Byte 16, which would be 26, is then set to 255, so
    // that a reversed direction travels too.
    for (int i = 0; i < 35; ++i)
        file[i] = char(10 + i);
    file[16] = char(255);
    const QString path = files.filePath("restore.conf");
    writeFile(path, iniText(expectedContents(file)));
    // Kept for the bytes from 35 on, which the file does not carry and the import must leave
    // alone.
    const QByteArray before = storedBlock();
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    QCOMPARE(loaded.count(), 1);
    const QByteArray imported = file.left(35) + before.mid(35);
    QCOMPARE(storedBlock().toHex(), imported.toHex());
    // The upload goes on after the press has returned, so the trace is polled until the runs match
    // or the time is up. A run missing, repeated or out of order keeps the lists from being equal.
    QTRY_COMPARE_WITH_TIMEOUT(requestRuns(sim.trace(), mark), (QList<int>{1, 2, 33}), kGimbalTimeoutMs);
    const QByteArray atGimbal = sim.parameterBlock();
    // Both sides go through travelled(), since the bytes that are not sent may differ between the
    // store and the gimbal without any fault in the upload.
    QCOMPARE(travelled(atGimbal).toHex(), travelled(imported).toHex());
}

QTEST_MAIN(tst_ToolSettingPageFiles)
#include "tst_toolsettingpage_files.moc"
