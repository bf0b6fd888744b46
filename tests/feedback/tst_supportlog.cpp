// The support log: a file that never grows past its cap and keeps its older parts, in the
// user's data folder, whose lines reach standard error only when asked for; what the program writes into it of a connection, a parameter write and an
// upgrade run (through the upgrade page's controller) against the simulated gimbal; and the
// feedback report that carries it.

#include "commrt.h"
#include "gimbalsim.h"
#include "logcategories.h"
#include "reportcontents.h"
#include "reportarchive.h"
#include "reportreader.h"
#include "rotatinglogfile.h"
#include "supportlog.h"
#include "upgradecontroller.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper limits, not delays: the waits that use them end as soon as the awaited signal arrives.
constexpr int kGimbalTimeoutMs = 5000;
constexpr int kRunTimeoutMs = 20000;

// Gives the same empty array for a file that cannot be opened as for an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What reached the handler the log hands on to: Qt's own, which writes standard error.
QStringList handedOn;

// Takes the place of Qt's handler beneath the log and keeps the bare message, so the level and
// category the log adds in its file do not show up here.
void recordHandedOn(QtMsgType, const QMessageLogContext &, const QString &message)
{
    handedOn.append(message);
}

} // namespace

// Takes the log from its parts to the whole: the rotating file alone, the form of a line, the
// folder, the echo to standard error, and at last a full session with the simulated gimbal. The
// message handler belongs to the whole process, so each test must leave it as it found it.
class SupportLogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fileRotatesAtItsCapAndKeepsItsOlderParts();
    void linesCarryTimeLevelAndCategory();
    void logLivesInTheUsersDataFolder();
    void standardErrorGetsTheLogOnlyWhenAskedFor_data();
    void standardErrorGetsTheLogOnlyWhenAskedFor();
    void logHoldsAConnectionParameterWriteAndUpgradeRun();

private:
    // One folder for the whole run, unlike the folders the tests make for themselves, because the
    // environment points to it from initTestCase() on.
    QTemporaryDir home;
};

void SupportLogTest::initTestCase()
{
    QVERIFY(home.isValid());
    // The user's folders are the test's own.
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    // Both names become part of the data folder's path, so they are set before a test asks for the
    // log's default folder.
    QCoreApplication::setOrganizationName("VELKO");
    QCoreApplication::setApplicationName("LUM K-4R");
}

void SupportLogTest::cleanup()
{
    // Runs after a failed test too, which may have returned before its own uninstall() and would
    // leave the log installed. It also runs when nothing is installed, so uninstall() has to allow
    // that.
    SupportLog::uninstall();
}

void SupportLogTest::fileRotatesAtItsCapAndKeepsItsOlderParts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("logs/test.log");
    constexpr qint64 kCapBytes = 100;
    // The current file and two older parts, at most three files in all.
    RotatingLogFile log(path, kCapBytes, 2);
    QStringList written;
    for (int i = 0; i < 12; ++i) {
        const QByteArray line = QByteArray("line ") + QByteArray::number(i).rightJustified(2, '0') + " " + QByteArray(22, 'x');
        QVERIFY(log.append(line));
        written << QString::fromLatin1(line);
    }
    const QStringList files = RotatingLogFile::existingFiles(path);
    QCOMPARE(files, (QStringList{path, path + ".1", path + ".2"}));
    QVERIFY(!QFile::exists(path + ".3"));
    QString kept;
    // The list runs from the newest file to the oldest, so it is read backwards to put the lines
    // in the order they were written.
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        QVERIFY2(QFileInfo(*it).size() <= kCapBytes, qPrintable(*it));
        kept += QString::fromLatin1(readAll(*it));
    }
    // Three lines to a file: the newest nine lines, in order, none cut.
    QCOMPARE(kept, written.mid(3).join('\n') + '\n');
}

void SupportLogTest::linesCarryTimeLevelAndCategory()
{
    // The pattern wants milliseconds and a closing Z, the ISO 8601 mark for UTC, so logs from
    // different time zones can be compared.
    const QString line = SupportLog::formatLine(QtWarningMsg, "lumk4r.port", "cannot open /dev/ttyUSB0");
    QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z warning lumk4r.port: cannot open /dev/ttyUSB0$)")
                 .match(line).hasMatch(), qPrintable(line));
}

