#pragma once

// How many received bytes the system collects on an open port before it tells the event loop
// there is something to read. A reply arrives in several pieces; reporting it once per frame
// instead of once per piece saves the event loop a read and a turn for each piece (the system
// still wakes the thread briefly as each piece comes in, unless the port is not watched while
// the reply is on its way). Unix only: elsewhere, and where the driver refuses, the port
// reports every piece as before.

class QSerialPort;
class QSocketNotifier;

namespace ReadWakeup {

// The most a line can be told to collect before it wakes the reader.
inline constexpr int kMaxBytes = 255;

// Wakes the reader once at least `bytes` (1 to kMaxBytes) are waiting. A read takes whatever
// is waiting at any time; the count only decides when the port reports readyRead. Returns
// whether the line took it.
bool setWakeAfterBytes(QSerialPort &port, int bytes);

// The notifier that brings the open port's reports of received bytes (readyRead), or null when
// it has none. Disabled, it stops them; what comes in meanwhile waits in the system and is
// reported once it is enabled again. While the event loop watches the port, the system wakes
// its thread at every piece of a reply, whatever the count above says: not watching until the
// whole reply can be there saves those wake-ups. The port makes it when it opens and deletes it
// when it closes.
QSocketNotifier *readNotifier(QSerialPort &port);

} // namespace ReadWakeup
