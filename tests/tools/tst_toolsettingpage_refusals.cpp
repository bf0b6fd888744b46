// What the tools page refuses with a parameter file and what it says: an import without a
// gimbal or before the gimbal's parameters are read, a file it cannot read or take (its parameters
// named as the basic page names them, in both languages), an export it cannot write. A refused
// import or a cancelled file dialog changes nothing in the store, on disk or at the simulated
// gimbal; a cancelled or failed export says nothing in the status bar.

#include "commrt.h"
#include "filekeys.h"
#include "gimbalsim.h"
#include "languagecode.h"
#include "toolpagefixture.h"
#include "toolsettingpage.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Each refusal is checked from several sides: the message's wording, the stored block, the signal
// that makes pages refresh and, where it matters, the traffic to the gimbal. The idle page serves
// the cases without a gimbal, the live page those where the file or the user stops the import.
class tst_ToolSettingPageRefusals : public ToolPageFixture
{
    Q_OBJECT

private slots:
    void importWithoutGimbalIsRefusedBeforeAnyFile();
    void refusedImportTellsWhyAndChangesNothing_data();
    void refusedImportTellsWhyAndChangesNothing();
    void unwritableExportTellsWhichFileAndWhy_data();
    void unwritableExportTellsWhichFileAndWhy();
    void cancelledDialogChangesNothing_data();
    void cancelledDialogChangesNothing();
    void refusedImportSendsNothingToTheGimbal();
    void refusalNamesTheParameterInChinese();

    // Last: it makes a link of its own, which clears the store.
    void importBeforeTheFirstReadIsRefused();
};

void tst_ToolSettingPageRefusals::importWithoutGimbalIsRefusedBeforeAnyFile()
{
    // A good file, which a connected gimbal would take.
    const QString path = files.filePath("good-but-no-gimbal.conf");
    // The file is valid, so the missing gimbal is the only possible reason for the refusal.
    writeFile(path, iniText(expectedContents(distinctBlock())));
    const QByteArray before = randomBlock(41);
    setStoredBlock(before);
    QSignalSpy loaded(idlePage.get(), &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {path};
    press(idlePage.get(), "pushButtonImportParameters", answers);

    // The path prepared above is never asked for: the page must refuse before it opens a file
    // dialog, not after the user has picked a file.
    QCOMPARE(answers->filesAsked.size(), 0);
    QCOMPARE(answers->messagesAsked.size(), 1);
    const MessageBoxRequest &box = answers->messagesAsked[0].request;
    // The box has to belong to the page whose button was pressed.
    QCOMPARE(answers->messagesAsked[0].parent.data(), static_cast<QWidget *>(idlePage.get()));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString("Import Parameters"));
    QCOMPARE(box.text, QString("No gimbal is connected. An imported file is sent to the gimbal at once: connect the "
                               "gimbal, then import the file."));
    QCOMPARE(box.informativeText, QString("Nothing was imported: the parameters are unchanged."));
    QCOMPARE(loaded.count(), 0);
    // The store held a random block unlike the file's, so even a partial import would show here.
    QCOMPARE(storedBlock().toHex(), before.toHex());
}

