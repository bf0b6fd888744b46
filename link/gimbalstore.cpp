/*
 * Defines the single shared parameter block, its mutex and the telemetry, zeroed at start.
 */
#include "gimbalstore.h"

GimbalParam gimbalParam{};
std::mutex gimbalParamMutex;
GimbalTelemetry gimbalTelemetry{};
