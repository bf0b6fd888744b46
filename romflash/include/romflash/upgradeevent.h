#pragma once

// The progress of a firmware upgrade: the record the library keeps during a run, and the event
// that carries a copy of it to the receiver at every milestone.

#include "romflashexport.h"

#include <QEvent>

// Fields not set with the status being posted keep their last value, also from an earlier run.
struct UpgradeInfo {
    qint32 status = 0;         // an UpgradeStatus
    qint32 portNumber = 0;     // n of COMn, 0 for a port given by name; with 3 and 4
    qint32 expectedValue = 0;  // the loader version the library requires; with 6 and 7
    qint32 reportedValue = 0;  // the loader version the loader reported; with 6 and 7
    qint32 imageSize = 0;      // bytes of image data, the file without its header word; with 15
    qint32 headerWord = 0;     // the file's first four bytes, little-endian; with 15
    qint32 progress = 0;       // percent of the image the loader has taken; with 11
};

// Posted to the receiver from the library's worker and delivered in the receiver's thread, which
// takes ownership. The seven fields follow the QEvent base directly, in UpgradeInfo's order.
class ROMFLASH_EXPORT UpgradeEvent : public QEvent
{
public:
    static constexpr QEvent::Type kEventType = QEvent::User;

    explicit UpgradeEvent(const UpgradeInfo &info);
    ~UpgradeEvent() override;

    qint32 status;
    qint32 portNumber;
    qint32 expectedValue;
    qint32 reportedValue;
    qint32 imageSize;
    qint32 headerWord;
    qint32 progress;
};

static_assert(UpgradeEvent::kEventType == 1000, "the program recognises the library's events by type 1000");
