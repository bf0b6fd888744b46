// The feedback program's report: one zip archive with the user's description, the versions,
// the serial ports, sys.ini, the newest backups and the support log, saved where the user says;
// a report that cannot be saved is reported and leaves nothing behind.

#include "feedbackwindow.h"
#include "lumk4rversion.h"
#include "reportcontents.h"
#include "reportreader.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the parent folders first, so a test can name a path in a folder that does not exist yet.
// False when the file cannot be opened or takes fewer bytes than given; without `modified` the
// file keeps the time of writing.
bool writeFile(const QString &path, const QByteArray &contents, const QDateTime &modified = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    // Bytes still buffered would be written on closing, after the date is set, and would move the
    // modification time back to now.
    file.flush();
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}

QByteArray fileIn(const QList<QPair<QString, QByteArray>> &files, const QString &name)
{
    for (const auto &file : files) {
        if (file.first == name)
            return file.second;
    }
    // A marker instead of an empty array, so that a file absent from the report differs from one
    // that is there but empty.
    return "(missing)";
}

QStringList namesIn(const QList<QPair<QString, QByteArray>> &files)
{
    QStringList names;
    for (const auto &file : files)
        names << file.first;
    return names;
}

// One call of the window's messenger, kept so that a test can count and read what the user would
// have been told.
struct Message {
    QString title;
    QString text;
};

} // namespace

// Tests the report from the user's side: a real window is filled in and clicked, and the archive
// it saves is read back and compared. The folders the report draws on lie in a temporary folder
// that init() renews for each test.
class FeedbackReportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reportHoldsDescriptionVersionsPortsSettingsNewestBackupsAndLog();
    void reportWithoutBackupsOrLogStillHoldsTheRest();
    void savedReportIsTheOneTheUserNamed();
    void reportThatCannotBeSavedSaysWhyAndLeavesNothing();
    void cancelledSaveWritesNothing();

private:
    ReportContents::Sources sources() const;
    QString saveThroughWindow(const QString &description, const QString &path, QList<Message> *messages,
                              QString *status = nullptr);

    std::unique_ptr<QTemporaryDir> dir;
};

void FeedbackReportTest::init()
{
    // Replacing the pointer deletes the previous test's folder, so no report or backup carries
    // over.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Names the three folders without making them; a test that writes nothing there gets the report of
// a program that has no settings, backups or log yet.
ReportContents::Sources FeedbackReportTest::sources() const
{
    ReportContents::Sources s;
    s.programFolder = dir->filePath("program");
    s.configFolder = dir->filePath("config");
    s.dataFolder = dir->filePath("data");
    // The machine's own serial ports are none of the test's business.
    s.systemPorts = [] { return QList<QSerialPortInfo>(); };
    return s;
}

// Stands in for the user and both dialogs: the chooser answers with `path`, where an empty one
// means cancelled, and messages go to the list, which must not be null. The status is read
// straight after the click without waiting, so the save has to be finished within the click.
QString FeedbackReportTest::saveThroughWindow(const QString &description, const QString &path,
                                              QList<Message> *messages, QString *status)
{
    FeedbackWindow window(sources());
    window.setFileChooser([&](QWidget *) { return path; });
    window.setMessenger([&](QWidget *, const QString &title, const QString &text) {
        messages->append({title, text});
    });
    window.show();
    // Widgets are found by object name, so renaming one in the window means renaming it here too.
    window.findChild<QPlainTextEdit *>("plainTextEditDescription")->setPlainText(description);
    QTest::mouseClick(window.findChild<QPushButton *>("pushButtonSaveReport"), Qt::LeftButton);
    if (status)
        *status = window.findChild<QLabel *>("labelStatus")->text();
    return path;
}

void FeedbackReportTest::reportHoldsDescriptionVersionsPortsSettingsNewestBackupsAndLog()
{
    const ReportContents::Sources s = sources();
    // The two sys.ini files differ in content, so a report that swapped or repeated them would
    // fail below.
    QVERIFY(writeFile(s.programFolder + "/sys.ini", "[System]\nlang=1\nPort=ttyUSB0\n"));
    QVERIFY(writeFile(s.configFolder + "/sys.ini", "[System]\nlang=0\n"));
    // Starting a day back keeps all seven dates in the past, and a minute between them makes the
    // order of age certain: backup-0 is the oldest, backup-6, six minutes later, the newest.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 7; ++i) {
        QVERIFY(writeFile(s.dataFolder + QString("/backups/backup-%1.conf").arg(i),
                          QString("backup %1").arg(i).toUtf8(), base.addSecs(60 * i)));
    }
    QVERIFY(writeFile(s.dataFolder + "/logs/lumk4r.log", "newest line\n"));
    QVERIFY(writeFile(s.dataFolder + "/logs/lumk4r.log.1", "older line\n"));

    QList<Message> messages;
    // The Chinese text shows that the description gets through the archive as UTF-8.
    const QString description = QString::fromUtf8("The gimbal drifts to the left. 云台向左漂移。");
    const QString path = saveThroughWindow(description, dir->filePath("report.zip"), &messages);
    QVERIFY(messages.isEmpty());

    QString error;
    const auto files = readReport(path, &error);
    QVERIFY2(!files.isEmpty(), qPrintable(error));
    // Checks the choice and the order at once: of seven backups the five newest are in, newest
    // first, so 6 to 2 stay and 1 and 0 are left out.
    QCOMPARE(namesIn(files),
             (QStringList{"description.txt", "versions.txt", "ports.txt", "sys.ini", "user-config/sys.ini",
                          "backups/backup-6.conf", "backups/backup-5.conf", "backups/backup-4.conf",
                          "backups/backup-3.conf", "backups/backup-2.conf", "logs/lumk4r.log",
                          "logs/lumk4r.log.1"}));
    QCOMPARE(QString::fromUtf8(fileIn(files, "description.txt")), description);
    const QString versions = QString::fromUtf8(fileIn(files, "versions.txt"));
    QVERIFY2(versions.contains("LUM K-4R " LUMK4R_VERSION "\n"), qPrintable(versions));
    QVERIFY2(versions.contains(QString("Qt %1 ").arg(qVersion())), qPrintable(versions));
    QVERIFY2(versions.contains("System: " + QSysInfo::prettyProductName()), qPrintable(versions));
    // fileIn() gives a marker that is not empty for an absent file; this line tests the contents
    // only because the name list above has shown that ports.txt is there.
    QVERIFY(!fileIn(files, "ports.txt").isEmpty());
    QCOMPARE(fileIn(files, "sys.ini"), QByteArray("[System]\nlang=1\nPort=ttyUSB0\n"));
    QCOMPARE(fileIn(files, "user-config/sys.ini"), QByteArray("[System]\nlang=0\n"));
    QCOMPARE(fileIn(files, "backups/backup-6.conf"), QByteArray("backup 6"));
    QCOMPARE(fileIn(files, "logs/lumk4r.log"), QByteArray("newest line\n"));
    QCOMPARE(fileIn(files, "logs/lumk4r.log.1"), QByteArray("older line\n"));
}

