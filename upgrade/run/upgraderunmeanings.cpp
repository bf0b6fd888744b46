/*
 * Turns an upgrade status into what the user is told and how the run stands, by looking it up in
 * constant tables. meaningOf() picks the row for a status, given how far the run has got; filled()
 * translates a text from such a row and puts in the port or the sizes. adviceFor() is a separate
 * lookup, by the state the gimbal is left in. The tables hold English texts that are translated on
 * each request, so the language in force at that moment counts.
 */
#include "upgraderunmeanings.h"

#include "romflashlimits.h"
#include "upgradestatus.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace UpgradeRunMeanings {

// Holds no %1, so it serves rows that fill in the port and rows that fill in nothing. The macro
// only marks the literal for the translation tools; its context has to match the class whose tr()
// looks it up, or the English text shows.
const char *const kCheckTheCable =
    QT_TRANSLATE_NOOP("UpgradeRunTracker",
                      "Check that the gimbal is powered and that the cable and the USB adapter between the computer "
                      "and the gimbal are plugged in.");
// Names the port as %1, so a row that uses it needs Fill::Port, or the marker would reach the
// user.
const char *const kNoLoaderAnswered =
    QT_TRANSLATE_NOOP("UpgradeRunTracker",
                      "No boot loader answered on %1. Check that the gimbal is powered and its cable plugged in; if "
                      "it still does not answer, start the upgrade again and switch the gimbal off and on while the "
                      "upgrade waits for it.");

namespace {

using Ending = UpgradeRunTracker::Ending;
using Tone = UpgradeRunTracker::Tone;

// One row per status, or two where the meaning depends on how far the run got:
// UpgradePortOpenFailed and UpgradeLoaderNotAnswering, whose paired conditions are opposites, so
// exactly one holds. The search takes the first match, so an Always row above such a pair would
// hide it. Tone and ending are independent: the two repeated check errors have the tone of a
// failure but leave the ending at Running. UpgradeDownloadDone is still Running as well, because
// Started comes only with UpgradeAppStarted. A text with %1 needs its Fill named in the row.
const StatusMeaning kMeanings[] = {
    {UpgradeEnded, When::Always, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Exit"), Ending::Running,
     nullptr, nullptr},
    {UpgradeUnexpectedReply, When::Always, Tone::Failure, nullptr, Ending::Failed,
     "the boot loader gave an unexpected reply", nullptr},
    {UpgradePortOpened, When::Always, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "%1 open OK"),
     Ending::Running, nullptr, nullptr, Fill::Port},
    {UpgradePortOpenFailed, When::BeforePortOpened, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "%1 open error"), Ending::PortError, "the port cannot be opened",
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "Check that %1 is the gimbal's port, that the gimbal's cable is plugged in and that no other "
                       "program uses the port."),
     Fill::Port},
    // A port that opened and then failed was lost during the run, not refused.
    {UpgradePortOpenFailed, When::AfterPortOpened, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "The connection through %1 was lost"), Ending::PortError,
     "the line failed during the run", kCheckTheCable, Fill::Port},
    {UpgradeLoaderVersionRefused, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Version Error"),
     Ending::Refused, "the boot loader's version is not the one this firmware needs",
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The gimbal's boot loader is not of the version this program flashes through, so this "
                       "program cannot upgrade it.")},
    {UpgradeBadCommandCrcRepeated, When::Always, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "Send Check Error"), Ending::Running, nullptr, nullptr},
    {UpgradeBrokenReplyRepeated, When::Always, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "Recv Check Error"), Ending::Running, nullptr, nullptr},
    {UpgradeImageSizeNotMultipleOf16, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File Error"),
     Ending::BadFile, "the image is empty or its size is not a multiple of 16 bytes",
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The file is not a whole firmware image: choose the firmware file made for the LUM K-4R.")},
    {UpgradeFileOpened, When::Always, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File open OK"),
     Ending::Running, nullptr, nullptr},
    {UpgradeFileOpenFailed, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File Open Error"),
     Ending::BadFile, "the firmware file cannot be opened",
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "Check that the firmware file is still there and may be read, then choose it again.")},
    {UpgradeEraseFailed, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Erase Error"),
     Ending::Failed, "erasing the flash failed", nullptr},
    {UpgradeImageTooLarge, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "File Size Error"),
     Ending::Refused, "the image is too large for the gimbal",
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The image has %1 bytes; the gimbal takes images of at most %2 bytes. Choose the firmware "
                       "file made for the LUM K-4R."),
     Fill::Sizes},
    {UpgradePacketLengthError, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Length Error"),
     Ending::Failed, "the boot loader reported a packet length error", nullptr},
    {UpgradeDownloadBegins, When::Always, Tone::Headway,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "Upgrading now, please wait..."), Ending::Running, nullptr, nullptr},
    {UpgradeDownloadDone, When::Always, Tone::Headway, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Upgraded OK"),
     Ending::Running, nullptr, nullptr},
    {UpgradePacketAddressError, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Address Error"),
     Ending::Failed, "the boot loader reported a packet address error", nullptr},
    {UpgradeProgrammingFailed, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Flash Error"),
     Ending::Failed, "programming the flash failed", nullptr},
    {UpgradeAppHeadFailed, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Head Error"),
     Ending::Failed, "writing the application head failed", nullptr},
    {UpgradeAppStarted, When::Always, Tone::Headway, nullptr, Ending::Started, "flashed and started", nullptr},
    {UpgradeAppStartFailed, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "Go to App Error"),
     Ending::Failed, "starting the new firmware failed", nullptr},
    {UpgradeWrongDevice, When::Always, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "Device Error, please check module connection"), Ending::Refused,
     "the file is not meant for this gimbal",
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The boot loader refused this image: the file may be for another device. Choose the "
                       "firmware made for the LUM K-4R.")},
    {UpgradeStateError, When::Always, Tone::Failure, QT_TRANSLATE_NOOP("UpgradeRunTracker", "State Error"),
     Ending::Failed, "the boot loader reported a state error", nullptr},
    {UpgradeAppStartUnconfirmed, When::Always, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "Firmware written; the gimbal did not confirm that it started — power it off and on"),
     Ending::NoAnswer,
     "every block was written, but the start of the new firmware was not confirmed; switch the gimbal off and on",
     nullptr, Fill::Nothing, true},
    {UpgradeLoaderNotAnswering, When::BeforeLoader, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "The gimbal stopped answering"), Ending::NoAnswer,
     "the boot loader stopped answering", kNoLoaderAnswered, Fill::Port},
    {UpgradeLoaderNotAnswering, When::InLoader, Tone::Failure,
     QT_TRANSLATE_NOOP("UpgradeRunTracker", "The gimbal stopped answering"), Ending::NoAnswer,
     "the boot loader stopped answering", kCheckTheCable},
};

