/*
 * Answers firmware upgrade commands one frame at a time and keeps the flash they change. handle()
 * drops what hears() refuses, checks CRC and session, then passes the data to the method for the
 * command. Flags set by one step admit the next: Enter comes first, EraseFlash must precede
 * LoadData and AppHead, and GoToApp needs AppHead. A power cut clears these flags but not the
 * flash, its map of written bytes or its head flag, so applicationComplete() can still judge them
 * afterwards.
 */
#include "bootloader.h"

#include "romflashentrytag.h"
#include "simcrc.h"

#include <QtEndian>

#include <algorithm>

namespace sim {

namespace {
enum Command : quint8 { Enter = 1, Check = 2, EraseFlash = 3, LoadData = 4, AppHead = 5, GoToApp = 6 };

constexpr int kEnterDataBytes = 1 + kRomflashEntryTagLength + 4;
constexpr int kBlockHeaderBytes = 5;  // command and a 32-bit offset or length

quint32 word32(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}
}  // namespace

bool BootLoader::hears(const ReceivedLoaderFrame &frame) const
{
    if (m_active)
        return true;
    const QByteArray &data = frame.data;
    // The size is compared before data[0] is read, so an empty frame is refused without an access
    // past its end.
    return frame.crcOk && data.size() == kEnterDataBytes && data[0] == Enter
           && data.mid(1, kRomflashEntryTagLength) == kRomflashEntryTag;
}

std::optional<LoaderReply> BootLoader::handle(const ReceivedLoaderFrame &frame)
{
    const QByteArray &data = frame.data;
    if (!hears(frame))
        return std::nullopt;
    if (!m_active)
        return enter(data);
    if (!frame.crcOk)
        return LoaderReply{BadCommandCrc, 0};
    if (data.isEmpty())
        return LoaderReply{PacketLengthError, 0};

    if (!m_entered && static_cast<quint8>(data[0]) != Enter)
        return LoaderReply{StateError, 0};
    switch (static_cast<quint8>(data[0])) {
    case Enter:
        // An active loader hears every frame, so size and tag are still unchecked on this path.
        if (data.size() != kEnterDataBytes || data.mid(1, kRomflashEntryTagLength) != kRomflashEntryTag)
            return LoaderReply{PacketLengthError, 0};
        return enter(data);
    case Check:
        return check(data);
    case EraseFlash:
        return erase(data);
    case LoadData:
        return load(data);
    case AppHead:
        if (data.size() != 1)
            return LoaderReply{PacketLengthError, 0};
        if (!m_erased)
            return LoaderReply{StateError, 0};
        // m_headWritten admits GoToApp in this session only, while m_headInFlash outlasts a power
        // cut.
        m_headWritten = true;
        m_headInFlash = true;
        m_newApplication = true;
        return LoaderReply{AppHeadDone, 0};
    case GoToApp:
        if (data.size() != 1)
            return LoaderReply{PacketLengthError, 0};
        if (!m_headWritten)
            return LoaderReply{StateError, 0};
        m_active = false;
        m_applicationStarted = true;
        return LoaderReply{GoToAppDone, 0};
    default:
        return LoaderReply{StateError, 0};
    }
}

void BootLoader::powerOff()
{
    m_active = false;
    m_entered = false;
    m_erased = false;
    m_headWritten = false;
}

void BootLoader::waitForEnter()
{
    powerOff();
    m_active = true;
}

bool BootLoader::takeNewApplication()
{
    const bool fresh = m_newApplication;
    m_newApplication = false;
    return fresh;
}

void BootLoader::setFlash(const QByteArray &flash)
{
    m_flash = flash;
    m_holdsImage = true;
    // An empty array counts as erased too, since 0 equals 0, and so gets no head and is not a
    // complete application.
    const bool erased = flash.count(static_cast<char>(0xFF)) == flash.size();
    m_written = QBitArray(int(flash.size()), !erased);
    m_headInFlash = !erased;
    m_bytesWritten = erased ? 0 : quint32(flash.size());
}

bool BootLoader::applicationComplete() const
{
    // Before any erase or setFlash() the map is empty and the head flag true, so the factory
    // application counts as complete.
    return m_headInFlash && m_written.count(true) == m_written.size();
}

bool BootLoader::takeApplicationStarted()
{
    const bool started = m_applicationStarted;
    m_applicationStarted = false;
    return started;
}

LoaderReply BootLoader::enter(const QByteArray &data)
{
    m_active = true;
    m_entered = true;
    // A new Enter withdraws the permission to write, so the host must erase again before it loads.
    m_erased = false;
    m_headWritten = false;
    m_fileWord = data.right(4);
    return LoaderReply{EnterAccepted, m_version};
}

LoaderReply BootLoader::check(const QByteArray &data) const
{
    if (data.size() < kBlockHeaderBytes || data.size() > kBlockHeaderBytes + kLoaderBlockBytes)
        return LoaderReply{PacketLengthError, 0};
    // Only a block at offset 0 is accepted; its bytes are not examined, as the verdict rests on
    // the word kept from Enter.
    if (word32(data, 1) != 0)
        return LoaderReply{PacketAddressError, 0};
    if (m_fileWord != m_deviceWord)
        return LoaderReply{WrongDevice, 0};
    return LoaderReply{CheckPassed, 0};
}

LoaderReply BootLoader::erase(const QByteArray &data)
{
    if (data.size() != kBlockHeaderBytes)
        return LoaderReply{PacketLengthError, 0};
    const quint32 size = word32(data, 1);
    if (size > m_applicationAreaBytes)
        return LoaderReply{ImageTooLarge, 0};
    // The flash becomes exactly as long as the announced image, and load() checks its offsets
    // against that length.
    m_flash = QByteArray(static_cast<int>(size), static_cast<char>(0xFF));
    m_written = QBitArray(static_cast<int>(size));
    m_headInFlash = false;
    m_newApplication = false;
    m_holdsImage = true;
    m_bytesWritten = 0;
    m_erased = true;
    m_headWritten = false;
    return LoaderReply{EraseDone, 0};
}

LoaderReply BootLoader::load(const QByteArray &data)
{
    if (data.size() < kBlockHeaderBytes || data.size() > kBlockHeaderBytes + kLoaderBlockBytes)
        return LoaderReply{PacketLengthError, 0};
    if (!m_erased)
        return LoaderReply{StateError, 0};
    const quint32 offset = word32(data, 1);
    const auto length = static_cast<quint32>(data.size() - kBlockHeaderBytes);
    // The sum is taken in 64 bits because it could wrap in 32: offset 0xFFFFFFF0 with 32 bytes
    // would give 16 and pass.
    if (quint64(offset) + length > quint64(m_flash.size()))
        return LoaderReply{PacketAddressError, 0};
    m_flash.replace(static_cast<int>(offset), static_cast<int>(length), data.mid(kBlockHeaderBytes));
    m_written.fill(true, static_cast<int>(offset), static_cast<int>(offset + length));
    // Blocks may come again or out of order, so an earlier one must not pull the mark back.
    m_bytesWritten = std::max(m_bytesWritten, offset + length);
    return LoaderReply{BlockTaken, offset + length};
}

QByteArray BootLoader::encodeReply(const LoaderReply &reply)
{
    // The value goes low byte first, the CRC high byte first and over these five bytes only.
    // BlockTaken with value 384 gives the data 04 80 01 00 00, and the whole frame is 11 bytes.
    QByteArray data(5, '\0');
    data[0] = static_cast<char>(reply.status);
    qToLittleEndian<quint32>(reply.value, data.data() + 1);
    const auto crc = crc16Xmodem(data);
    QByteArray frame;
    frame += kLoaderStart0;
    frame += kLoaderStart1;
    frame += char(5);
    frame += char(5);
    frame += data;
    frame += static_cast<char>(crc >> 8);
    frame += static_cast<char>(crc & 0xFF);
    return frame;
}

}  // namespace sim
