#pragma once

// The parameter block a new gimbal leaves the factory with. See sim/README.md for the values.

#include <QByteArray>

namespace sim {

constexpr int kParameterBlockBytes = 47;

QByteArray factoryParameterBlock();

}  // namespace sim
