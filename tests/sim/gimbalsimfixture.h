#pragma once

// What the simulated gimbal's tests share: the simulator started with its port open, the raw
// bytes of the program's requests and of the boot loader's frames, and the replies read back off
// the line with the program's own frame code, so that both sides must agree.

#include "gimbalsim.h"
#include "gimbalstore.h"
#include "linkframe.h"
#include "rawtty.h"
#include "romflashentrytag.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

inline constexpr int kReplyTimeoutMs = 2000;
inline constexpr int kNoReplyWaitMs = 300;
inline constexpr int kLoaderReplyBytes = 11;

// Starts the simulator and opens its port; a test ends at the first failure.
bool connectTo(GimbalSim &sim, RawTty &tty, const QStringList &arguments = {});

QByteArray request(quint8 command, quint8 code, const GimbalParam &param = GimbalParam{});

// The first intact reply frame in `bytes`, found as the program finds it.
std::optional<LinkFrame> findReply(const QByteArray &bytes);

std::optional<LinkFrame> exchange(RawTty &tty, const QByteArray &frame, int timeoutMs = kReplyTimeoutMs);

QByteArray loaderFrame(const QByteArray &data);

inline const QByteArray kDeviceWord = GimbalSim::defaultDeviceWord();

QByteArray enterData(const QByteArray &headerWord = kDeviceWord,
                     const QByteArray &tag = QByteArray(kRomflashEntryTag, kRomflashEntryTagLength));
QByteArray checkData(const QByteArray &block);
QByteArray eraseData(quint32 length);
QByteArray loadData(quint32 offset, const QByteArray &block);
QByteArray appHeadData();
QByteArray goToAppData();

struct LoaderAnswer {
    int status = -1;  // -1: no intact reply came
    quint32 value = 0;
};

LoaderAnswer readLoaderReply(RawTty &tty, int timeoutMs = kReplyTimeoutMs);
LoaderAnswer loaderExchange(RawTty &tty, const QByteArray &data, int timeoutMs = kReplyTimeoutMs);

QByteArray randomBytes(int count, quint32 seed);

// The factory block the simulator documents, byte by byte.
QByteArray factoryBlock();
