#include "upgrademessages.h"

#include "upgradestatus.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace UpgradeMessages {

namespace {

enum class Tone { Headway, Failure };

struct StatusText {
    qint32 status;
    Tone tone;
    const char *text;
};

const StatusText kStatusTexts[] = {
    {UpgradeEnded, Tone::Headway, QT_TRANSLATE_NOOP("updatesettingpage", "Exit")},
    {UpgradePortOpened, Tone::Headway, QT_TRANSLATE_NOOP("updatesettingpage", "%1 open OK")},
    {UpgradePortOpenFailed, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "%1 open error")},
    {UpgradeLoaderVersionRefused, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Version Error")},
    {UpgradeBadCommandCrcRepeated, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Send Check Error")},
    {UpgradeBrokenReplyRepeated, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Recv Check Error")},
    {UpgradeImageSizeNotMultipleOf16, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "File Error")},
    {UpgradeFileOpened, Tone::Headway, QT_TRANSLATE_NOOP("updatesettingpage", "File open OK")},
    {UpgradeFileOpenFailed, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "File Open Error")},
    {UpgradeEraseFailed, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Erase Error")},
    {UpgradeImageTooLarge, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "File Size Error")},
    {UpgradePacketLengthError, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Length Error")},
    {UpgradeDownloadBegins, Tone::Headway,
     QT_TRANSLATE_NOOP("updatesettingpage", "Upgrading now, please wait...")},
    {UpgradeDownloadDone, Tone::Headway, QT_TRANSLATE_NOOP("updatesettingpage", "Upgraded OK")},
    {UpgradePacketAddressError, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Address Error")},
    {UpgradeProgrammingFailed, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Flash Error")},
    {UpgradeAppHeadFailed, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Head Error")},
    {UpgradeAppStartFailed, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "Go to App Error")},
    {UpgradeWrongDevice, Tone::Failure,
     QT_TRANSLATE_NOOP("updatesettingpage", "Device Error, please check module connection")},
    {UpgradeStateError, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "State Error")},
    {UpgradeAppStartUnconfirmed, Tone::Failure,
     QT_TRANSLATE_NOOP("updatesettingpage",
                       "Firmware written; the gimbal did not confirm that it started — power it off and on")},
    {UpgradeLoaderNotAnswering, Tone::Failure, QT_TRANSLATE_NOOP("updatesettingpage", "The gimbal stopped answering")},
};

// The statuses after which a run ends without having started the new firmware.
const qint32 kFailureEndings[] = {
    UpgradeUnexpectedReply,     UpgradePortOpenFailed,     UpgradeLoaderVersionRefused, UpgradeImageSizeNotMultipleOf16,
    UpgradeFileOpenFailed,      UpgradeEraseFailed,        UpgradeImageTooLarge,        UpgradePacketLengthError,
    UpgradePacketAddressError,  UpgradeProgrammingFailed,  UpgradeAppHeadFailed,        UpgradeAppStartFailed,
    UpgradeWrongDevice,         UpgradeStateError,         UpgradeLoaderNotAnswering,
};

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

QString heading(Tone tone, const QString &text)
{
    const char *colour = tone == Tone::Headway ? "#000000" : "#ff0000";
    return QStringLiteral("<h6><font color=%1>%2</font></h6>").arg(QLatin1String(colour), text.toHtmlEscaped());
}

} // namespace

QString statusLine(qint32 status, const QString &port)
{
    const auto found = std::find_if(std::begin(kStatusTexts), std::end(kStatusTexts),
                                    [status](const StatusText &entry) { return entry.status == status; });
    if (found == std::end(kStatusTexts))
        return {};
    QString text = translated(found->text);
    if (status == UpgradePortOpened || status == UpgradePortOpenFailed)
        text = text.arg(port);
    return heading(found->tone, text);
}

QString progressLine(qint32 percent)
{
    return translated(QT_TRANSLATE_NOOP("updatesettingpage", "Upgrade Progress: %1%")).arg(percent);
}

bool endsInFailure(qint32 status)
{
    return std::find(std::begin(kFailureEndings), std::end(kFailureEndings), status) != std::end(kFailureEndings);
}

QString portLostLine(const QString &port)
{
    return heading(Tone::Failure,
                   translated(QT_TRANSLATE_NOOP("updatesettingpage", "The connection through %1 was lost")).arg(port));
}

QString adviceLine(Reached reached)
{
    const char *text = nullptr;
    switch (reached) {
    case Reached::NothingErased:
        text = QT_TRANSLATE_NOOP("updatesettingpage",
                                 "The gimbal's firmware has not been changed. Check the connection and the file, "
                                 "then start the upgrade again.");
        break;
    case Reached::Erasing:
        text = QT_TRANSLATE_NOOP("updatesettingpage",
                                 "The new firmware is only partly written and the gimbal waits in its boot loader. "
                                 "Start the upgrade again; if the gimbal does not answer, power it off and on first.");
        break;
    case Reached::Written:
        text = QT_TRANSLATE_NOOP("updatesettingpage",
                                 "The new firmware is written but the gimbal has not started it. Power it off and on; "
                                 "if it does not start, upgrade again.");
        break;
    }
    return heading(Tone::Headway, translated(text));
}

QString watchdogLine(int seconds)
{
    return heading(Tone::Failure,
                   translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                "The upgrade made no headway for %1 s and was cancelled"))
                       .arg(seconds));
}

QString firmwareRefusedLine(const FirmwareFile::Problem &problem, const QString &file)
{
    using Problem = FirmwareFile::Problem;
    switch (problem.kind) {
    case Problem::None:
    case Problem::Missing:
        return {};
    case Problem::Unreadable:
        return heading(Tone::Failure,
                       translated(QT_TRANSLATE_NOOP("updatesettingpage", "Cannot read the firmware file %1: %2"))
                           .arg(file, problem.reason));
    case Problem::NoImage:
        return heading(Tone::Failure,
                       translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                    "The firmware file %1 holds no firmware: it has only %2 bytes"))
                           .arg(file)
                           .arg(problem.bytes));
    case Problem::BrokenImage:
        return heading(Tone::Failure,
                       translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                    "The firmware file %1 is not a firmware image: its %2 bytes are "
                                                    "not a 4-byte header followed by whole 16-byte blocks"))
                           .arg(file)
                           .arg(problem.bytes));
    }
    return {};
}

QString untouchedLine()
{
    return heading(Tone::Headway, translated(QT_TRANSLATE_NOOP(
                                      "updatesettingpage",
                                      "Nothing was sent to the gimbal: its firmware is unchanged and it stays connected.")));
}

QString wrongDeviceLine()
{
    return heading(Tone::Headway,
                   translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                "The boot loader refused this image: the file may be for another "
                                                "device. Choose the firmware made for the LUM K-4R.")));
}

QString cancelledLine()
{
    return heading(Tone::Failure, translated(QT_TRANSLATE_NOOP("updatesettingpage", "The upgrade was cancelled")));
}

QString reconnectingLine()
{
    return heading(Tone::Headway, translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                               "Connecting to the gimbal to read its new firmware...")));
}

QString newVersionLine(const QString &version)
{
    return heading(Tone::Headway,
                   translated(QT_TRANSLATE_NOOP("updatesettingpage", "The gimbal now runs firmware %1")).arg(version));
}

} // namespace UpgradeMessages
