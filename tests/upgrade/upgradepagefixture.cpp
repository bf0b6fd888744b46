// What the upgrade page's tests share (see upgradepagefixture.h).

#include "upgradepagefixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRandomGenerator>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>

QByteArray firmwareImage(int fileBytes, quint32 seed)
{
    QByteArray file = kHeaderWord.left(fileBytes);
    QRandomGenerator random(seed);
    while (file.size() < fileBytes)
        file += char(random.bounded(256));
    return file;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

std::function<bool(const QJsonObject &)> traceEvent(const char *name)
{
    return [name](const QJsonObject &e) { return e.value("dir") == "event" && e.value("event") == name; };
}

MessageLines messageLines(const QTextEdit *box)
{
    MessageLines lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        lines.texts << block.text();
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat()
                                                              : block.begin().fragment().charFormat();
        lines.colours << (format.hasProperty(QTextFormat::ForegroundBrush)
                              ? format.foreground().color().name() : QString());
        lines.headingLevels << block.blockFormat().headingLevel();
    }
    return lines;
}

void UpgradePageFixture::initTestCase()
{
    // Backups go to a folder of this run, never to the user's own.
    QVERIFY(dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

void UpgradePageFixture::init()
{
    folder = std::make_unique<TestProgramFolder>();
    QVERIFY(folder->isValid());
    answers = DialogAnswers();
}

void UpgradePageFixture::cleanup()
{
    window.reset();
    qDeleteAll(qApp->findChildren<QTranslator *>());
    folder.reset();
}

void UpgradePageFixture::makeWindow(const QStringList &ports, const QString &selected)
{
    if (!selected.isEmpty())
        QSettings(folder->sysIniPath(), QSettings::IniFormat).setValue("System/Port", selected);
    window = std::make_unique<mainWidget>(folder->path(), [ports] { return ports; });
    window->setDialogs(answers.dialogs());
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window.get()), "the window was not shown");
    // The system's ports are listed once the window has been drawn.
    QTRY_VERIFY2_WITH_TIMEOUT(window->portsListed(), "the window never listed the ports", 5000);
}

void UpgradePageFixture::connectToSimulator(GimbalSim &sim, const QStringList &arguments)
{
    QVERIFY2(sim.start(arguments + QStringList{"--flash-out", sim.filePath("flashed.bin")}),
             qPrintable(sim.errorString()));
    makeWindow({sim.portPath()}, sim.portPath());
    QCOMPARE(window->findChild<QComboBox *>("portSelector")->currentText(), sim.portPath());
    QTest::mouseClick(connectButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(statusText(), QString("Connected"), kGimbalTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QLabel *>("stateLabel")->text(),
                              QString("Gimbal State : Stop"), kGimbalTimeoutMs);
    // The parameters read, as the basic page's controls show, so that a run can back them up.
    QTRY_VERIFY2_WITH_TIMEOUT(window->findChild<QSpinBox *>("spinBoxRollMaxRate")->isEnabled(),
                              "the gimbal's parameters were not read", kGimbalTimeoutMs);
    showUpgradePage();
}

void UpgradePageFixture::showUpgradePage()
{
    window->findChild<QListWidget *>("pageList")->setCurrentRow(2);
    QVERIFY(page()->isVisible());
}

void UpgradePageFixture::chooseFirmware(const QString &path)
{
    answers->files = {path};
    QTest::mouseClick(page()->findChild<QPushButton *>("pushButtonOpenFile"), Qt::LeftButton);
}

void UpgradePageFixture::startUpgrade(QMessageBox::StandardButton answer)
{
    answers->buttons = {answer};
    QTest::mouseClick(upgradeButton(), Qt::LeftButton);
    // An answer the page did not ask for is not left for a later box.
    answers->buttons.clear();
}

QString UpgradePageFixture::chooseFirmware(GimbalSim &sim, const QByteArray &contents)
{
    const QString path = sim.filePath("firmware.syaf2");
    if (!writeFile(path, contents))
        qWarning("cannot write %s", qPrintable(path));
    chooseFirmware(path);
    return path;
}

QByteArray UpgradePageFixture::flashed(const GimbalSim &sim) const
{
    QFile file(sim.filePath("flashed.bin"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(nothing flashed)");
}

