#pragma once

// The desktop's software centre, through which a program installed from the system's packages is
// updated: whether one is installed, and opening its page of this program. The upgrade page holds
// one set; its tests hold one of their own, so that no test starts a real program.

#include <QUrl>

#include <functional>

struct SoftwareCentre {
    // The program's AppStream id, as its metainfo file (com.velko.lumk4r.metainfo.xml) gives it.
    static constexpr char kAppStreamId[] = "com.velko.lumk4r";

    // Whether a software centre takes appstream: URLs on this desktop.
    std::function<bool()> isInstalled;
    // Hands the URL to the desktop; false when nothing took it.
    std::function<bool(const QUrl &url)> open;

    // The desktop's own: a handler of appstream: URLs, or a known software centre on PATH, and
    // QDesktopServices to open it.
    static SoftwareCentre desktop();
    // The centre's page of this program: appstream://com.velko.lumk4r.
    static QUrl programPage();
};
