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
};

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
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
    const char *colour = found->tone == Tone::Headway ? "#000000" : "#ff0000";
    return QStringLiteral("<h6><font color=%1>%2</font></h6>").arg(QLatin1String(colour), text.toHtmlEscaped());
}

QString progressLine(qint32 percent)
{
    return translated(QT_TRANSLATE_NOOP("updatesettingpage", "Upgrade Progress: %1%")).arg(percent);
}

} // namespace UpgradeMessages
