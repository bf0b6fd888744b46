// The upgrade page: what the message box says at each status of the flashing library, in which
// colour and as a small heading; the statuses it says nothing at; what a failure says it leaves the
// gimbal with, by how far the run got; the newest of these lines in Chinese, and the question
// before a run as Chinese writes it.

#include "commrt.h"
#include "languagecode.h"
#include "updatesettingpage.h"
#include "upgradecontroller.h"
#include "upgradeevent.h"
#include "upgradepagefixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QPushButton>
#include <QFile>
#include <QDateTime>
#include <QTest>
#include <QTranslator>

namespace {

// Hands the page's controller one status of the flashing library, as the library does.
bool deliverStatus(updatesettingpage &page, int status)
{
    auto *controller = page.findChild<UpgradeController *>();
    if (!controller)
        return false;
    UpgradeInfo info;
    info.status = status;
    UpgradeEvent event(info);
    return QCoreApplication::sendEvent(controller, &event);
}

} // namespace

class tst_UpdateSettingPageMessages : public UpgradePageFixture
{
    Q_OBJECT

private slots:
    void statusMessages_data();
    void statusMessages();
    void unknownStatusesSayNothing_data();
    void unknownStatusesSayNothing();
    void failuresSayWhatTheyLeave_data();
    void failuresSayWhatTheyLeave();
    void newEndingsInChinese_data();
    void newEndingsInChinese();
    void chineseConfirmationWaitsForTheExitItsMessageBoxShows();
};

void tst_UpdateSettingPageMessages::statusMessages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");

    QTest::newRow("7") << 7 << "Version Error" << kRed;
    QTest::newRow("8") << 8 << "Send Check Error" << kRed;
    QTest::newRow("9") << 9 << "Recv Check Error" << kRed;
    QTest::newRow("12") << 12 << "File Error" << kRed;
    QTest::newRow("13") << 13 << "File open OK" << kBlack;
    QTest::newRow("14") << 14 << "File Open Error" << kRed;
    QTest::newRow("18") << 18 << "Erase Error" << kRed;
    QTest::newRow("19") << 19 << "File Size Error" << kRed;
    QTest::newRow("20") << 20 << "Length Error" << kRed;
    QTest::newRow("21") << 21 << "Upgrading now, please wait..." << kBlack;
    QTest::newRow("22") << 22 << "Upgraded OK" << kBlack;
    QTest::newRow("23") << 23 << "Address Error" << kRed;
    QTest::newRow("24") << 24 << "Flash Error" << kRed;
    QTest::newRow("26") << 26 << "Head Error" << kRed;
    QTest::newRow("28") << 28 << "Go to App Error" << kRed;
    QTest::newRow("31") << 31 << "Device Error, please check module connection" << kRed;
    QTest::newRow("32") << 32 << "State Error" << kRed;
    QTest::newRow("33") << 33 << kStartUnconfirmed << kRed;
    QTest::newRow("34") << 34 << "The gimbal stopped answering" << kRed;
    QTest::newRow("1") << 1 << "Exit" << kBlack;
}

// The library's events straight to the controller of a page of its own; the whole runs
// (tst_updatesettingpage_runs) show them in context.
void tst_UpdateSettingPageMessages::statusMessages()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageEnglish);
    QVERIFY(deliverStatus(page, status));
    const MessageLines lines = messageLines(page.findChild<QTextEdit *>("textEdit"));
    // A failure is followed by what it means for the gimbal (see failuresSayWhatTheyLeave).
    QCOMPARE(lines.texts.first(), text);
    QCOMPARE(lines.colours.first(), colour);
    QCOMPARE(lines.headingLevels.first(), 6);  // a small heading
}

void tst_UpdateSettingPageMessages::unknownStatusesSayNothing_data()
{
    QTest::addColumn<int>("status");
    for (int status : {0, 5, 6, 10, 15, 16, 17, 25, 27, 29, 30, 35, 1000})
        QTest::addRow("%d", status) << status;
}

void tst_UpdateSettingPageMessages::unknownStatusesSayNothing()
{
    QFETCH(int, status);
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageEnglish);
    QVERIFY(deliverStatus(page, status));
    QCOMPARE(page.findChild<QTextEdit *>("textEdit")->toPlainText(), QString());
}

