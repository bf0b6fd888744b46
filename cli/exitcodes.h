#pragma once

// What lumk4r-cli's exit code says, the same for every command. With several ports the code is
// the worst of their results, in the order of worseThan(): a run that was cancelled, then one that
// failed part way, then a gimbal found waiting in its boot loader, then one that did not answer, a port that failed, an image the gimbal
// refused, a file that was refused before anything was sent and a gimbal whose settings are not
// those of a file.

#include <QString>

enum class ExitCode : int {
    Success = 0,
    Failed = 1,      // the gimbal or its loader reported a fault part way, or kept other values
    Usage = 2,       // the command line is wrong; nothing was done
    BadFile = 3,     // the file is missing, unreadable or refused; the gimbal was not touched
    PortError = 4,   // the port does not exist, will not open, or failed during the run
    NoAnswer = 5,    // the gimbal, or its boot loader, did not answer in time
    Refused = 6,     // the boot loader refused the image: another device, loader or size
    InBootLoader = 7, // only the gimbal's boot loader answered: its firmware must be flashed
    Different = 8,   // the gimbal's settings are not those of the file (verify)
    Cancelled = 130, // Ctrl+C (or SIGTERM) stopped it
};

// True when `a` is a worse result than `b`.
bool worseThan(ExitCode a, ExitCode b);
ExitCode worseOf(ExitCode a, ExitCode b);

// The result's name in JSON and in the summary table: "success", "bad-file", ...
QString resultName(ExitCode code);

// The table of codes for --help and the manual page, one line per code.
QString exitCodeTable();
