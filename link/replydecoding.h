#pragma once

// Reads the fields of an accepted reply frame into the gimbal store, with their scales.
// Which reply is stored when is the link's business; these only map bytes to values.

#include "gimbalstore.h"
#include "linkframe.h"

// The common part that every reply carries.
struct ReplyHeader {
    quint8 acknowledgement;
    quint8 gimbalState;
    quint8 productCode;
    quint8 firmwareVersion;  // version times 10
    float roll;              // degrees
    float pitch;             // degrees
    float heading;           // degrees
    quint8 replyCode;
};

// A signed 16-bit field, least significant byte first.
qint16 readInt16(const LinkFrame &frame, int offset);

ReplyHeader decodeReplyHeader(const LinkFrame &reply);

// Firmware version and attitude. The gimbal state and product code are left to the link,
// which reports their changes.
void storeCommonPart(const ReplyHeader &header, GimbalTelemetry &telemetry);

// Reply 17: parameter bytes 0 to 18, 24 to 26 and 32 to 34; the others stay as they were.
void storeParams1(const LinkFrame &reply, GimbalParam &param);

// Reply 18: parameter bytes 35 to 46.
void storeParams2(const LinkFrame &reply, GimbalParam &param);

// Reply 33: RC positions, acceleration, angular rate and the three further values.
void storeTelemetryPage1(const LinkFrame &reply, GimbalTelemetry &telemetry);

// Reply 34: its three scaled and three raw values.
void storeTelemetryPage2(const LinkFrame &reply, GimbalTelemetry &telemetry);
