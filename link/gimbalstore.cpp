#include "gimbalstore.h"

GimbalParam gimbalParam{};
GimbalTelemetry gimbalTelemetry{};
