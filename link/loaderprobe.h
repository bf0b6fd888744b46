#pragma once

// Asks, in the boot loader's own frames, whether a gimbal that does not answer the link waits in
// its boot loader, and reads the loader's answers out of the incoming bytes. A loader frame is
// 0xEB 0x90, the data length N twice, N data bytes and their CRC-16/XMODEM, high byte first; the
// loader always answers with N = 5: a status and a 32-bit value, least significant byte first.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

class LoaderProbe
{
public:
    struct Reply
    {
        quint8 status = 0;
        quint32 value = 0;
    };

    // The loader's status for an accepted Enter; its value is the loader's version.
    static constexpr quint8 kEnterAccepted = 1;

    // A loader frame with no data. A waiting loader answers it (with a packet length error, as
    // it answers any frame without a command), and it is harmless to a gimbal whose application
    // runs: none of its bytes is 0x5D, the first byte of a link request, so the link's receiver
    // never starts a frame on it, and the application hands the line to its loader only for an
    // intact Enter that carries the entry tag.
    static QByteArray questionFrame();
    // Enter with the entry tag and an empty header word, sent only once a loader has answered:
    // a loader that waits anyway starts a new session, and its answer carries its version.
    static QByteArray enterFrame(QByteArrayView entryTag);

    // Feeds received bytes in arrival order, in chunks of any size; returns the last intact
    // reply they complete. Bytes of the link's own frames around it are skipped.
    std::optional<Reply> feed(QByteArrayView bytes);
    void reset();

private:
    static constexpr int kReplyDataBytes = 5;
    enum class State { Hunting, SeenStart, Length, RepeatedLength, Body };

    State m_state = State::Hunting;
    quint8 m_length = 0;
    QByteArray m_body;  // the data bytes and the two CRC bytes
};