void tst_ToolSettingPageRefusals::refusedImportTellsWhyAndChangesNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");  // %1 the file
    // The rows below change one line of this good file each, so that one fault causes one message.
    // The texts they replace must match distinctBlock() exactly: if they did not, the file would
    // stay good and the row would fail for want of a message.
    const QByteArray good = iniText(expectedContents(distinctBlock()));

    QTest::newRow("no such file") << false << QByteArray()
                                  << "Cannot read the file %1: No such file or directory.";
    // The length is given because the data contains zero bytes. Without it the array would end
    // before the first of them, after 4 of the 9 bytes.
    QTest::newRow("firmware image") << true << QByteArray("\x4c\x4b\x34\x52\0\0\x01\x02\xff", 9)
                                    << "The file %1 is not a parameter file: it is not in INI format.";
    // A known key inside the text does not help: the format is judged first.
    QTest::newRow("JSON") << true << QByteArray("{\"LUMK4R_dir0\": 1}\n")
                          << "The file %1 is not a parameter file: it is not in INI format.";
    // An empty file passes as INI and is refused for its lack of keys instead, with the same
    // message as a file full of foreign keys.
    QTest::newRow("empty") << true << QByteArray() << "The file %1 holds none of the gimbal's parameters.";
    QTest::newRow("another program's") << true << QByteArray("[General]\nwidth=3\nheight=4\n")
                                       << "The file %1 holds none of the gimbal's parameters.";
    // This key is an unsigned byte, so 300 is too large. The message names the parameter by its
    // label on the basic page, with the key in brackets.
    QTest::newRow("300") << true << QByteArray(good).replace("LUMK4R_index1=155", "LUMK4R_index1=300")
                         << "In the file %1, the value 300 of RC Mapping: MODE (LUMK4R_index1) lies outside 0 to 255.";
    // Directions are signed: the byte 146 in the block stands as 146 - 256 = -110 in the file.
    // -129 is the first value below the range.
    QTest::newRow("-129") << true << QByteArray(good).replace("LUMK4R_dir0=-110", "LUMK4R_dir0=-129")
                          << "In the file %1, the value -129 of RC Mapping: TILT Rev. (LUMK4R_dir0) lies outside -128 to "
                             "127.";
    // 200 would fit an unsigned byte, but this angle is signed and ends at 127. The key has no
    // label in the message, so it stands there alone.
    QTest::newRow("an angle of 200") << true << QByteArray(good).replace("LUMK4R_roll_angle_max=-119",
                                                                         "LUMK4R_roll_angle_max=200")
                                     << "In the file %1, the value 200 of LUMK4R_roll_angle_max lies outside -128 "
                                        "to 127.";
    // The opposite case: -1 is valid for a signed key, but a torque starts at 0.
    QTest::newRow("a torque of -1") << true << QByteArray(good).replace("LUMK4R_motor_torque_roll=162",
                                                                        "LUMK4R_motor_torque_roll=-1")
                                    << "In the file %1, the value -1 of Motor Torque: Roll (LUMK4R_motor_torque_roll) lies "
                                       "outside 0 to 255.";
    // The line is removed together with its line break, so the key is truly absent and not just
    // empty.
    QTest::newRow("pan torque missing") << true << QByteArray(good).replace("LUMK4R_motor_torque_pan=164\n", "")
                                        << "In the file %1, Motor Torque: Pan (LUMK4R_motor_torque_pan) is missing.";
    // Only the first three faults are spelled out and the others are counted: 3 + 30 = 33. With
    // the two keys that this file gives properly, that makes 35, as many as the bytes 0 to 34 that
    // an import fills.
    QTest::newRow("an older program's file")
        << true << QByteArray("[General]\nLUMK4R_receiver_type=1\nLUMK4R_default_gbmode=0\nLUMK4R_roll_ar_mode=x\n")
        << "In the file %1, the value \"x\" of LUMK4R_roll_ar_mode is not an integer; Control Mode: Tilt "
           "(LUMK4R_pitch_ar_mode) is missing; Max Rotation Speed: Roll (LUMK4R_roll_max_rate) is missing (and 30 "
           "more keys at fault).";
    // A value that is no number is quoted in the message, unlike one that is merely out of range.
    QTest::newRow("not a number") << true << QByteArray(good).replace("LUMK4R_roll_max_rate=134",
                                                                      "LUMK4R_roll_max_rate=fast")
                                  << "In the file %1, the value \"fast\" of Max Rotation Speed: Roll (LUMK4R_roll_max_rate) is "
                                     "not an integer.";
}

void tst_ToolSettingPageRefusals::refusedImportTellsWhyAndChangesNothing()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    const QString path = casePath("refused") + ".conf";
    // The row "no such file" skips this, so the path leads nowhere.
    if (exists)
        writeFile(path, content);
    const QByteArray before = randomBlock(99);
    setStoredBlock(before);
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);

    // One message in all, however many keys are at fault.
    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Import Parameters"));
    QCOMPARE(answers->messagesAsked[0].request.text, text.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(answers->messagesAsked[0].request.informativeText, QString("Nothing was imported: the parameters are unchanged."));
    // The whole block is compared, as a refusal must not leave a partial import behind: in the row
    // "300" the other 34 values are good and still may not be taken over.
    QCOMPARE(storedBlock().toHex(), before.toHex());
    QCOMPARE(loaded.count(), 0);
}

