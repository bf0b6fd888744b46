/*
 * Writes the course of each upgrade run to the upgrade log category, one entry per call and
 * without keeping state. Lines that carry texts use noquote(), as Qt would otherwise put each
 * QString in quotes and escape it.
 */
#include "upgraderunlog.h"

#include "firmwareversion.h"
#include "logcategories.h"
#include "upgradeevent.h"
#include "upgradestatus.h"

#include <QFileInfo>

namespace UpgradeRunLog {

void started(const QString &port, const QString &firmwareFile, quint8 firmwareVersionBefore)
{
    qCInfo(lcUpgrade).noquote() << "upgrade run started on" << port << "with" << firmwareFile
                                << QStringLiteral("(%1 bytes),").arg(QFileInfo(firmwareFile).size())
                                << "firmware version before" << FirmwareVersion::text(firmwareVersionBefore);
}

void status(const UpgradeEvent &event, const QString &shown)
{
    if (event.status == UpgradeProgress)
        return;
    QString details;
    // Details start with a space because they are joined directly to the status number. The header
    // word is printed as eight hex digits padded with zeros, so 0x1a2b reads 00001a2b.
    if (event.status == UpgradeLoaderVersionAccepted || event.status == UpgradeLoaderVersionRefused)
        details = QStringLiteral(" (loader version %1, required %2)").arg(event.reportedValue).arg(event.expectedValue);
    else if (event.status == UpgradeImageSizeKnown)
        details = QStringLiteral(" (image %1 bytes, header word %2)")
                      .arg(event.imageSize)
                      .arg(quint32(event.headerWord), 8, 16, QLatin1Char('0'));
    // The number goes in first, then both texts in one arg() call, so a percent sign in the shown
    // line is left alone. Status 1 without details, shown as "Done", gives "upgrade status 1 -
    // Done"; with nothing shown the dash goes too.
    qCInfo(lcUpgrade).noquote() << QStringLiteral("upgrade status %1%2%3")
                                       .arg(event.status)
                                       .arg(details, shown.isEmpty() ? QString() : QStringLiteral(" - ") + shown);
}

void cancelled()
{
    qCInfo(lcUpgrade) << "upgrade run cancelled";
}

void stoppedForShutdown(const QString &reason, const QString &leftWith)
{
    qCWarning(lcUpgrade).noquote() << "the program is closing (" + reason + ") during an upgrade run; stopping it."
                                   << leftWith;
}

void silent(int forMs)
{
    qCWarning(lcUpgrade) << "upgrade run silent for" << forMs << "ms; cancelling it";
}

} // namespace UpgradeRunLog
