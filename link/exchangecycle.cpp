/*
 * Decides what each request asks for and moves on when a reply arrives. requestCode and
 * gimbalCommand describe the next frame: nextRequest() builds it, countSentRequest() counts it,
 * and takeReply() resets the count and picks the next code. A read goes through codes 17 and 18, a
 * write through 1 and 2, and both end in repeated telemetry requests (33). transferPending keeps
 * late telemetry and second-part replies from replacing a transfer that has just been asked for.
 * Each public method takes the lock, which is not recursive, so they must not call one another;
 * startOver() expects it to be held already.
 */
#include "exchangecycle.h"

#include "replydecoding.h"
#include "requestframe.h"

LinkFrame ExchangeCycle::nextRequest(const GimbalParam &param) const
{
    const std::lock_guard<std::mutex> guard(lock);
    // Notes which write this first part belongs to. With transferRequest at 4 the note is 4; if
    // another write is asked for before reply 1 comes, the counter is 5, takeReply() sees the
    // difference and the first part goes out again.
    if (requestCode == WriteParams1)
        firstPartRequest = transferRequest;
    // Built anew each time, because the block may have been edited since the last send.
    if (requestCarriesBlock(requestCode))
        return buildRequestFrame(gimbalCommand, requestCode, param);
    // lastReadCode starts at -1, which no quint8 equals, so the first call always builds the
    // frame.
    if (lastReadCode != requestCode || lastReadCommand != gimbalCommand) {
        lastRead = buildRequestFrame(gimbalCommand, requestCode, param);
        lastReadCode = requestCode;
        lastReadCommand = gimbalCommand;
    }
    return lastRead;
}

ExchangeCycle::SendOutcome ExchangeCycle::countSentRequest()
{
    const std::lock_guard<std::mutex> guard(lock);
    // The test comes before the increment: sends 1 to 51 raise the count to 51, and the next one
    // finds 51 > 50.
    if (noReplyCount > kMaxUnansweredRequests) {
        // The count stays where it is, so this repeats after every send until a reply comes.
        const bool wasConnected = connected;
        connected = false;
        // Runs again after every further unanswered send, so a transfer or command asked for
        // during the silence goes out at most once before the parameter read and the stop command
        // take its place.
        startOver();
        if (wasConnected)
            return SendOutcome::LostNow;
        if (!answeredSinceConnect && !silenceReported) {
            silenceReported = true;
            return SendOutcome::SilentSinceConnect;
        }
        return SendOutcome::StillLost;
    }
    ++noReplyCount;
    if (!answeredSinceConnect && !noAnswerReported && noReplyCount >= kUnansweredRequestsBeforeNotice) {
        noAnswerReported = true;
        return SendOutcome::NoAnswerYet;
    }
    return SendOutcome::Counted;
}

// Leaves noReplyCount alone, so the loss rule keeps applying until a reply or a new connect clears
// it. transferPending is set so that a stray telemetry reply cannot skip the parameter read.
void ExchangeCycle::startOver()
{
    paramsRead = false;
    commandAfterWrite = CommandNone;
    transferPending = true;
    requestCode = ReadParams1;
    gimbalCommand = CommandStop;
}

void ExchangeCycle::beginConnection()
{
    const std::lock_guard<std::mutex> guard(lock);
    connected = false;
    answeredSinceConnect = false;
    silenceReported = false;
    noAnswerReported = false;
    noReplyCount = 0;
    startOver();
}

void ExchangeCycle::endConnection()
{
    const std::lock_guard<std::mutex> guard(lock);
    connected = false;
    paramsRead = false;
    commandAfterWrite = CommandNone;
    // Left true so that a late telemetry reply does not set requestCode back to ReadTelemetry.
    transferPending = true;
    requestCode = 0;
}

// Returns the earlier state so that the caller can tell a fresh loss from a repeated one.
bool ExchangeCycle::declareLost()
{
    const std::lock_guard<std::mutex> guard(lock);
    const bool wasConnected = connected;
    connected = false;
    startOver();
    return wasConnected;
}

// The raised counter makes an acknowledgement of an older first part recognisable. A command
// waiting in commandAfterWrite is kept and goes out after this transfer.
void ExchangeCycle::requestTransfer(quint8 code)
{
    const std::lock_guard<std::mutex> guard(lock);
    ++transferRequest;
    transferPending = true;
    requestCode = code;
}