void SupportLogTest::logLivesInTheUsersDataFolder()
{
    QCOMPARE(SupportLog::defaultFolder(), home.filePath("data/VELKO/LUM K-4R/logs"));
    SupportLog::install();
    QCOMPARE(SupportLog::currentFile(), home.filePath("data/VELKO/LUM K-4R/logs/lumk4r.log"));
    // A message without a category of its own is filed under Qt's "default".
    qInfo("a line for support");
    QVERIFY(readAll(SupportLog::currentFile()).contains(" info default: a line for support\n"));
    SupportLog::uninstall();
    qInfo("a line after the log was closed");
    QVERIFY(!readAll(home.filePath("data/VELKO/LUM K-4R/logs/lumk4r.log")).contains("after"));
}

void SupportLogTest::standardErrorGetsTheLogOnlyWhenAskedFor_data()
{
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("echoed");
    const QStringList all{"gimbalParam.index[3]=0", "connecting on ttyUSB0", "gimbal lost on ttyUSB0",
                          "the log folder is gone"};
    // A plain run echoes the critical line alone. Either way of asking echoes all four, and the
    // rule does so even for the lines in the "default" category, which its pattern does not name.
    QTest::newRow("plain run") << false << QString() << QStringList{"the log folder is gone"};
    QTest::newRow("--verbose") << true << QString() << all;
    QTest::newRow("QT_LOGGING_RULES") << false << "lumk4r.*.debug=true" << all;
}

void SupportLogTest::standardErrorGetsTheLogOnlyWhenAskedFor()
{
    QFETCH(bool, verbose);
    QFETCH(QString, rules);
    QFETCH(QStringList, echoed);
    // Whether the variable was set is kept apart from its value, since qgetenv() gives an empty
    // array both for an unset variable and for an empty one.
    const bool hadRules = qEnvironmentVariableIsSet("QT_LOGGING_RULES");
    const QByteArray rulesBefore = qgetenv("QT_LOGGING_RULES");
    if (rules.isEmpty())
        qunsetenv("QT_LOGGING_RULES");
    else
        qputenv("QT_LOGGING_RULES", rules.toLocal8Bit());
    // echoFor() has to run while the row's rules are in the environment; the old value is put back
    // right after it, before any check can end the test.
    const SupportLog::Echo echo = SupportLog::echoFor(verbose);
    if (hadRules)
        qputenv("QT_LOGGING_RULES", rulesBefore);
    else
        qunsetenv("QT_LOGGING_RULES");

    QTemporaryDir data;
    handedOn.clear();
    // The recorder goes in before the log, which hands lines on to the handler it finds, and comes
    // out after it. There is no check in between, so a failure cannot leave the recorder
    // installed.
    const QtMessageHandler testsOwn = qInstallMessageHandler(recordHandedOn);
    SupportLog::install(data.filePath("logs"), echo);
    // One line at each level, two by the "default" category and two by the link's own, so the echo
    // is tested for both.
    qDebug("gimbalParam.index[3]=0");
    qCInfo(lcLink) << "connecting on ttyUSB0";
    qCWarning(lcLink) << "gimbal lost on ttyUSB0";
    qCritical("the log folder is gone");
    SupportLog::uninstall();
    qInstallMessageHandler(testsOwn);

    QCOMPARE(handedOn, echoed);
    // The file keeps them all, whatever reaches standard error.
    const QString log = QString::fromUtf8(readAll(SupportLog::filePath(data.filePath("logs"))));
    for (const char *line : {" debug default: gimbalParam.index[3]=0\n", " info lumk4r.link: connecting on ttyUSB0\n",
                             " warning lumk4r.link: gimbal lost on ttyUSB0\n",
                             " critical default: the log folder is gone\n"})
        QVERIFY2(log.contains(QLatin1String(line)), qPrintable("the log lacks \"" + QString(line).trimmed() + "\"\n" + log));
}

