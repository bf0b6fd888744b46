#include "telemetryhistory.h"

void TelemetryHistory::append(const TelemetrySample &sample)
{
    kept.push_back(sample);
    while (!kept.empty() && kept.front().timeMs < sample.timeMs - spanMs)
        kept.pop_front();
}
