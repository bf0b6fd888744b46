#pragma once

// The exchange cycle of the gimbal link: which request goes out next, what each reply moves
// on, and when the gimbal counts as lost. No port and no thread: the link thread asks for
// requests and counts them while the GUI thread hands in replies. A transition changes several
// flags together (a reply after a loss, say, against the loss rule repeating), so each one
// holds the cycle's lock; no half of one is ever seen by the other.

#include "gimbalstore.h"
#include "linkframe.h"

#include <mutex>

class ExchangeCycle
{
public:
    // Requests sent without an accepted reply before the gimbal counts as lost: it is declared
    // lost at the next one, the 52nd, about 2.6 s after its last reply.
    static constexpr quint16 kMaxUnansweredRequests = 50;
    // Requests sent since a connect without any reply before the user is told that nothing
    // answers: about a second, well within the loss window.
    static constexpr quint16 kUnansweredRequestsBeforeNotice = 20;

    enum class SendOutcome {
        Counted,    // one more request waits for its reply
        // Nothing has answered since the connect for kUnansweredRequestsBeforeNotice requests;
        // once per connect, in place of a Counted.
        NoAnswerYet,
        LostNow,    // the gimbal was connected and has just been declared lost
        StillLost,  // lost already, or never answered since the connect
        // Nothing has answered since the connect for as long as it takes to lose a gimbal;
        // once per connect, in place of the first StillLost.
        SilentSinceConnect,
    };

    // What one accepted reply changed, in the order the link reports it.
    struct ReplyOutcome {
        bool connectedNow = false;        // the first reply since the connect or the loss
        quint16 acknowledgedStatus = 0;   // the status code of an acknowledgement, 0 for none
        bool stateChanged = false;
        quint8 gimbalState = 0;
        quint8 productCode = 0;
        bool params1Stored = false;       // reply 17
        bool parametersChanged = false;   // reply 18
        bool parametersReadNow = false;   // the first reply 18 since the connect or the loss
        bool telemetryChanged = false;    // reply 33
        bool uploaded = false;            // reply 1: the first part of a write was accepted
    };

    // Link thread: the request of this cycle, with the block's bytes that it carries. The link
    // sends every frame it asks for; a first part of a write notes which write it carries.
    LinkFrame nextRequest(const GimbalParam &param) const;
    // Link thread, after each send: counts it, or applies the loss rule.
    SendOutcome countSentRequest();

    // GUI thread: one accepted reply. Writes the parameter block (replies 17 and 18) and the
    // telemetry, whose gimbalState is compared with the reply's.
    ReplyOutcome takeReply(const LinkFrame &reply, GimbalParam &param, GimbalTelemetry &telemetry);

    // A connect: read the parameters afresh, starting with the stop command.
    void beginConnection();
    // A disconnect or a freed port: nothing more is asked for.
    void endConnection();
    // The port failed underneath: the gimbal is lost as by the loss rule. True when it had
    // been connected.
    bool declareLost();

    void requestTransfer(quint8 code);
    void setGimbalCommand(quint8 command);
    // A transfer, and a command that goes out once the gimbal has taken both parts of it (a
    // save to flash that must hold the values just written). A connect, a disconnect or a
    // loss forgets the command.
    void requestTransferThenCommand(quint8 code, quint8 command);

    bool isConnected() const;
    // Whether the store holds the parameters read from the gimbal on this connection: false
    // from a connect, a disconnect or a loss until the gimbal's reply 18 has come.
    bool parametersRead() const;

private:
    // The gimbal acknowledges its pause with 6, a command the program never sends itself.
    static constexpr quint8 kPauseAcknowledgement = 6;

    static quint16 statusOfAcknowledgement(quint8 acknowledgement);
    // With the lock held: read the parameters afresh, starting with the stop command.
    void startOver();

    mutable std::mutex lock;
    quint8 gimbalCommand = CommandNone;
    quint8 commandAfterWrite = CommandNone;
    quint8 requestCode = 0;
    quint16 noReplyCount = 0;
    // Counts the transfers asked for; the one whose first part went out last. A write asked for
    // while an earlier one is on the line is sent whole after it.
    quint32 transferRequest = 0;
    mutable quint32 firstPartRequest = 0;
    bool connected = false;
    bool transferPending = true;
    bool paramsRead = false;
    bool answeredSinceConnect = false;
    bool silenceReported = false;
    bool noAnswerReported = false;
    // The last request sent that carries no bytes of the block, and its code (none yet below 0)
    // and command: while they stay the same it goes out again as it is, not built and summed
    // anew.
    mutable LinkFrame lastRead{};
    mutable int lastReadCode = -1;
    mutable quint8 lastReadCommand = 0;
};
