#pragma once

// lumk4r-cli flash: one run per port, all at once, with a progress line per port, Ctrl+C for
// cancelling them all, and a summary table (or one JSON document) at the end.

#include "clioptions.h"
#include "exitcodes.h"

namespace FlashCommand {

// The firmware file's own checks, before any port is touched: readable, and an image after the
// four-byte header word whose length is a multiple of 16. Empty when the file passes.
QString firmwareFileProblem(const QString &path);

// `ports`: those given, or for --all-ports the port list.
ExitCode run(const CliOptions &options, const QStringList &ports);

} // namespace FlashCommand
