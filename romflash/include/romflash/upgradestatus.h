#pragma once

// The statuses of a firmware upgrade, as UpgradeEvent::status carries them. The program turns
// each into a message for the user. A run ends with UpgradeEnded, always and only once.
// UpgradePortOpenFailed after UpgradePortOpened means the line failed during the run (an adapter
// pulled, the gimbal's end gone). UpgradeImageSizeNotMultipleOf16 also refuses a file with no
// image after its header word. The header word identifies the device and carries no length or
// checksum, so a file cut short at a multiple of 16 bytes cannot be told from a whole one.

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
    // Every block was written and acknowledged and the application head written, but GoToApp's
    // confirmation never came within its step's limits (romflashlimits.h). The loader may well
    // have started the new firmware and stopped listening; powering the gimbal off and on starts
    // it either way.
    UpgradeAppStartUnconfirmed = 33,
    // No usable reply to a command within its step's limits or the run's deadline
    // (romflashlimits.h): the loader was silent, or its replies were damaged, stale or reports of
    // a damaged command. The step reached tells what the gimbal's flash holds.
    UpgradeLoaderNotAnswering = 34,
};