void tst_UpdateSettingPageMessages::failuresSayWhatTheyLeave_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("before erasing") << QList<int>{13, 7} << QStringList{"File open OK", "Version Error", kOtherLoader, kWaitsWithItsFirmware};
    QTest::newRow("a reply the step does not expect, before erasing")
        << QList<int>{13, 2} << QStringList{"File open OK", kStillRunsIt};
    QTest::newRow("while erasing") << QList<int>{16, 18} << QStringList{"Erase Error", kPartlyWritten};
    QTest::newRow("during the download") << QList<int>{16, 17, 21, 34}
                                         << QStringList{"Upgrading now, please wait...",
                                                        "The gimbal stopped answering", kCheckTheCable,
                                                        kPartlyWritten};
    QTest::newRow("starting refused") << QList<int>{16, 17, 21, 22, 25, 28}
                                      << QStringList{"Upgrading now, please wait...", "Upgraded OK",
                                                     "Go to App Error", kWrittenNotStarted};
    QTest::newRow("start not confirmed") << QList<int>{16, 17, 21, 22, 25, 33}
                                         << QStringList{"Upgrading now, please wait...", "Upgraded OK",
                                                        kStartUnconfirmed};
    QTest::newRow("started") << QList<int>{16, 17, 21, 22, 25, 27}
                             << QStringList{"Upgrading now, please wait...", "Upgraded OK"};
}

void tst_UpdateSettingPageMessages::failuresSayWhatTheyLeave()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QStringList, lines);
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageEnglish);
    for (int status : statuses) {
        QVERIFY(deliverStatus(page, status));
    }
    QCOMPARE(messageLines(page.findChild<QTextEdit *>("textEdit")).texts, lines);
}

void tst_UpdateSettingPageMessages::newEndingsInChinese_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("33") << 33 << QString::fromUtf8("固件已写入；云台未确认已启动——请将其断电后重新上电");
    QTest::newRow("34") << 34 << QString::fromUtf8("云台停止应答");
}

void tst_UpdateSettingPageMessages::newEndingsInChinese()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    auto *translator = new QTranslator(qApp);
    QVERIFY(translator->load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(translator);
    Commrt link;
    updatesettingpage page(nullptr, &link, LanguageChinese);
    QVERIFY(deliverStatus(page, status));
    QCOMPARE(messageLines(page.findChild<QTextEdit *>("textEdit")).texts.first(), text);
}

void tst_UpdateSettingPageMessages::chineseConfirmationWaitsForTheExitItsMessageBoxShows()
{
    auto *translator = new QTranslator(qApp);
    QVERIFY(translator->load(QStringLiteral(LUMK4R_PROGRAM_FOLDER "/language/LUMK4R_zh.qm")));
    QCoreApplication::installTranslator(translator);
    QTemporaryDir dir;
    const QString firmware = dir.filePath("firmware.syaf2");
    QVERIFY(writeFile(firmware, firmwareImage(20)));
    const QDateTime written(QDate(2026, 12, 24), QTime(9, 30));
    {
        QFile file(firmware);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    Commrt link;
    link.setPortName(dir.filePath("no-such-adapter"));
    updatesettingpage page(nullptr, &link, LanguageChinese);
    DialogAnswers chinese;
    chinese->files = {firmware};
    chinese->buttons = {QMessageBox::No};
    page.setDialogs(chinese.dialogs());
    const QLocale systemLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTest::mouseClick(page.findChild<QPushButton *>("pushButtonOpenFile"), Qt::LeftButton);
    QTest::mouseClick(page.findChild<QPushButton *>("pushButtonStartUpgrade"), Qt::LeftButton);
    QLocale::setDefault(systemLocale);
    QCoreApplication::removeTranslator(translator);

    QCOMPARE(chinese->messagesAsked.size(), 1);
    const QString question = chinese->messagesAsked[0].request.text;
    QVERIFY2(question.contains(QString::fromUtf8("在出现“退出”之前")), qPrintable(question));
    // A date as Chinese writes it, whatever the system's language.
    QVERIFY2(question.contains(QLocale(QLocale::Chinese, QLocale::China).toString(written, QLocale::ShortFormat)),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("2026/12/24")), qPrintable(question));
}

QTEST_MAIN(tst_UpdateSettingPageMessages)
#include "tst_updatesettingpage_messages.moc"
