/*
 * Builds the texts of the upgrade page's message box. The page's own sentences are looked up in
 * one translation context, filled with their values and, except for the progress line, wrapped by
 * heading() into coloured rich text. Lines of a run come from the tracker with their text and tone
 * ready, so richLine() adds just the wrapping. The functions keep no state and can be called in
 * any order.
 */
#include "upgrademessages.h"

#include <QCoreApplication>

namespace UpgradeMessages {

namespace {

using Tone = UpgradeRunTracker::Tone;

// Looks the text up at run time, so a change of language shows from the next line on. Qt's
// extraction tool reads literals from the source, which is why callers wrap theirs in
// QT_TRANSLATE_NOOP and spell the context out; it must equal kContext, or the lookup finds nothing
// and the English text is shown.
QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// Takes plain text and escapes it here, so callers must not escape it or pass markup; a file name
// with an ampersand or angle bracket then shows as written. Both values go in with one arg() call,
// so a "%1" inside the text is not taken for a placeholder.
QString heading(Tone tone, const QString &text)
{
    const char *colour = tone == Tone::Headway ? "#000000" : "#ff0000";
    return QStringLiteral("<h6><font color=%1>%2</font></h6>").arg(QLatin1String(colour), text.toHtmlEscaped());
}

} // namespace

QString richLine(const UpgradeRunTracker::Line &line)
{
    return heading(line.tone, line.text);
}

QString progressLine(qint32 percent)
{
    // Only %1 is a placeholder and the last percent sign stays: 42 gives "Upgrade Progress: 42%".
    return translated(QT_TRANSLATE_NOOP("updatesettingpage", "Upgrade Progress: %1%")).arg(percent);
}

QString firmwareRefusedLine(const FirmwareFile::Problem &problem, const QString &file)
{
    using Problem = FirmwareFile::Problem;
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later. An empty result means there is no line to show.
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
    // By the rule in this text, 36 bytes would fit, as 4 + 2 x 16, while 40 would leave 4 bytes
    // over.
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
    // Black although it goes with a refusal, since it tells of a gimbal left as it was.
    return heading(Tone::Headway, translated(QT_TRANSLATE_NOOP(
                                      "updatesettingpage",
                                      "Nothing was sent to the gimbal: its firmware is unchanged and it stays connected.")));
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

QString packageManagerLine()
{
    return heading(Tone::Headway, translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                               "Updates of LUM K-4R come with the system's package "
                                                               "manager.")));
}

QString softwareCentreOpenedLine()
{
    return heading(Tone::Headway, translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                               "The software centre opens at the page of LUM K-4R: "
                                                               "update it there.")));
}

QString noSoftwareCentreLine()
{
    // The quotes and the double ampersand of the command rely on the escaping in heading() to
    // reach the user intact.
    return heading(Tone::Headway,
                   translated(QT_TRANSLATE_NOOP("updatesettingpage",
                                                "No software centre is installed: update the package lumk4r with "
                                                "the system's package manager, for example with \"sudo apt update "
                                                "&& sudo apt upgrade\".")));
}

} // namespace UpgradeMessages
