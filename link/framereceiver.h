#pragma once

// Finds the gimbal's reply frames in the incoming byte stream and checks their CRC.
// Its state carries over from one read of the port to the next, and across reconnects.

#include "linkframe.h"

#include <QByteArrayView>

#include <functional>

class FrameReceiver
{
public:
    using FrameHandler = std::function<void(const LinkFrame &frame)>;

    // Feeds bytes in arrival order, in chunks of any size. Each frame whose CRC matches is
    // handed to onFrame before the next byte is looked at; a frame that fails is dropped.
    void feed(QByteArrayView bytes, const FrameHandler &onFrame);
    // How many more bytes feed() needs at the least before it can hand out a frame: a whole
    // frame while hunting for a header, the rest of the frame once one has begun.
    int bytesToNextFrame() const;

private:
    enum class SyncState : quint16 {
        Hunting = 0,        // looking for the first header byte
        SeenHeader = 1,     // seen 0x6F, expecting 0x80
        CollectingBody = 2, // taking the next 62 bytes unexamined
    };

    static constexpr quint16 kFirstBodyByte = 2;

    bool completeFrame();

    SyncState m_syncState = SyncState::Hunting;
    quint16 m_fillIndex = kFirstBodyByte;
    LinkFrame m_frame{};
};
