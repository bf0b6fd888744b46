#pragma once

// The support log: every message the program logs (the lumk4r.* categories from info up,
// warnings from anywhere and the debug texts the program has always written) goes, with its
// time, level and category, into a size-capped rotating file in the user's data folder. The
// feedback program puts the file into its report. Standard error stays the user's: it gets the
// messages too only when asked for.

#include <QString>

namespace SupportLog {

inline constexpr char kLogFileName[] = "lumk4r.log";

// The folder of the log, under the user's data folder (QStandardPaths::AppDataLocation), which
// the organisation and application names decide.
QString defaultFolder();
// The log file in a folder.
QString filePath(const QString &folder);

// What of the log standard error gets as well.
enum class Echo {
    Quiet,       // critical and fatal messages only: a plain run prints no log lines
    Everything,  // every message, as Qt writes it
};
// Everything with --verbose, or when QT_LOGGING_RULES says which categories to show.
Echo echoFor(bool verbose);

// Starts writing the log into this folder; with an empty folder, no file is written and
// messages go only where `echo` says. Thread-safe: the link thread logs too.
void install(const QString &folder = defaultFolder(), Echo echo = Echo::Quiet);
// Stops writing it; messages go where they went before install(), all of them.
void uninstall();
// The file written now; empty when no log is installed.
QString currentFile();

// One line of the log, as written.
QString formatLine(QtMsgType type, const char *category, const QString &message);

} // namespace SupportLog