struct LeftAdvice {
    Left left;
    const char *text;
};

// Looked up by `left`, so the order of the rows is free as long as no state appears twice. These
// texts are translated but not filled, so a %1 here would be shown as it stands. The advice turns
// on whether the gimbal has whole firmware and whether it waits in its boot loader:
// InLoaderWithFirmware needs only a power cycle, while PartlyWritten needs another upgrade.
const LeftAdvice kAdvice[] = {
    {Left::InFirmware,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The gimbal's firmware has not been changed and the gimbal still runs it: connect again to "
                       "use it as before, or start the upgrade again.")},
    {Left::InLoaderWithFirmware,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The gimbal's firmware has not been changed, but the gimbal now waits in its boot loader, so "
                       "connecting finds only the boot loader. Switch the gimbal off and on to start its firmware, "
                       "then connect again.")},
    {Left::InLoaderWithoutFirmware,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The gimbal still has no whole firmware and waits in its boot loader. Start the upgrade again "
                       "with the firmware made for it; if the boot loader does not answer, switch the gimbal off "
                       "and on first.")},
    {Left::PartlyWritten,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The old firmware is erased and the new one only partly written: the gimbal waits in its boot "
                       "loader and works again only once it is upgraded. Start the upgrade again; if the boot loader "
                       "does not answer, switch the gimbal off and on first.")},
    {Left::WrittenNotStarted,
     QT_TRANSLATE_NOOP("UpgradeRunTracker",
                       "The new firmware is written but the gimbal has not started it. Switch the gimbal off and on "
                       "to start it, then connect again; if it does not start, upgrade again.")},
};

// Tells whether a row's condition fits the run so far. A condition reads at most one of the flags:
// with the port opened and the loader not entered, AfterPortOpened and BeforeLoader hold and their
// opposites do not.
bool holdsNow(When when, bool portOpened, bool loaderEntered)
{
    switch (when) {
    case When::Always:
        return true;
    case When::BeforePortOpened:
        return !portOpened;
    case When::AfterPortOpened:
        return portOpened;
    case When::BeforeLoader:
        return !loaderEntered;
    case When::InLoader:
        return loaderEntered;
    }
    // Reached only by a value without a case above; its row then never matches.
    return false;
}

} // namespace

// The result points into the constant table, so it stays valid while the program runs and is not
// the caller's to delete. Null means that no row fits; test for it before use.
const StatusMeaning *meaningOf(qint32 status, bool portOpened, bool loaderEntered)
{
    // UpgradePortOpenFailed with `portOpened` true passes over the "open error" row, whose
    // condition fails, and stops at the one for a lost connection.
    const auto found = std::find_if(std::begin(kMeanings), std::end(kMeanings), [&](const StatusMeaning &meaning) {
        return meaning.status == status && holdsNow(meaning.when, portOpened, loaderEntered);
    });
    return found == std::end(kMeanings) ? nullptr : found;
}

// `port` matters only for Fill::Port and `imageBytes` only for Fill::Sizes. With Fill::Port and
// "COM3", the text "%1 open OK" becomes "COM3 open OK".
QString filled(const char *text, Fill fill, const QString &port, qint64 imageBytes)
{
    // Translation comes before filling, because the translations are found by the text with its
    // markers still in it.
    const QString translated = UpgradeRunTracker::tr(text);
    // A row's status line may name nothing that its advice names.
    if (!translated.contains(QLatin1String("%1")))
        return translated;
    switch (fill) {
    case Fill::Nothing:
        return translated;
    case Fill::Port:
        return translated.arg(port);
    case Fill::Sizes:
        // Each arg() replaces the lowest-numbered marker left, so the image's size goes to %1 and
        // the limit to %2, even when a translation puts them in the other order.
        return translated.arg(imageBytes).arg(romflash::kApplicationAreaBytes);
    }
    return translated;
}

// A state without a row gives an empty string, so a new Left needs a row in kAdvice to be
// explained.
QString adviceFor(Left left)
{
    const auto found = std::find_if(std::begin(kAdvice), std::end(kAdvice),
                                    [left](const LeftAdvice &advice) { return advice.left == left; });
    return found == std::end(kAdvice) ? QString() : UpgradeRunTracker::tr(found->text);
}

} // namespace UpgradeRunMeanings