// The command is repeated in each request until takeReply() sees an acknowledgement or startOver()
// replaces it with stop.
void ExchangeCycle::setGimbalCommand(quint8 command)
{
    const std::lock_guard<std::mutex> guard(lock);
    gimbalCommand = command;
}

void ExchangeCycle::requestTransferThenCommand(quint8 code, quint8 command)
{
    const std::lock_guard<std::mutex> guard(lock);
    ++transferRequest;
    transferPending = true;
    requestCode = code;
    commandAfterWrite = command;
}

bool ExchangeCycle::isConnected() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return connected;
}

bool ExchangeCycle::parametersRead() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return paramsRead;
}

quint16 ExchangeCycle::statusOfAcknowledgement(quint8 acknowledgement)
{
    // Run and stop are acknowledged silently; save, the calibrations and pause are reported,
    // and so is the failure of any command.
    if (acknowledgement >= CommandSaveToFlash && acknowledgement <= kPauseAcknowledgement)
        return acknowledgement;
    // Failures run from 129 to 134: a failed save is 3 + 128 = 131 and is passed on as 131, while
    // 128 itself gives 0.
    if (acknowledgement > kCommandFailedOffset
        && acknowledgement <= kCommandFailedOffset + kPauseAcknowledgement)
        return acknowledgement;
    return 0;
}

ExchangeCycle::ReplyOutcome ExchangeCycle::takeReply(const LinkFrame &reply, GimbalParam &param,
                                                     GimbalTelemetry &telemetry)
{
    const std::lock_guard<std::mutex> guard(lock);
    ReplyOutcome outcome;
    // Any reply handed in counts as a sign of life, even one whose code the switch below does not
    // know.
    outcome.connectedNow = !connected;
    connected = true;
    answeredSinceConnect = true;
    noReplyCount = 0;

    const ReplyHeader header = decodeReplyHeader(reply);
    const quint8 ack = header.acknowledgement;
    if (ack == CommandRun || ack == CommandStop) {
        // Requests carry no command from here on. An acknowledgement of 0 matches neither branch,
        // so the command is sent again.
        gimbalCommand = CommandNone;
    } else if (const quint16 status = statusOfAcknowledgement(ack)) {
        gimbalCommand = CommandNone;
        outcome.acknowledgedStatus = status;
    }

    // Compared before it is stored; after a reset to GimbalStateNone (255) the first reported
    // state therefore counts as a change.
    if (header.gimbalState != telemetry.gimbalState) {
        telemetry.gimbalState = header.gimbalState;
        outcome.stateChanged = true;
        outcome.gimbalState = header.gimbalState;
    }
    outcome.productCode = header.productCode;
    storeCommonPart(header, telemetry);

    switch (header.replyCode) {
    case ReplyParamsWritten1:
        // The first part the gimbal took was sent before the last write was asked for: the
        // block is sent again from its first part, so that no edit made meanwhile is lost.
        if (firstPartRequest != transferRequest)
            return outcome;
        outcome.uploaded = true;
        // Cleared between the two parts, so that if it is set again when reply 2 comes, a newer
        // transfer must have been asked for.
        transferPending = false;
        requestCode = WriteParams2;
        return outcome;
    case ReplyParamsWritten2:
        // A transfer asked for since the first part was taken goes out next; the command that
        // waits for a write goes after that one.
        if (transferPending)
            return outcome;
        requestCode = ReadTelemetry;
        if (commandAfterWrite != CommandNone) {
            gimbalCommand = commandAfterWrite;
            commandAfterWrite = CommandNone;
        }
        return outcome;
    case ReplyParams1:
        transferPending = false;
        storeParams1(reply, param);
        outcome.params1Stored = true;
        requestCode = ReadParams2;
        return outcome;
    case ReplyParams2:
        storeParams2(reply, param);
        outcome.parametersChanged = true;
        outcome.parametersReadNow = !paramsRead;
        paramsRead = true;
        break;
    case ReplyTelemetry1:
        storeTelemetryPage1(reply, telemetry);
        outcome.telemetryChanged = true;
        break;
    case ReplyTelemetry2:
        storeTelemetryPage2(reply, telemetry);
        break;
    default:
        return outcome;
    }
    // Reached after replies 18, 33 and 34. If a write was asked for while one of them was on its
    // way, requestCode stays at 1 instead of falling back to 33.
    if (!transferPending)
        requestCode = ReadTelemetry;
    return outcome;
}
