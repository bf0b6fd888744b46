#pragma once

// Where the link's port list comes from. The program lists the ports the system knows and the
// device paths of LUMK4R_PORTS; a test lists exactly the simulator ports it started, whatever
// the machine it runs on has.

#include <QStringList>

#include <functional>

using PortSource = std::function<QStringList()>;

namespace PortSources {

// The system's serial ports, sorted by name, then the paths of LUMK4R_PORTS not listed already.
QStringList systemPorts();

} // namespace PortSources