void tst_ToolSettingPageRefusals::unwritableExportTellsWhichFileAndWhy_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // A folder already has the name the export would write to, so the file cannot be created.
    QDir(files.path()).mkpath("backup.conf");
    // "plain" is a file, so "plain/setup.conf" has no folder to go into.
    writeFile(files.filePath("plain"), "x");
    QTest::newRow("a folder named setup.conf") << files.filePath("backup") << files.filePath("backup.conf");
    QTest::newRow("a file where the folder should be") << files.filePath("plain/setup")
                                                       << files.filePath("plain/setup.conf");
}

// Presses export on the idle page with a target that cannot be written. The single message
// expected also shows that the folder named backup.conf raises no question about replacing it.
void tst_ToolSettingPageRefusals::unwritableExportTellsWhichFileAndWhy()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    setStoredBlock(distinctBlock());
    QSignalSpy notices(idlePage.get(), &ToolSettingPage::noticeStatusChanged);
    DialogAnswers answers;
    answers->files = {chosen};
    press(idlePage.get(), "pushButtonExportParameters", answers);
    // No word of an export that did not happen.
    QCOMPARE(notices.count(), 0);

    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.title, QString("Export Parameters"));
    const QString start = "Cannot write the file " + QDir::toNativeSeparators(written) + ": ";
    // Only the beginning is compared word for word. The reason after it is just required to be
    // there, with at least three characters.
    QVERIFY2(answers->messagesAsked[0].request.text.startsWith(start), qPrintable(answers->messagesAsked[0].request.text));
    // The reason follows the file's name.
    QVERIFY2(answers->messagesAsked[0].request.text.size() > start.size() + 2, qPrintable(answers->messagesAsked[0].request.text));
    QCOMPARE(answers->messagesAsked[0].request.informativeText, QString("The parameters were not saved."));
    // isFile() is used because in the first row something does exist under that name: the folder,
    // which must not have become a file.
    QVERIFY(!QFileInfo(written).isFile());
}

void tst_ToolSettingPageRefusals::cancelledDialogChangesNothing_data()
{
    QTest::addColumn<QByteArray>("buttonName");
    // Both buttons run through the same checks, as cancelling has to be equally harmless for an
    // export and an import.
    QTest::newRow("export cancelled") << QByteArray("pushButtonExportParameters");
    QTest::newRow("import cancelled") << QByteArray("pushButtonImportParameters");
}

void tst_ToolSettingPageRefusals::cancelledDialogChangesNothing()
{
    QFETCH(QByteArray, buttonName);
    QTemporaryDir folder;
    // A good file lies where the user looked before cancelling.
    writeFile(folder.filePath("setup.conf"), iniText(expectedContents(distinctBlock())));
    const QByteArray before = randomBlock(7);
    setStoredBlock(before);
    QSignalSpy loaded(livePage, &ToolSettingPage::configurationLoaded);
    QSignalSpy notices(livePage, &ToolSettingPage::noticeStatusChanged);
    // Marks the end of the trace before the press, for the check on requests at the end.
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    // The empty path is what a cancelled file dialog returns.
    answers->files = {QString()};
    press(livePage, buttonName.constData(), answers);

    // The dialog was opened once, and cancelling it leads to no message and no second try.
    QCOMPARE(answers->filesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked.size(), 0);
    QCOMPARE(notices.count(), 0);
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(storedBlock().toHex(), before.toHex());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"setup.conf"});
    QCOMPARE(fileContents(folder.filePath("setup.conf")), expectedContents(distinctBlock()));
    // Lets the link go on for a while, so that a request caused by the cancelled dialog would have
    // reached the trace.
    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
    // Requests did arrive during the wait, yet the list must be empty: requestRuns() leaves out
    // the link's ordinary ones and keeps those that an import would add.
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
}

