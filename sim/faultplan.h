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
    void setUnplugAfter(int n) { m_unplugAfter = n; m_unplugReplies = 0; }
    void setDieAfter(int n) { m_dieAfter = n; m_dieReplies = 0; }
    int replugAfterMs = 0;
    void setPowerCutAfter(int n) { m_powerCutAfter = n; m_powerCutCommands = 0; }

    // Decides the fate of the next reply of either protocol.
    ReplyFate nextReply();
    // A made-up answer that replaces the loader's own for this command, if a fault asks for one.
    std::optional<LoaderReply> loaderOverride(quint8 command);
    // False once the loader has used up the replies it may still send.
    bool loaderMayReply();
    // Counts a reply of the loader for the faults that strike after so many.
    void loaderReplied();
    // When a loader command arrives: true, once, when the line is to be unplugged or the simulator
    // to end instead of answering it, the host having had the replies it was to have.
    bool unplugDue() { return isDue(m_unplugAfter, &m_unplugReplies); }
    bool dieDue() { return isDue(m_dieAfter, &m_dieReplies); }
    // Counts a loader command as it arrives: true, once, when the power goes with this one.
    bool powerCutDue();

    // "CMD:STATUS[:COUNT[:VALUE]]", several separated by commas; empty clears them.
    static bool parseLoaderRules(const QString &text, QList<LoaderRule> *rules, QString *error);

private:
    static bool hits(int every, int *count);
    static bool isDue(int after, int *replies);

    int m_dropEvery = 0, m_dropCount = 0;
    int m_corruptEvery = 0, m_corruptCount = 0;
    int m_noiseBytes = 0;
    int m_badCrcEvery = 0, m_badCrcCount = 0;
    int m_loaderRepliesLeft = -1;
    int m_unplugAfter = 0, m_unplugReplies = 0;
    int m_dieAfter = 0, m_dieReplies = 0;
    int m_powerCutAfter = 0, m_powerCutCommands = 0;
    QList<LoaderRule> m_rules;
    QRandomGenerator m_random;
};

}  // namespace sim
