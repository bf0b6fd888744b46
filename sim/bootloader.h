#pragma once

// The controller's serial boot loader: entered by an Enter command with the right tag, it checks
// that an image is meant for this device, erases its application area, takes the image block by
// block, writes the application head and starts the new application.

#include "loaderhunter.h"

#include <QByteArray>

#include <optional>

namespace sim {

struct LoaderReply {
    quint8 status = 0;
    quint32 value = 0;
};

enum LoaderStatus : quint8 {
    EnterAccepted = 1,
    CheckPassed = 2,
    EraseDone = 3,
    BlockTaken = 4,
    AppHeadDone = 5,
    GoToAppDone = 6,
    WrongDevice = 18,
    ImageTooLarge = 19,
    PacketLengthError = 20,
    BadCommandCrc = 22,
    PacketAddressError = 25,
    StateError = 28,
};

constexpr int kLoaderBlockBytes = 128;

class BootLoader
{
public:
    // The answer to one command frame, or nothing when the loader does not listen to it: outside
    // the loader only an intact Enter with the right tag is heard.
    std::optional<LoaderReply> handle(const ReceivedLoaderFrame &frame);
    // Whether handle() answers this frame at all.
    bool hears(const ReceivedLoaderFrame &frame) const;

    bool isActive() const { return m_active; }
    // Leaves the loader as a power cycle does; the flash keeps what was written.
    void powerCycle() { m_active = false; m_erased = false; m_headWritten = false; }
    // True once after GoToApp has handed the controller back to the new application.
    bool takeApplicationStarted();

    QByteArray flash() const { return m_flash; }
    // How far into the erased area the image has been written: the end of the furthest block.
    quint32 bytesWritten() const { return m_bytesWritten; }

    void setVersion(quint32 version) { m_version = version; }
    void setDeviceWord(const QByteArray &word) { m_deviceWord = word; }
    QByteArray deviceWord() const { return m_deviceWord; }
    void setApplicationAreaBytes(quint32 bytes) { m_applicationAreaBytes = bytes; }

    static QByteArray encodeReply(const LoaderReply &reply);

private:
    LoaderReply enter(const QByteArray &data);
    LoaderReply check(const QByteArray &data) const;
    LoaderReply erase(const QByteArray &data);
    LoaderReply load(const QByteArray &data);

    bool m_active = false;
    bool m_erased = false;
    bool m_headWritten = false;
    bool m_applicationStarted = false;
    QByteArray m_fileWord;
    QByteArray m_flash;
    quint32 m_bytesWritten = 0;

    quint32 m_version = 11;
    QByteArray m_deviceWord = QByteArray::fromHex("4c4b3452");
    quint32 m_applicationAreaBytes = 240 * 1024;
};

}  // namespace sim
