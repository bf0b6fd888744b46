#include "flashjob.h"

#include "romflashlib.h"
#include "romflashlimits.h"

namespace {

// Beyond the longest step, the room a run is left without an event before it is given up on.
constexpr int kWatchdogMarginMs = 5000;

struct Ending {
    qint32 status;
    ExitCode result;
    const char *text;
};

// Every status after which the run ends, and what it means.
const Ending kEndings[] = {
    {UpgradeUnexpectedReply, ExitCode::Failed, "the boot loader gave an unexpected reply"},
    {UpgradeImageSizeNotMultipleOf16, ExitCode::BadFile, "the image is empty or its size is not a multiple of 16 bytes"},
    {UpgradeFileOpenFailed, ExitCode::BadFile, "the firmware file cannot be opened"},
    {UpgradeEraseFailed, ExitCode::Failed, "erasing the flash failed"},
    {UpgradeImageTooLarge, ExitCode::Refused, "the image is too large for the gimbal"},
    {UpgradePacketLengthError, ExitCode::Failed, "the boot loader reported a packet length error"},
    {UpgradePacketAddressError, ExitCode::Failed, "the boot loader reported a packet address error"},
    {UpgradeProgrammingFailed, ExitCode::Failed, "programming the flash failed"},
    {UpgradeAppHeadFailed, ExitCode::Failed, "writing the application head failed"},
    {UpgradeAppStartFailed, ExitCode::Failed, "starting the new firmware failed"},
    {UpgradeWrongDevice, ExitCode::Refused, "the file is not meant for this gimbal"},
    {UpgradeStateError, ExitCode::Failed, "the boot loader reported a state error"},
    {UpgradeAppStartUnconfirmed, ExitCode::NoAnswer,
     "every block was written, but the start of the new firmware was not confirmed; switch the gimbal off and on"},
    {UpgradeLoaderNotAnswering, ExitCode::NoAnswer, "the boot loader stopped answering"},
};

} // namespace

FlashJob::FlashJob(const QString &port, const QString &firmware, int loaderWaitMs, QObject *parent)
    : QObject(parent)
    , lib(RomflashLib::createClass())
    , portName(port)
    , firmwarePath(firmware)
{
    loaderWait.setSingleShot(true);
    loaderWait.setInterval(loaderWaitMs);
    connect(&loaderWait, &QTimer::timeout, this,
            [this] { giveUp(QStringLiteral("the boot loader did not answer within %1 s").arg(loaderWait.interval() / 1000.0)); });
    watchdog.setSingleShot(true);
    watchdog.setInterval(int(romflash::kLongestStepTimeoutMs) + kWatchdogMarginMs);
    connect(&watchdog, &QTimer::timeout, this,
            [this] { giveUp(QStringLiteral("the run went %1 s without news").arg(watchdog.interval() / 1000)); });
}

FlashJob::~FlashJob()
{
    RomflashLib::destroyClass(lib);
}

void FlashJob::start()
{
    stage = QStringLiteral("opening the port");
    clock.start();
    lib->init(this);
    lib->start(portName, firmwarePath);
    if (loaderWait.interval() > 0)
        loaderWait.start();
    watchdog.start();
}

void FlashJob::cancel()
{
    if (finished || cancelled)
        return;
    cancelled = true;
    stage = QStringLiteral("cancelling");
    loaderWait.stop();
    lib->stop();
    emit changed();
}

void FlashJob::giveUp(const QString &why)
{
    if (finished || cancelled)
        return;
    fail(ExitCode::NoAnswer, why);
    loaderWait.stop();
    lib->stop();
}

double FlashJob::seconds() const
{
    if (endedAtS >= 0)
        return endedAtS;
    return clock.isValid() ? clock.nsecsElapsed() / 1e9 : 0;
}

FlashProgress FlashJob::progress() const
{
    FlashProgress p;
    p.port = portName;
    p.stage = stage;
    p.percent = percent;
    p.imageBytes = imageBytes;
    p.writing = writing;
    p.elapsedS = writeClock.isValid() ? writeClock.nsecsElapsed() / 1e9 : 0;
    return p;
}

bool FlashJob::event(QEvent *e)
{
    if (e->type() != UpgradeEvent::kEventType)
        return QObject::event(e);
    const auto *upgrade = static_cast<UpgradeEvent *>(e);
    const qint32 value = upgrade->status == UpgradeProgress ? upgrade->progress : upgrade->imageSize;
    take(upgrade->status, value);
    return true;
}

void FlashJob::fail(ExitCode result, const QString &why)
{
    if (resultKnown)
        return;
    resultKnown = true;
    code = result;
    text = why;
}

void FlashJob::take(qint32 status, qint32 value)
{
    if (finished)
        return;
    watchdog.start();
    switch (status) {
    case UpgradePortOpened:
        portOpened = true;
        break;
    case UpgradePortOpenFailed:
        fail(ExitCode::PortError, portOpened ? QStringLiteral("the line failed during the run")
                                             : QStringLiteral("the port cannot be opened"));
        break;
    case UpgradeImageSizeKnown:
        imageBytes = value;
        break;
    case UpgradeWaitingForLoader:
        stage = QStringLiteral("waiting for the loader");
        break;
    case UpgradeLoaderVersionAccepted:
        loaderWait.stop();
        stage = QStringLiteral("checking the image");
        break;
    case UpgradeLoaderVersionRefused:
        loaderWait.stop();
        fail(ExitCode::Refused, QStringLiteral("the boot loader's version is not the one this firmware needs"));
        break;
    case UpgradeEraseBegins:
        erased = true;
        stage = QStringLiteral("erasing");
        break;
    case UpgradeDownloadBegins:
        stage = QStringLiteral("writing");
        writing = true;
        writeClock.start();
        break;
    case UpgradeProgress:
        percent = value;
        break;
    case UpgradeDownloadDone:
        percent = 100;
        stage = QStringLiteral("starting the firmware");
        break;
    case UpgradeAppStarted:
        if (!resultKnown) {
            resultKnown = true;
            code = ExitCode::Success;
            text = QStringLiteral("flashed and started");
        }
        break;
    case UpgradeEnded:
        break;
    default:
        for (const Ending &ending : kEndings) {
            if (ending.status == status)
                fail(ending.result, QString::fromLatin1(ending.text));
        }
        break;
    }
    if (status == UpgradeEnded) {
        finished = true;
        writing = false;
        endedAtS = seconds();
        loaderWait.stop();
        watchdog.stop();
        if (cancelled && !(resultKnown && code == ExitCode::Success)) {
            code = ExitCode::Cancelled;
            text = QStringLiteral("cancelled");
            resultKnown = true;
        } else if (!resultKnown) {
            fail(ExitCode::Failed, QStringLiteral("the run ended without starting the new firmware"));
        }
        if (code != ExitCode::Success && code != ExitCode::Refused && erased)
            text += QStringLiteral("; the gimbal's firmware is erased or incomplete: flash it again");
        stage = resultName(code);
        emit changed();
        emit ended();
        return;
    }
    emit changed();
}
