#pragma once

// The samples of the last window of time, oldest first; older ones fall out as new ones come.

#include "telemetrysample.h"

#include <deque>

class TelemetryHistory
{
public:
    static constexpr qint64 kDefaultSpanMs = 30000;

    explicit TelemetryHistory(qint64 spanMs = kDefaultSpanMs) : spanMs(spanMs) {}

    void append(const TelemetrySample &sample);
    const std::deque<TelemetrySample> &samples() const { return kept; }
    qint64 span() const { return spanMs; }
    bool isEmpty() const { return kept.empty(); }
    qint64 latestTimeMs() const { return kept.empty() ? 0 : kept.back().timeMs; }

private:
    qint64 spanMs;
    std::deque<TelemetrySample> kept;
};
