#include "upgradeevent.h"

UpgradeEvent::UpgradeEvent(const UpgradeInfo &info)
    : QEvent(kEventType),
      status(info.status),
      portNumber(info.portNumber),
      expectedValue(info.expectedValue),
      reportedValue(info.reportedValue),
      imageSize(info.imageSize),
      headerWord(info.headerWord),
      progress(info.progress)
{
}

// Defined here so that the event's type information lives in the library, the one both sides use.
UpgradeEvent::~UpgradeEvent() = default;
