#pragma once

// How long each step of a firmware upgrade may last and how often it may send its command while
// no usable reply comes, and how long a whole run may take. When a limit is reached the run ends
// with a status that says so (UpgradeLoaderNotAnswering, or UpgradeAppStartUnconfirmed when only
// GoToApp's confirmation is missing), then status 1. Every reply wait is cut short at the end of
// its step's time and at the run's deadline, so no wait outlasts either.
//
// A send counts whatever came of it: no reply, a damaged one, the loader's report of a damaged
// command, or for LoadData an acknowledgement that does not reach past the block.

#include <QtGlobal>

#include <algorithm>

namespace romflash {

struct StepLimits {
    qint64 timeoutMs;  // from the step's first send to its giving up
    int sendsMax;      // sends of its command, the first one included
};

// Enter is sent every 20 ms while the user may still be switching the gimbal on.
constexpr StepLimits kEnterLimits{10000, 500};
constexpr StepLimits kCheckLimits{5000, 10};
// Erasing a large application area takes the loader a while; it answers when it is done.
constexpr StepLimits kEraseLimits{20000, 50};
// Each block of the image on its own.
constexpr StepLimits kBlockLimits{5000, 10};
constexpr StepLimits kAppHeadLimits{5000, 10};
// Once the loader has started the application nothing answers GoToApp any more, so a lost
// confirmation costs these sends.
constexpr StepLimits kGoToAppLimits{5000, 10};

constexpr qint64 kLongestStepTimeoutMs =
    std::max({kEnterLimits.timeoutMs, kCheckLimits.timeoutMs, kEraseLimits.timeoutMs, kBlockLimits.timeoutMs,
              kAppHeadLimits.timeoutMs, kGoToAppLimits.timeoutMs});

// The whole run: room for every step but the blocks, and for each KiB of image ten times its
// line time at 115200 baud (8 blocks, about 0.1 s).
// The LUM K-4R's application area: the largest image its boot loader erases and takes. A larger
// one is refused with UpgradeImageTooLarge before anything is erased.
constexpr quint32 kApplicationAreaBytes = 240 * 1024;

constexpr qint64 kRunDeadlineBaseMs = 60000;
constexpr qint64 kRunDeadlinePerKiBMs = 1000;

constexpr qint64 runDeadlineMs(quint32 imageBytes)
{
    return kRunDeadlineBaseMs + (qint64(imageBytes) + 1023) / 1024 * kRunDeadlinePerKiBMs;
}

}  // namespace romflash
