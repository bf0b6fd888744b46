#pragma once

// lumk4r-cli without its main(): the command line in, the exit code out, with the port list from
// the source it is given. The program lists the system's ports and LUMK4R_PORTS; a test lists
// only the simulators it started.

#include <QStringList>

#include <functional>

namespace CliProgram {

using PortLister = std::function<QStringList()>;

// `arguments` without the program's name. Runs the event loop of the application object, which
// must exist.
int run(const QStringList &arguments, const PortLister &ports);

} // namespace CliProgram