// Follows one session in a single log: connecting, reading and writing the parameters, then an
// upgrade on the same simulated port. The link lives in a block of its own, so it is closed,
// stopped and destroyed before the upgrade opens that port.
void SupportLogTest::logHoldsAConnectionParameterWriteAndUpgradeRun()
{
    QTemporaryDir data;
    SupportLog::install(data.filePath("logs"));
    GimbalSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));

    {
        Commrt link;
        link.start();
        link.setPortName(sim.portPath());
        // The spy has to exist before connectCom(), or a quick answer from the gimbal could be
        // missed.
        QSignalSpy status(&link, &Commrt::statusChangedText);
        link.connectCom();
        QTRY_VERIFY2_WITH_TIMEOUT(status.contains(QVariantList{quint16(253)}), "the gimbal did not connect",
                                  kGimbalTimeoutMs);
        QSignalSpy parameters(&link, &Commrt::parametersChanged);
        QVERIFY2(parameters.count() > 0 || parameters.wait(kGimbalTimeoutMs), "the parameters were not read");
        // Nothing has changed the parameters since they were read, so the log must show the same
        // bytes for the read and for the write.
        link.request(WriteParams1);
        QTRY_VERIFY2_WITH_TIMEOUT(status.contains(QVariantList{quint16(252)}), "the parameter write was not taken",
                                  kGimbalTimeoutMs);
        link.closePort();
        link.stop();
    }

    // An upgrade run, reported as the upgrade page reports it.
    const QString firmware = sim.filePath("firmware.syaf2");
    QFile file(firmware);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The device word and 304 bytes of filling make a file of 308 bytes; the log gives both sizes,
    // 308 for the file and 304 for the image without its leading word.
    file.write(GimbalSim::defaultDeviceWord() + QByteArray(304, '\x5a'));
    // Closing writes out what is still buffered, so the controller finds the whole file.
    file.close();
    UpgradeController upgrade;
    QSignalSpy ended(&upgrade, &UpgradeController::runEnded);
    QStringList shown;
    connect(&upgrade, &UpgradeController::statusLine, this, [&](const QString &line) { shown << line; });
    QCOMPARE(upgrade.start(sim.portPath(), firmware), UpgradeController::StartOutcome::Started);
    QVERIFY2(ended.wait(kRunTimeoutMs), "the upgrade run did not end");
    QVERIFY2(shown.join('\n').contains("Upgraded OK"), qPrintable(shown.join('\n')));

    const QString log = QString::fromUtf8(readAll(SupportLog::filePath(data.filePath("logs"))));
    const QString port = sim.portPath();
    // The lines in the order they must appear. The two with parameter bytes have no newline, so
    // they fix only the start of the block, and more bytes may follow.
    const QStringList expected{
        " info lumk4r.link: connecting on " + port + "\n",
        " info lumk4r.link: gimbal connected on " + port + " - product code 27 firmware version 1.20\n",
        // The debug text the program has always written, as it was.
        " debug default: gimbalParam.index[3]=0\n",
        " info lumk4r.parameters: parameter block read: 01 01 01 01 1e 3c 3c",
        " info lumk4r.parameters: writing the parameter block: 01 01 01 01 1e 3c 3c",
        " info lumk4r.parameters: the gimbal took the parameter block\n",
        " info lumk4r.link: port " + port + " closed for the flashing library\n",
        " info lumk4r.upgrade: upgrade run started on " + port + " with " + firmware
            + " (308 bytes), firmware version before 1.20\n",
        " info lumk4r.upgrade: upgrade status 3 - " + port + " open OK\n",
        " info lumk4r.upgrade: upgrade status 15 (image 304 bytes, header word 52344b4c)\n",
        " info lumk4r.upgrade: upgrade status 22 - Upgraded OK\n",
        " info lumk4r.upgrade: upgrade status 27\n",
        " info lumk4r.upgrade: upgrade status 1 - Exit\n",
    };
    // Each search starts where the last match ended: other lines may lie between, but a line that
    // comes too early does not count.
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = log.indexOf(line, from);
        QVERIFY2(at >= 0, qPrintable("the log lacks, in this order: \"" + line.trimmed() + "\"\n" + log));
        from = at + line.size();
    }
    QVERIFY2(!log.contains("upgrade status 11"), "progress events are logged");

    // The feedback report carries that log as it is.
    ReportContents::Sources sources;
    sources.dataFolder = data.path();
    sources.systemPorts = [] { return QList<QSerialPortInfo>(); };
    const QString report = data.filePath("report.zip");
    // An empty string from write() means success; anything else is the reason, which a failed
    // comparison prints.
    QCOMPARE(ReportArchive::write(report, ReportContents::collect("after an upgrade", sources)), QString());
    const auto files = readReport(report);
    const auto logEntry = std::find_if(files.begin(), files.end(),
                                       [](const auto &f) { return f.first == "logs/lumk4r.log"; });
    QVERIFY(logEntry != files.end());
    // The log is still installed and may have grown since it was read above, so its start and its
    // last expected line are compared rather than the whole.
    QVERIFY(logEntry->second.startsWith(log.toUtf8().left(200)));
    QVERIFY(logEntry->second.contains("upgrade status 1 - Exit"));
}

QTEST_MAIN(SupportLogTest)
#include "tst_supportlog.moc"
