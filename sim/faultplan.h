#pragma once

// The ways the simulated line and gimbal misbehave, switched on by name from the command line or
// the control channel, and the counters that decide which reply each one hits.

#include "bootloader.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace sim {

// What happens to one reply on its way to the program.
struct ReplyFate {
    bool drop = false;
    bool corrupt = false;
    QByteArray noiseBefore;
};

// Answer loader command `command` with `status` and `value` instead of carrying it out,
// `count` times (0: every time).
struct LoaderRule {
    quint8 command = 0;
    quint8 status = 0;
    int count = 0;
    quint32 value = 0;
};

class FaultPlan
{
public:
    FaultPlan();

    bool silent = false;
    int replyDelayMs = 0;

    void setDropEvery(int n) { m_dropEvery = n; m_dropCount = 0; }
    void setCorruptEvery(int n) { m_corruptEvery = n; m_corruptCount = 0; }
    void setNoiseBytes(int n) { m_noiseBytes = n; }
    void setLoaderBadCrcEvery(int n) { m_badCrcEvery = n; m_badCrcCount = 0; }
    void setLoaderSilentAfter(int n) { m_loaderRepliesLeft = n > 0 ? n : -1; }
    void setLoaderRules(const QList<LoaderRule> &rules) { m_rules = rules; }

    // Decides the fate of the next reply of either protocol.
    ReplyFate nextReply();
    // A made-up answer that replaces the loader's own for this command, if a fault asks for one.
    std::optional<LoaderReply> loaderOverride(quint8 command);
    // False once the loader has used up the replies it may still send.
    bool loaderMayReply();

    // "CMD:STATUS[:COUNT[:VALUE]]", several separated by commas; empty clears them.
    static bool parseLoaderRules(const QString &text, QList<LoaderRule> *rules, QString *error);

private:
    static bool hits(int every, int *count);

    int m_dropEvery = 0, m_dropCount = 0;
    int m_corruptEvery = 0, m_corruptCount = 0;
    int m_noiseBytes = 0;
    int m_badCrcEvery = 0, m_badCrcCount = 0;
    int m_loaderRepliesLeft = -1;
    QList<LoaderRule> m_rules;
    QRandomGenerator m_random;
};

}  // namespace sim
