/*
 * Plays a scripted session on the real window: it starts the simulator, clicks the window's
 * buttons, waits for the expected texts and saves pictures. run() chains the steps, and each
 * relies on the state the one before it left behind. There is no running event loop, so progress
 * that depends on events comes from waitFor(), which handles them until a condition holds. The
 * window's dialogs are answered by callbacks during the click; these leave counts and a picture in
 * members, by which the steps tell what opened. A failing step leaves its reason in the shared
 * error text.
 */
#include "shotdirector.h"

#include "gimbalsim.h"
#include "mainwidget.h"
#include "parametertable.h"
#include "systemsettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVector>

#include <utility>

namespace {

// Upper limits, not pauses: waitFor() returns as soon as its condition holds.
constexpr int kGimbalTimeoutMs = 10000;
constexpr int kUpgradeTimeoutMs = 30000;
constexpr int kEventSliceMs = 10;
// Long enough for the simulated gimbal to settle on its initial angles after Run.
constexpr int kSettleMs = 1500;
// The upgrade is caught with its progress line part way up.
constexpr int kProgressShownPercent = 40;
// Tool bar and status bar as parts of the 850 × 600 window.
constexpr int kTitleBarHeightPx = 25;
constexpr int kToolBarHeightPx = 100;
constexpr int kStatusBarHeightPx = 40;
// The simulated controller's device word ("LK4R") and an image of 48 KiB: at 115200 baud
// about five seconds of download, time enough to catch it half way.
const char kDeviceWordHex[] = "4c4b3452";
constexpr int kImageBytes = 48 * 1024;
// A whole backup of a fresh gimbal in which one value fits no byte.
QByteArray refusedFile()
{
    QByteArray text("[General]\n");
    for (const ParameterRow &param : parameterTable()) {
        // The key has to match one in the table; otherwise no line gets the 300 and the file is a
        // plain backup of default values.
        const bool wrong = qstrcmp(param.fileKey, "LUMK4R_roll_max_rate") == 0;
        text += QByteArray(param.fileKey) + '=' + QByteArray::number(wrong ? 300 : param.defaultValue) + '\n';
    }
    return text;
}

// The frame drawn around a dialog in a picture.
constexpr int kDialogTitlePx = 24;
constexpr int kDialogBorderPx = 3;

// Rows of the window's page list as showPage() selects them; they must follow the order of that
// list.
enum PageRow { BasicRow = 0, ToolsRow = 1, InfoRow = 2 };

// Looks up a text as the window shows it, in the language in use. Context and source text must
// match the program's own exactly: an unknown pair comes back untranslated, and a comparison with
// a translated label would then fail.
QString tr(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// A short write counts as failure, so no step goes on with a truncated file.
bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

QByteArray firmwareImage()
{
    QByteArray image = QByteArray::fromHex(kDeviceWordHex);
    image.reserve(4 + kImageBytes);
    // A fixed pattern, the same in every run: 7, 138, 13 and so on. As 131 is odd, all 256 byte
    // values occur before the pattern repeats.
    for (int i = 0; i < kImageBytes; ++i)
        image += char((i * 131 + 7) & 0xff);
    return image;
}

} // namespace

ShotDirector::ShotDirector(const QString &outputFolder, quint8 language)
    : folder(outputFolder)
    , language(language)
    , sim(std::make_unique<GimbalSim>())
{
}

// The window goes first, while the simulator it is connected to still runs. Its callbacks also
// point into this object, so it must not outlive it. The temporary program folder is removed
// afterwards, with the other members.
ShotDirector::~ShotDirector()
{
    window.reset();
    sim->stop();
}

// Stops at the first step that fails, so that its message is kept. The order matters: the
// calibration and import steps choose no page and are pictured over the tools page shown before
// them, and the upgrades come last because the final one fails on purpose.
bool ShotDirector::run()
{
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    return connectToGimbal() && shootBasicPage() && shootToolsPage() && shootCalibrationQuestion()
           && shootRefusedImport() && shootUpgrade();
}

bool ShotDirector::connectToGimbal()
{
    // Paced as a real line, so that the upgrade takes long enough to be seen under way.
    if (!sim->start({QStringLiteral("--baud"), QStringLiteral("115200")})) {
        error = QStringLiteral("the simulated gimbal did not start: %1").arg(sim->errorString());
        return false;
    }
    // The window reads the language and the port from the sys.ini of its program folder, and
    // lists the simulator's port alone, whatever ports the machine has.
    const QDir translations(QCoreApplication::applicationDirPath() + QStringLiteral("/language"));
    // Once something has failed, the loop's && skips the remaining copies, so nothing is copied
    // for an invalid temporary folder.
    bool copied = programFolder.isValid() && QDir(programFolder.path()).mkpath(QStringLiteral("language"));
    for (const QString &name : translations.entryList({QStringLiteral("*.qm")}, QDir::Files))
        copied = copied && QFile::copy(translations.filePath(name), programFolder.filePath(QStringLiteral("language/") + name));
    if (!copied) {
        error = QStringLiteral("cannot give the window a program folder with the translations");
        return false;
    }
    // Language and port must be written before the window is created, because it takes them from
    // this folder.
    const SystemSettings settings(programFolder.path());
    settings.setLanguage(language);
    settings.setPort(sim->portPath());

    const QStringList ports{sim->portPath()};
    // The list is captured by value, so the function stays usable after this method has returned.
    window = std::make_unique<mainWidget>(programFolder.path(), [ports] { return ports; });
    window->setWindowTitle(QStringLiteral("LUM K-4R"));
    // Installed before the window is shown, so that no dialog can open without an answer and wait
    // for a user who isn't there.
    answerDialogs();
    window->show();
    if (!waitFor([this] { return window->isVisible() && window->portsListed(); }, kGimbalTimeoutMs,
                 QStringLiteral("the window showing its ports")))
        return false;
    auto *selector = window->findChild<QComboBox *>(QStringLiteral("portSelector"));
    if (!selector || selector->currentText() != sim->portPath()) {
        error = QStringLiteral("the simulator's port is not preselected");
        return false;
    }
    // click() runs the button's handlers before it returns, but the gimbal's answers arrive later
    // as events, hence the waits that follow.
    window->findChild<QPushButton *>(QStringLiteral("connectButton"))->click();
    if (!waitFor([this] { return labelText("statusLabel") == tr("statusWidget", "Connected"); }, kGimbalTimeoutMs,
                 QStringLiteral("\"Connected\" in the status bar")))
        return false;
    // The gimbal's own values on the basic page: the factory tilt rate of the simulator.
    auto *pitchRate = window->findChild<QSpinBox *>(QStringLiteral("spinBoxPitchMaxRate"));
    if (!waitFor([pitchRate] { return pitchRate->value() == 60; }, kGimbalTimeoutMs,
                 QStringLiteral("the gimbal's parameters on the basic page")))
        return false;
    window->findChild<QPushButton *>(QStringLiteral("runButton"))->click();
    if (!waitFor([this] { return labelText("stateLabel") == tr("statusWidget", "Gimbal State : Run"); },
                 kGimbalTimeoutMs, QStringLiteral("the gimbal running")))
        return false;
    QDeadlineTimer settle(kSettleMs);
    // A pause that keeps handling events. The condition turns true after 1500 ms and waitFor()
    // tests it before its own limit of 3000 ms, so this can't time out; the result and the empty
    // description are not needed.
    waitFor([&settle] { return settle.hasExpired(); }, kSettleMs * 2, QString());
    return true;
}

bool ShotDirector::shootBasicPage()
{
    showPage(BasicRow);
    const QPixmap whole = window->grab();
    // The pixmap's height is in device pixels while grab() takes logical ones. At a ratio of 2, a
    // 600 pixel window gives 1200 / 2 - 40 = 560 as the top of the status bar.
    const int statusTop = whole.height() / whole.devicePixelRatio() - kStatusBarHeightPx;
    return save(whole, "basic") && save(window->grab(QRect(0, kTitleBarHeightPx, mainWidget::kWidthPx, kToolBarHeightPx)), "toolbar")
           && save(window->grab(QRect(0, statusTop, mainWidget::kWidthPx, kStatusBarHeightPx)), "statusbar");
}

bool ShotDirector::shootToolsPage()
{
    showPage(ToolsRow);
    auto *accelerationMod = window->findChild<QLineEdit *>(QStringLiteral("lineEditAccMod"));
    // The field's text is the sign of telemetry: the wait ends as soon as it is no longer empty.
    if (!waitFor([accelerationMod] { return !accelerationMod->text().isEmpty(); }, kGimbalTimeoutMs,
                 QStringLiteral("telemetry on the tools page")))
        return false;
    return save(window->grab(), "tools");
}

bool ShotDirector::shootCalibrationQuestion()
{
    // Cleared so that the picture of an earlier dialog can't pass for this one.
    dialogShot = QPixmap();
    // Answered "No": nothing is sent to the gimbal.
    window->findChild<QPushButton *>(QStringLiteral("pushButtonCalibSensor"))->click();
    // The picture has to come from runDialog, which rejects the dialog. A message box with a Yes
    // button would be answered Yes and leave no picture, so it would end here as well.
    if (dialogShot.isNull()) {
        error = QStringLiteral("the sensor calibration's question did not open");
        return false;
    }
    return save(dialogShot, "calibrate");
}

bool ShotDirector::shootRefusedImport()
{
    // The folder vanishes when this method returns, so the import has to be finished with the file
    // by the end of the click.
    QTemporaryDir files(QDir::tempPath() + QStringLiteral("/parameters-XXXXXX"));
    const QString path = files.filePath(QStringLiteral("gimbal-backup.conf"));
    if (!files.isValid() || !writeFile(path, refusedFile())) {
        error = QStringLiteral("cannot write the refused parameter file");
        return false;
    }
    nextFile = path;
    // Comparing the count before and after the click tells a file dialog that never opened from a
    // file that was accepted without complaint; each has its own message below.
    const int asked = fileDialogs;
    dialogShot = QPixmap();
    window->findChild<QPushButton *>(QStringLiteral("pushButtonImportParameters"))->click();
    if (fileDialogs == asked) {
        error = QStringLiteral("the parameter file dialog did not open");
        return false;
    }
    if (dialogShot.isNull()) {
        error = QStringLiteral("the import was not refused");
        return false;
    }
    return save(dialogShot, "import-refused");
}

bool ShotDirector::shootUpgrade()
{
    showPage(InfoRow);
    const QString firmware = sim->filePath(QStringLiteral("K4R-firmware.syaf2"));
    if (!writeFile(firmware, firmwareImage())) {
        error = QStringLiteral("cannot write the firmware file");
        return false;
    }
    // Must be set before the click, because the file dialog is answered while click() is still
    // running.
    nextFile = firmware;
    const int asked = fileDialogs;
    window->findChild<QPushButton *>(QStringLiteral("pushButtonOpenFile"))->click();
    if (fileDialogs == asked) {
        error = QStringLiteral("the firmware file dialog did not open");
        return false;
    }

    auto *messages = window->findChild<QTextEdit *>(QStringLiteral("textEdit"));
    const QString progress = tr("updatesettingpage", "Upgrade Progress: %1%");
    // The part of the translated line before the number, "Upgrade Progress: " in English, serves
    // to find the line in whatever language is shown.
    const QString progressHead = progress.left(progress.indexOf(QLatin1String("%1")));
    if (!startUpgrade())
        return false;
    // Reads the newest progress line, since the page may hold several: "Upgrade Progress: 42%"
    // gives 42, the digits up to the next percent sign. Without such a line the result is -1,
    // which is below any percentage waited for.
    const auto percentShown = [messages, progressHead] {
        const QString text = messages->toPlainText();
        const int at = text.lastIndexOf(progressHead);
        return at < 0 ? -1 : text.mid(at + progressHead.size()).section(QLatin1Char('%'), 0, 0).toInt();
    };
    if (!waitFor([&] { return percentShown() >= kProgressShownPercent; }, kUpgradeTimeoutMs,
                 QStringLiteral("the upgrade's progress passing %1%").arg(kProgressShownPercent))) {
        // Added to the message waitFor() has just set, so it must come after the wait.
        error += QStringLiteral("; the page shows: ") + messages->toPlainText();
        return false;
    }
    if (!save(window->grab(), "upgrade-progress"))
        return false;
    const QString exitLine = tr("UpgradeRunTracker", "Exit");
    const QString done = tr("UpgradeRunTracker", "Upgraded OK");
    // Waits for the line that ends a run, good or bad, and looks at the outcome afterwards.
    // Waiting for the success text itself would spend the whole 30 seconds on a failed run and
    // report only a timeout.
    if (!waitFor([&] { return messages->toPlainText().contains(exitLine); }, kUpgradeTimeoutMs,
                 QStringLiteral("the upgrade's end")))
        return false;
    if (!messages->toPlainText().contains(done)) {
        error = QStringLiteral("the upgrade failed: %1").arg(messages->toPlainText());
        return false;
    }
    if (!save(window->grab(), "upgrade-done"))
        return false;

    // A second run whose first block the boot loader refuses: the gimbal is left waiting in it.
    if (!sim->control(QStringLiteral("set loader-fail 4:21:1")).startsWith(QLatin1String("ok"))) {
        error = QStringLiteral("the simulator did not take the loader fault");
        return false;
    }
    const QString flashError = tr("UpgradeRunTracker", "Flash Error");
    if (!startUpgrade())
        return false;
    // This wait relies on the first run's text being gone from the page once the click has
    // returned; an old "Exit" line would satisfy it at once.
    if (!waitFor([&] { return messages->toPlainText().contains(exitLine); }, kUpgradeTimeoutMs,
                 QStringLiteral("the failed upgrade's end")))
        return false;
    if (!messages->toPlainText().contains(flashError)) {
        error = QStringLiteral("the second upgrade did not fail as planned: %1").arg(messages->toPlainText());
        return false;
    }
    return save(window->grab(), "upgrade-failed");
}

bool ShotDirector::startUpgrade()
{
    // The page asks before it flashes; the user says Yes.
    const int asked = questions;
    // The question is answered during the click, so the count has already changed when click()
    // returns if the question was asked.
    window->findChild<QPushButton *>(QStringLiteral("pushButtonStartUpgrade"))->click();
    if (questions == asked) {
        error = QStringLiteral("the question before the upgrade was not asked");
        return false;
    }
    return true;
}

// Tests the condition before the deadline, so one that already holds succeeds at once, and one
// that came true during a slow slice of events still counts. On a timeout it overwrites the error
// text with what was being waited for.
bool ShotDirector::waitFor(const std::function<bool()> &condition, int timeoutMs, const QString &what)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            error = QStringLiteral("timed out waiting for %1").arg(what);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

bool ShotDirector::save(const QPixmap &picture, const char *name)
{
    const QString path = QDir(folder).filePath(QLatin1String(name) + QLatin1String(".png"));
    if (picture.isNull() || !picture.save(path)) {
        error = QStringLiteral("cannot save %1").arg(path);
        return false;
    }
    return true;
}

// Draws the dialog centred in the window, with a title strip above and a border on the other three
// sides. In an 850 × 600 window a 400 × 200 dialog gets a frame of 406 × 227 at (222, 188), and
// its contents go to (225, 212).
QPixmap ShotDirector::windowWithDialog(QWidget *dialog)
{
    QPixmap shot = window->grab();
    const QPixmap box = dialog->grab();
    // Brought to logical pixels, the unit of the window's width and height and of the painter's
    // coordinates.
    const QSize boxSize = box.size() / box.devicePixelRatio();
    // Offscreen windows have no frame; a plain one with the dialog's title stands in for it.
    const QRect frame(QPoint((mainWidget::kWidthPx - boxSize.width()) / 2 - kDialogBorderPx,
                             (mainWidget::kHeightPx - boxSize.height() - kDialogTitlePx) / 2),
                      QSize(boxSize.width() + 2 * kDialogBorderPx,
                            boxSize.height() + kDialogTitlePx + kDialogBorderPx));
    QPainter painter(&shot);
    painter.fillRect(frame, QColor(0x2b, 0x3a, 0x48));
    painter.setPen(Qt::white);
    painter.drawText(QRect(frame.left() + 8, frame.top(), frame.width() - 16, kDialogTitlePx),
                     Qt::AlignVCenter | Qt::AlignLeft, dialog->windowTitle());
    painter.drawPixmap(frame.left() + kDialogBorderPx, frame.top() + kDialogTitlePx, box);
    return shot;
}

void ShotDirector::answerDialogs()
{
    UserDialogs dialogs;
    dialogs.chooseFile = [this](QWidget *, const FileDialogRequest &) {
        ++fileDialogs;
        // Each file is handed out once; a further dialog that no step prepared gets an empty name.
        return std::exchange(nextFile, QString());
    };
    // Takes the place of running the dialog: it is pictured and then reported as cancelled, so the
    // caller goes on at once.
    dialogs.runDialog = [this](QDialog &dialog) {
        dialogShot = pictureOfDialog(dialog);
        return int(QDialog::Rejected);
    };
    dialogs.showMessage = [this](QWidget *parent, const MessageBoxRequest &request) {
        // A question is answered Yes; nothing else the window asks in these states is one.
        if (request.buttons & QMessageBox::Yes) {
            ++questions;
            return QMessageBox::Yes;
        }
        // Built only to be pictured. It never runs, and the answer is Ok whichever buttons it
        // shows.
        QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
        box.setInformativeText(request.informativeText);
        if (request.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(request.defaultButton);
        dialogShot = pictureOfDialog(box);
        return QMessageBox::Ok;
    };
    dialogs.runMenu = [](QMenu &, const QPoint &) {};
    // The callbacks hold a pointer to this object and change its counts and picture, which the
    // steps read after each click.
    window->setDialogs(dialogs);
}

QPixmap ShotDirector::pictureOfDialog(QWidget &dialog)
{
    // Shown without an event loop of its own, long enough to be laid out and drawn.
    dialog.show();
    // Handles the events that showing the dialog has caused, so that it is laid out before it is
    // grabbed.
    QCoreApplication::processEvents();
    QPixmap shot = windowWithDialog(&dialog);
    dialog.hide();
    return shot;
}

void ShotDirector::showPage(int row)
{
    window->findChild<QListWidget *>(QStringLiteral("pageList"))->setCurrentRow(row);
    // Lets the window finish the change of page before the caller grabs it or looks for its
    // contents.
    QCoreApplication::processEvents();
}

QString ShotDirector::labelText(const char *name) const
{
    const auto *label = window->findChild<QLabel *>(QLatin1String(name));
    // A missing label reads as empty text, so a wait for it ends in a named timeout instead of a
    // crash.
    return label ? label->text() : QString();
}
