#pragma once

// The link's own status codes, which its signal statusChangedText(quint16) carries and the
// status bar turns into texts. The codes below them are the gimbal's acknowledgements of its
// commands, passed on as the gimbal sends them. The codes that name the port the link waits on
// travel with its name, in statusChangedOnPort(quint16, QString).

#include <QtGlobal>

enum LinkStatus : quint16 {
    LinkParametersUploading = 251,
    LinkParametersUploaded = 252,
    LinkConnected = 253,
    LinkUnconnected = 254,
    LinkDisconnected = 255,
    // Nothing answered the link, but the gimbal's boot loader did: the firmware must be flashed.
    LinkBootLoaderWaiting = 256,
    // Nothing has answered since the connect, for a second: the user hears it well before the
    // loss window ends, with what to check. The link goes on asking. Names the port.
    LinkNoAnswer = 257,
    // The gimbal was lost (silent, or its port failed underneath) and the link waits for it to
    // come back; after LinkDisconnected, which it replaces on the status bar. Names the port.
    LinkWaitingForGimbal = 258,
};
