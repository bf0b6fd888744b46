#pragma once

// The statuses of a firmware upgrade, as UpgradeEvent::status carries them. The program turns
// each into a message for the user. A run ends with UpgradeEnded, always and only once.

#include <QtGlobal>

enum UpgradeStatus : qint32 {
    UpgradeEnded = 1,
    UpgradeUnexpectedReply = 2,
    UpgradePortOpened = 3,
    UpgradePortOpenFailed = 4,
    UpgradeWaitingForLoader = 5,
    UpgradeLoaderVersionAccepted = 6,
    UpgradeLoaderVersionRefused = 7,
    UpgradeBadCommandCrcRepeated = 8,
    UpgradeBrokenReplyRepeated = 9,
    // 10 is not used.
    UpgradeProgress = 11,
    UpgradeImageSizeNotMultipleOf16 = 12,
    UpgradeFileOpened = 13,
    UpgradeFileOpenFailed = 14,
    UpgradeImageSizeKnown = 15,
    UpgradeEraseBegins = 16,
    UpgradeEraseDone = 17,
    UpgradeEraseFailed = 18,
    UpgradeImageTooLarge = 19,
    UpgradePacketLengthError = 20,
    UpgradeDownloadBegins = 21,
    UpgradeDownloadDone = 22,
    UpgradePacketAddressError = 23,
    UpgradeProgrammingFailed = 24,
    UpgradeAppHeadWritten = 25,
    UpgradeAppHeadFailed = 26,
    UpgradeAppStarted = 27,
    UpgradeAppStartFailed = 28,
    UpgradeCheckingDevice = 29,
    UpgradeDeviceMatches = 30,
    UpgradeWrongDevice = 31,
    UpgradeStateError = 32,
};
