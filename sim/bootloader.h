#pragma once

// The controller's serial boot loader: entered by an Enter command with the right tag, it checks
// that an image is meant for this device, erases its application area, takes the image block by
// block, writes the application head and starts the new application. It runs first at every
// power-on, and stays when the application in the flash is incomplete.

#include "loaderhunter.h"
#include "romflashlimits.h"

#include <QBitArray>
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
    // Whether an Enter has opened a session since the loader started.
    bool isEntered() const { return m_active && m_entered; }
    // The power goes: the loader and its session end; the flash keeps what was written.
    void powerOff();
    // At power-on, and while the application is incomplete, the loader runs and waits for Enter;
    // other commands are answered with a state error.
    void waitForEnter();
    // The loader hands the controller over to the application in the flash.
    void startApplication() { powerOff(); }
    // True once after GoToApp has handed the controller back to the new application.
    bool takeApplicationStarted();
    // True once after an application head was written, when the application first runs.
    bool takeNewApplication();

    QByteArray flash() const { return m_flash; }
    // Whether the flash holds bytes the simulator knows: written by a flash or given at start.
    // Until then it holds the factory application.
    bool holdsImage() const { return m_holdsImage; }
    // The flash given at start: empty or all 0xFF is an erased one, anything else a complete
    // application.
    void setFlash(const QByteArray &flash);
    // The application head is written and every byte of the erased area after it.
    bool applicationComplete() const;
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

    // The loader's session, which a power cut ends.
    bool m_active = false;
    bool m_entered = false;
    bool m_erased = false;
    bool m_headWritten = false;
    bool m_applicationStarted = false;
    QByteArray m_fileWord;

    // The flash, which keeps what was written through any power cut.
    QByteArray m_flash;
    QBitArray m_written;  // a bit per byte of the erased area
    bool m_headInFlash = true;
    bool m_holdsImage = false;
    bool m_newApplication = false;
    quint32 m_bytesWritten = 0;

    quint32 m_version = 11;
    QByteArray m_deviceWord = QByteArray::fromHex("4c4b3452");
    quint32 m_applicationAreaBytes = romflash::kApplicationAreaBytes;
};

}  // namespace sim
