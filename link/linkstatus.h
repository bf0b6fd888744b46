#pragma once

// The link's own status codes, which its signal statusChangedText(quint16) carries and the
// status bar turns into texts. The codes below them are the gimbal's acknowledgements of its
// commands, passed on as the gimbal sends them.

#include <QtGlobal>

enum LinkStatus : quint16 {
    LinkParametersUploading = 251,
    LinkParametersUploaded = 252,
    LinkConnected = 253,
    LinkUnconnected = 254,
    LinkDisconnected = 255,
    // Nothing answered the link, but the gimbal's boot loader did: the firmware must be flashed.
    LinkBootLoaderWaiting = 256,
};
