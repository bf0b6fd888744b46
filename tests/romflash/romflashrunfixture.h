#pragma once

// What the tests of whole runs share: firmware files, the trace entries they look for, the
// statuses of a run step by step, and a run started on the simulated gimbal's port and finished.
// A test class derives from RomflashRunFixture.

#include "gimbalsim.h"
#include "romflashlib.h"
#include "upgraderecorder.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

inline constexpr int kRunTimeoutMs = 20000;
inline constexpr int kTraceTimeoutMs = 5000;

using Statuses = QList<int>;
using Lib = std::unique_ptr<RomflashLib, decltype(&RomflashLib::destroyClass)>;
using TraceMatch = std::function<bool(const QJsonObject &)>;

Lib makeLib();

// The device word that the simulated loader expects a file to carry, "LK4R".
inline const QByteArray kHeaderWord = GimbalSim::defaultDeviceWord();

// A firmware file of `fileBytes`: the header word (or as much of it as fits), then image data.
QByteArray firmwareFile(int fileBytes);

TraceMatch loaderFrame();
TraceMatch loaderCommand(int command);
TraceMatch traceEvent(const char *name);

Statuses fieldOf(const QList<QJsonObject> &entries, const char *field);

// The statuses of a run with a 20-byte file (one block of 16), step by step.
inline const Statuses kEntered{3, 13, 15, 5, 6, 29};
inline const Statuses kChecked = kEntered + Statuses{30};
inline const Statuses kErasing = kChecked + Statuses{16};
inline const Statuses kErased = kErasing + Statuses{17, 21};
inline const Statuses kLoaded = kErased + Statuses{11, 11, 22};
inline const Statuses kHeadWritten = kLoaded + Statuses{25};
// A whole upgrade with a 308-byte file: blocks of 128, 128 and 48.
inline const Statuses kFlashed308{3, 13, 15, 5, 6, 29, 30, 16, 17, 21, 11, 11, 11, 11, 22, 25, 27, 1};

class RomflashRunFixture : public QObject
{
protected:
    bool startSim(GimbalSim &sim, const QStringList &arguments = {});
    QString writeFile(const GimbalSim &sim, const QByteArray &contents);
    QByteArray flashed(const GimbalSim &sim);

    // Starts a run of `lib` for `recorder` on the simulator's port with `contents` as the file.
    bool startRun(RomflashLib &lib, UpgradeRecorder &recorder, const GimbalSim &sim, const QByteArray &contents);

    // Waits for the end of the run, lets the library go, which waits for its worker, and hands
    // over whatever is still posted: the run must have ended with exactly one status 1, its last
    // event, with every other field 0.
    void finish(Lib &lib, UpgradeRecorder &recorder);

    // finish(), telling whether the test still stands.
    bool finished(Lib &lib, UpgradeRecorder &recorder);

    // A whole run with `contents` as the file, from start() to its status 1.
    bool runToEnd(Lib &lib, UpgradeRecorder &recorder, const GimbalSim &sim, const QByteArray &contents);
};
