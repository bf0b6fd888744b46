/*
 * Keeps one table that gives each exit code its severity, JSON name and help text. The comparison
 * functions and the help table all read it, so a new code needs a row here as well as its enum
 * value.
 */
#include "exitcodes.h"

#include <QStringList>

namespace {

struct CodeInfo {
    ExitCode code;
    // Separate from the code's number: Usage is 2 but ranks 8, above NoAnswer, which is 5 and
    // ranks 5.
    int rank;  // higher is worse
    const char *name;
    const char *meaning;
};

const CodeInfo kCodes[] = {
    {ExitCode::Success, 0, "success", "done"},
    {ExitCode::Failed, 7, "failed", "the gimbal or its boot loader reported a fault part way"},
    {ExitCode::Usage, 8, "usage", "the command line is wrong; nothing was done"},
    {ExitCode::BadFile, 2, "bad-file", "the file is missing, unreadable or refused; the gimbal was not touched"},
    {ExitCode::PortError, 4, "port-error", "the port does not exist, will not open or failed"},
    {ExitCode::NoAnswer, 5, "no-answer", "the gimbal or its boot loader did not answer in time"},
    {ExitCode::Refused, 3, "refused", "the boot loader refused the image (other device, loader or size)"},
    {ExitCode::InBootLoader, 6, "in-boot-loader",
     "the gimbal waits in its boot loader: its firmware is missing or incomplete; flash it"},
    {ExitCode::Different, 1, "different", "the gimbal's settings differ from the file (verify)"},
    {ExitCode::Cancelled, 9, "cancelled", "cancelled by Ctrl+C"},
};

// A code without a row is treated as Failed, the second row, so that row must keep its place.
const CodeInfo &infoOf(ExitCode code)
{
    for (const CodeInfo &info : kCodes) {
        if (info.code == code)
            return info;
    }
    return kCodes[1];
}

} // namespace

bool worseThan(ExitCode a, ExitCode b)
{
    return infoOf(a).rank > infoOf(b).rank;
}

ExitCode worseOf(ExitCode a, ExitCode b)
{
    return worseThan(a, b) ? a : b;
}

QString resultName(ExitCode code)
{
    return QString::fromLatin1(infoOf(code).name);
}

// Codes are right-aligned to three places so that 130 lines up with the single digits; the last
// line has no newline.
QString exitCodeTable()
{
    QStringList lines;
    for (const CodeInfo &info : kCodes)
        lines.append(QStringLiteral("  %1  %2").arg(int(info.code), 3).arg(QString::fromLatin1(info.meaning)));
    return lines.join(QLatin1Char('\n'));
}
