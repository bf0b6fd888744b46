#pragma once

// Where the link's port list comes from. The program lists the ports the system knows and the
// device paths of LUMK4R_PORTS; a test lists exactly the simulator ports it started, whatever
// the machine it runs on has. Either way a device is listed once, whatever it is called.

#include <QStringList>

#include <functional>

using PortSource = std::function<QStringList()>;

namespace PortSources {

// The system's USB adapters, then the paths of LUMK4R_PORTS that lead to a device now, then the
// system's built-in ports (PortNaming::portList()).
QStringList systemPorts();

// The device paths of LUMK4R_PORTS, as given.
QStringList extraPaths();

// A port list of these paths alone: those that lead to a device now, in their order, each
// device once.
PortSource devicePaths(const QStringList &paths);

} // namespace PortSources