void tst_ToolSettingPageRefusals::refusedImportSendsNothingToTheGimbal()
{
    const QString path = files.filePath("empty.conf");
    writeFile(path, QByteArray());
    // Read from the simulator itself, so the comparison below covers what the gimbal holds and not
    // only what the store says.
    const QByteArray atGimbalBefore = sim.dump().value("params").toString().toLatin1();
    const QByteArray before = storedBlock();
    const qsizetype mark = sim.trace().size();

    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    // Makes sure that the import was really refused before the silence on the link is taken as its
    // result.
    QCOMPARE(answers->messagesAsked.size(), 1);

    QVERIFY2(sim.waitForTrace(isGimbalRx, kGimbalTimeoutMs, int(sim.trace(isGimbalRx).size()) + kRequestsToWatch),
                 "the link stopped sending requests");
    QCOMPARE(requestRuns(sim.trace(), mark), QList<int>{});
    // Compared after the wait, when a late upload would already have changed the gimbal's block.
    QCOMPARE(sim.dump().value("params").toString().toLatin1(), atGimbalBefore);
    QCOMPARE(storedBlock().toHex(), before.toHex());
}

void tst_ToolSettingPageRefusals::refusalNamesTheParameterInChinese()
{
    const QString path = files.filePath("no-pan-torque.conf");
    // The same fault as in the row "pan torque missing", so the two messages can be compared
    // across the languages.
    writeFile(path, iniText(expectedContents(distinctBlock())).replace("LUMK4R_motor_torque_pan=164\n", ""));
    QTranslator chinese;
    // LUMK4R_PROGRAM_FOLDER has to be a string literal, as it is joined to the rest of the path
    // when compiling.
    QVERIFY(chinese.load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    // The live page was built before the translator was installed, so Chinese text here shows that
    // the message is translated when the refusal is raised. The translator is active only during
    // the press.
    QCoreApplication::installTranslator(&chinese);
    DialogAnswers answers;
    answers->files = {path};
    press(livePage, "pushButtonImportParameters", answers);
    QCoreApplication::removeTranslator(&chinese);

    QCOMPARE(answers->messagesAsked.size(), 1);
    // The label and the punctuation around it are Chinese, while the key in brackets stays as it
    // is in the file.
    QCOMPARE(answers->messagesAsked[0].request.text,
             QString::fromUtf8("文件 %1 中：缺少 电机扭矩：航向（LUMK4R_motor_torque_pan）。")
                 .arg(QDir::toNativeSeparators(path)));
}

void tst_ToolSettingPageRefusals::importBeforeTheFirstReadIsRefused()
{
    // A gimbal slow to answer: connected with its first reply, its parameters still on the way.
    GimbalSim slow;
    // The delay of 1000 ms for each reply opens the gap this test needs, between the link being
    // connected and the parameters being read.
    QVERIFY2(slow.start({"--reply-delay-ms", "1000"}), qPrintable(slow.errorString()));
    Commrt slowLink;
    // This page works on the slow link and not on the fixture's. It is declared after the link and
    // so is destroyed before it.
    ToolSettingPage page(nullptr, &slowLink, LanguageEnglish);
    slowLink.start();
    slowLink.setPortName(slow.portPath());
    slowLink.connectCom();
    QTRY_VERIFY2_WITH_TIMEOUT(slowLink.isConnected(), "the link did not connect to the slow gimbal", kGimbalTimeoutMs);
    // Guards the test's own precondition: if the parameters were already there, the import would
    // be allowed and the checks below would test something else.
    QVERIFY2(!slowLink.parametersRead(), "the parameters came too soon for this test");
    const QString path = files.filePath("too-early.conf");
    writeFile(path, iniText(expectedContents(distinctBlock())));
    const QByteArray before = storedBlock();
    QSignalSpy loaded(&page, &ToolSettingPage::configurationLoaded);

    DialogAnswers answers;
    answers->files = {path};
    press(&page, "pushButtonImportParameters", answers);
    // As without a gimbal, the refusal comes before any file dialog, but with a text that asks the
    // user to try again.
    QCOMPARE(answers->filesAsked.size(), 0);
    QCOMPARE(answers->messagesAsked.size(), 1);
    QCOMPARE(answers->messagesAsked[0].request.text,
             QString("The gimbal's parameters are still being read: import the file again in a moment."));
    QCOMPARE(loaded.count(), 0);
    // The link is told to stop and then waited for, so that it has ended before it and the
    // simulator are destroyed on return.
    slowLink.stop();
    slowLink.wait();
}

QTEST_MAIN(tst_ToolSettingPageRefusals)
#include "tst_toolsettingpage_refusals.moc"
