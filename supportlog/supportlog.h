#pragma once

// The support log: every message the program logs (the lumk4r.* categories from info up,
// warnings from anywhere and the debug texts the program has always written) goes, with its
// time, level and category, into a size-capped rotating file in the user's data folder, and on
// to the standard output as before. The feedback program puts the file into its report.

#include <QString>

namespace SupportLog {

inline constexpr char kLogFileName[] = "lumk4r.log";

// The folder of the log, under the user's data folder (QStandardPaths::AppDataLocation), which
// the organisation and application names decide.
QString defaultFolder();
// The log file in a folder.
QString filePath(const QString &folder);

// Starts writing the log into this folder. Thread-safe: the link thread logs too.
void install(const QString &folder = defaultFolder());
// Stops writing it; messages go only where they went before install().
void uninstall();
// The file written now; empty when no log is installed.
QString currentFile();

// One line of the log, as written.
QString formatLine(QtMsgType type, const char *category, const QString &message);

} // namespace SupportLog