void FeedbackReportTest::reportWithoutBackupsOrLogStillHoldsTheRest()
{
    QList<Message> messages;
    // An empty description still gives a description.txt, while the sys.ini files, backups and
    // logs, which do not exist here, get no entry.
    const QString path = saveThroughWindow(QString(), dir->filePath("report.zip"), &messages);
    QVERIFY(messages.isEmpty());
    const auto files = readReport(path);
    QCOMPARE(namesIn(files), (QStringList{"description.txt", "versions.txt", "ports.txt"}));
}

void FeedbackReportTest::savedReportIsTheOneTheUserNamed()
{
    qputenv("LUMK4R_PORTS", "/nonexistent/gimbal-port");
    QList<Message> messages;
    QString status;
    const QString path = saveThroughWindow("text", dir->filePath("my report.zip"), &messages, &status);
    // Unset before the first check, because a failed check leaves the function at once and the
    // variable would reach the next test.
    qunsetenv("LUMK4R_PORTS");
    QVERIFY(QFile::exists(path));
    QVERIFY2(status.contains(path) && status.contains("nothing"), qPrintable(status));
    QVERIFY(fileIn(readReport(path), "ports.txt").contains("/nonexistent/gimbal-port\tfrom LUMK4R_PORTS\tmissing"));
    // Nothing but the report was written beside it.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"my report.zip"});
}

void FeedbackReportTest::reportThatCannotBeSavedSaysWhyAndLeavesNothing()
{
    QList<Message> messages;
    QString status;
    // Nothing creates the folder "missing", so the report file cannot be made there.
    const QString path = saveThroughWindow("text", dir->filePath("missing/report.zip"), &messages, &status);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].title, QStringLiteral("Save Report"));
    // The reason after the colon depends on the system, so only the fixed start of the message is
    // compared.
    QVERIFY2(messages[0].text.startsWith("The report was not saved to " + path + ": "), qPrintable(messages[0].text));
    QVERIFY(status.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void FeedbackReportTest::cancelledSaveWritesNothing()
{
    QList<Message> messages;
    // A null path is what Qt's save dialog gives when the user cancels; it must lead neither to a
    // message nor to a file.
    saveThroughWindow("text", QString(), &messages);
    QVERIFY(messages.isEmpty());
    QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(FeedbackReportTest)
#include "tst_feedbackreport.moc"
