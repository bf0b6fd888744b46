/*
 * Joins the line, the two protocols, the faults and the power supply into one device. Bytes from
 * the host go from m_pty through m_fromHost to onLineBytes(), where two hunters cut them into
 * frames for onRequest() or onLoaderFrame(). Replies from both meet in sendReply(), which applies
 * the reply faults, and leave through m_delayed and m_toHost. Power signals move the device
 * between its boot loader and its application, and forgetLine() empties the path whenever the line
 * or the power is interrupted. Flash and port options belong before start(), which acts on them;
 * control() then serves commands while it runs.
 */
#include "simulator.h"

#include "factoryparameters.h"
#include "simoptions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace sim {

namespace {
QJsonObject entryFor(const char *dir, const char *proto, const QByteArray &bytes)
{
    return QJsonObject{{QStringLiteral("dir"), QLatin1String(dir)},
                       {QStringLiteral("proto"), QLatin1String(proto)},
                       {QStringLiteral("hex"), QString::fromLatin1(bytes.toHex())}};
}

// Reads four bytes with the lowest first, so the loop runs from the last byte down: 00 04 00 00
// gives 0x400, which is 1024. The caller must make sure that at + 4 bytes are there.
quint32 word32(const QByteArray &data, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(data.at(at + i));
    return v;
}
}  // namespace

// m_clock is declared ahead of the members that are built with it, so it exists when they are
// constructed; keep that order in the class.
Simulator::Simulator(QObject *parent)
    : QObject(parent), m_fromHost(m_clock), m_toHost(m_clock), m_delayed(m_clock), m_trace(m_clock)
{
    m_controller.saveToFlash = [this](const QByteArray &block) { return saveBlock(block); };
    m_clock.start();
    // The same default the baud option's help states. At 10 bits per byte, a 64-byte request takes
    // about 5.6 ms on the line.
    setBaud(115200);
    // Bytes that reach a gimbal without power are lost.
    connect(&m_pty, &PtyLink::received, this, [this](const QByteArray &bytes) {
        if (m_power.isOn())
            m_fromHost.push(bytes);
    });
    connect(&m_fromHost, &PacedLine::due, this, &Simulator::onLineBytes);
    connect(&m_toHost, &PacedLine::due, &m_pty, &PtyLink::write);
    connect(&m_pty, &PtyLink::hostOpened, this, [this] { traceEvent(QStringLiteral("host-open")); });
    // A host that closes the port in mid-frame must not leave its half frame for the next one to
    // complete.
    connect(&m_pty, &PtyLink::hostClosed, this, [this] {
        forgetLine();
        traceEvent(QStringLiteral("host-close"));
    });
    connect(&m_power, &PowerSupply::wentOff, this, &Simulator::powerWentOff);
    connect(&m_power, &PowerSupply::cameOn, this, &Simulator::powerCameOn);
    connect(&m_power, &PowerSupply::loaderWindowEnded, this, &Simulator::loaderWindowEnded);
}

Simulator::~Simulator()
{
    // Let go of the line while the trace and the queues it reports to still exist.
    m_pty.unplug();
}

// A path set earlier wins over defaultPath. The result is kept in m_portPath, because both ways of
// replugging open the port there again. False means the port could not be opened, with the reason
// in *error.
bool Simulator::start(const QString &defaultPath, QString *error)
{
    if (m_portPath.isEmpty())
        m_portPath = defaultPath;
    if (!m_pty.open(m_portPath, error))
        return false;
    // The gimbal has been on for a while when its port appears: past the loader's window, it runs
    // its application, or waits in the loader when that is incomplete.
    if (!m_loader.applicationComplete()) {
        m_loader.waitForEnter();
        traceEvent(QStringLiteral("loader-wait"));
    }
    return true;
}

// Call this before start(), which looks at the flash to decide whether the gimbal waits in its
// loader.
bool Simulator::useFlashFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the flash file %1: %2").arg(path, file.errorString());
        return false;
    }
    m_loader.setFlash(file.readAll());
    return true;
}

bool Simulator::useStateFile(const QString &path, QString *error)
{
    m_statePath = path;
    QFile file(path);
    // A missing file is no error: the controller keeps the block it has, and the first save
    // creates the file.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the state file %1: %2").arg(path, file.errorString());
            return false;
        }
        const QByteArray block = file.readAll();
        // Only a file of exactly one block is taken; a shorter or longer one is refused before the
        // controller sees it.
        if (block.size() != kParameterBlockBytes) {
            *error = QStringLiteral("the state file %1 holds %2 bytes, not a %3-byte parameter block")
                         .arg(path).arg(block.size()).arg(kParameterBlockBytes);
            return false;
        }
        m_controller.setParameterBlock(block);
    }
    return true;
}

// The controller calls this through saveToFlash and gets back whether the save worked. Without a
// state file there is nothing to write and the save counts as done.
bool Simulator::saveBlock(const QByteArray &block)
{
    traceEvent(QStringLiteral("save"));
    if (m_statePath.isEmpty())
        return true;
    QSaveFile out(m_statePath);
    // QSaveFile replaces the old file only in commit(), and the && chain stops before that on a
    // failed open or a short write, so the previous block survives.
    if (out.open(QIODevice::WriteOnly) && out.write(block) == block.size() && out.commit())
        return true;
    qWarning("gimbal-sim: cannot save the parameter block to %s: %s", qPrintable(m_statePath),
             qPrintable(out.errorString()));
    return false;
}

bool Simulator::applySetting(const QString &name, const QString &value, QString *error)
{
    const SimOption *option = findSimOption(name);
    // An unknown name and a start-only option both fail but get different messages: "port" is
    // reported as given at start only.
    if (!option || !option->setting) {
        *error = option ? QStringLiteral("%1 is given at start only").arg(name)
                        : QStringLiteral("no setting named \"%1\"").arg(name);
        return false;
    }
    return applySimOption(*option, *this, value, error);
}

void Simulator::onLineBytes(const QByteArray &bytes)
{
    if (!m_power.isOn())
        return;
    // What is answered now is answered the moment these bytes were in: the controller takes
    // microseconds, and this process's own delay in getting to them is no part of the line.
    m_answerFromNs = m_fromHost.releasedThroughNs();
    // Outside the loader each byte goes to both hunters, since the host may send a request or the
    // loader's Enter at any time. Once the loader is active, only the loader's hunter listens.
    for (const char byte : bytes) {
        if (!m_power.isOn())
            break;  // cut by the command just heard
        if (!m_loader.isActive()) {
            if (auto request = m_requests.feed(byte)) {
                // An intact frame proves which protocol these bytes belonged to, so whatever the
                // other hunter had begun to collect is dropped. Otherwise a chance 5D 6F inside a
                // loader frame would make the request hunter swallow the 62 bytes after it.
                if (request->crcOk)
                    m_loaderFrames.reset();
                onRequest(*request);
            }
        }
        if (auto frame = m_loaderFrames.feed(byte)) {
            if (frame->crcOk)
                m_requests.reset();
            onLoaderFrame(*frame);
        }
    }
    // Replies made outside this call, such as delayed ones, must take the current time instead.
    m_answerFromNs = -1;
}

// The request is traced before it is judged, so damaged and unanswered ones appear in the log too.
// The fixed indexes are within range because a request always has 64 bytes.
void Simulator::onRequest(const ReceivedRequest &request)
{
    QJsonObject entry = entryFor("rx", "gimbal", request.bytes);
    entry.insert(QStringLiteral("line_baud"), m_pty.hostBaud());
    entry.insert(QStringLiteral("crc_ok"), request.crcOk);
    entry.insert(QStringLiteral("command"), static_cast<unsigned char>(request.bytes[2]));
    entry.insert(QStringLiteral("request"), static_cast<unsigned char>(request.bytes[12]));
    m_trace.write(entry);
    // This comes before replyTo(), so with silent set the controller never sees the command and
    // does not act on it.
    if (!request.crcOk || m_faults.silent)
        return;

    const QByteArray reply = m_controller.replyTo(request.bytes, nowMs());
    QJsonObject out = entryFor("tx", "gimbal", reply);
    out.insert(QStringLiteral("ack"), static_cast<unsigned char>(reply[2]));
    out.insert(QStringLiteral("state"), static_cast<unsigned char>(reply[3]));
    out.insert(QStringLiteral("reply"), static_cast<unsigned char>(reply[12]));
    sendReply(reply, out);
}

void Simulator::onLoaderFrame(const ReceivedLoaderFrame &frame)
{
    // Taken before the frame is handled, so that the change to active can be noticed and traced
    // further down.
    const bool wasActive = m_loader.isActive();
    const quint8 command = frame.data.isEmpty() ? 0 : static_cast<quint8>(frame.data[0]);
    // Outside the loader, only an intact Enter is worth a look; the rest is line noise.
    if (!wasActive && (!frame.crcOk || command != 1))
        return;

    QJsonObject entry = entryFor("rx", "loader", frame.raw);
    entry.insert(QStringLiteral("line_baud"), m_pty.hostBaud());
    entry.insert(QStringLiteral("crc_ok"), frame.crcOk);
    entry.insert(QStringLiteral("command"), command);
    // These commands carry a command byte, a four-byte offset and then data: 1029 bytes in all
    // mean a length of 1024. The size check keeps word32() from reading past a short frame.
    if ((command == 2 || command == 4) && frame.data.size() >= 5) {
        entry.insert(QStringLiteral("offset"), qint64(word32(frame.data, 1)));
        entry.insert(QStringLiteral("length"), frame.data.size() - 5);
    } else if (command == 3 && frame.data.size() >= 5) {
        entry.insert(QStringLiteral("length"), qint64(word32(frame.data, 1)));
    }
    m_trace.write(entry);
    // The frame is already traced, but neither a power cut nor a line fault lets it reach the
    // loader, so the command is not carried out.
    if (m_faults.powerCutDue()) {
        traceEvent(QStringLiteral("power-cut"));
        m_power.switchOff();
        return;
    }
    if (lineFaultStrikes())
        return;
    // This also returns before handle(), so a command that goes unanswered here has no effect on
    // the flash.
    if (!m_loader.hears(frame) || m_faults.silent || !m_faults.loaderMayReply())
        return;

    // A damaged frame always gets the loader's own answer; fault rules apply to intact ones.
    std::optional<LoaderReply> reply = frame.crcOk ? m_faults.loaderOverride(command) : std::nullopt;
    // A rule with status 0 lets the command be carried out and loses its reply.
    const bool replyLost = reply && reply->status == 0;
    // A rule with a nonzero status answers in the loader's place and handle() is not called. With
    // status 0 the real reply replaces the rule's, and is traced as dropped below.
    if (!reply || replyLost)
        reply = m_loader.handle(frame);
    if (!reply)
        return;
    if (!wasActive && m_loader.isActive())
        traceEvent(QStringLiteral("loader-enter"));
    // The version and state are updated and the flash is written out before the reply to this
    // command is sent.
    if (m_loader.takeApplicationStarted()) {
        applicationRuns();
        writeFlashOut();
        traceEvent(QStringLiteral("loader-exit"));
    }

    const QByteArray bytes = BootLoader::encodeReply(*reply);
    QJsonObject out = entryFor("tx", "loader", bytes);
    out.insert(QStringLiteral("status"), reply->status);
    out.insert(QStringLiteral("value"), qint64(reply->value));
    if (replyLost) {
        out.insert(QStringLiteral("dir"), QStringLiteral("drop"));
        m_trace.write(out);
        return;
    }
    sendReply(bytes, out);
    // Reached even when sendReply() drops the reply, but not for one lost to a status 0 rule.
    m_faults.loaderReplied();
}

// The line faults that strike after so many loader replies, when the next command arrives: the
// host has had every reply it was to have, and this command gets none.
bool Simulator::lineFaultStrikes()
{
    if (m_faults.dieDue()) {
        traceEvent(QStringLiteral("die"));
        // Like a pulled power cord, with the adapter: its device node goes, but nothing else is
        // cleaned up; the kernel closes the line's far end.
        m_pty.removeLink();
        ::kill(::getpid(), SIGKILL);
    }
    // The caller stops when this returns true, so the command that struck is never handled.
    if (m_faults.unplugDue()) {
        m_pty.unplug();
        forgetLine();
        traceEvent(QStringLiteral("unplug"));
        if (m_faults.replugAfterMs > 0) {
            // The port may have been plugged in again by hand before the timer fires, so that is
            // checked first. With this as context, the timer does nothing once the simulator is
            // gone.
            QTimer::singleShot(m_faults.replugAfterMs, this, [this] {
                QString error;
                if (!m_pty.isPlugged() && m_pty.open(m_portPath, &error))
                    traceEvent(QStringLiteral("replug"));
            });
        }
        return true;
    }
    return false;
}

// The application starts, after GoToApp or a power-on; a new one reports the flashed version.
void Simulator::applicationRuns()
{
    // Without a set version the number goes up by one and wraps in a byte: 12 becomes 13, and 255
    // becomes 0. Starting the same application again leaves it alone.
    if (m_loader.takeNewApplication()) {
        const int before = m_controller.firmwareVersion();
        m_controller.setFirmwareVersion(quint8(m_flashedVersion >= 0 ? m_flashedVersion : (before + 1) & 0xFF));
    }
    m_controller.setState(static_cast<quint8>(GimbalState::Stop));
}

// A failure only warns and the simulation goes on. As with the state file, the old image stays in
// place until commit() succeeds.
void Simulator::writeFlashOut()
{
    if (m_flashOutPath.isEmpty())
        return;
    QSaveFile out(m_flashOutPath);
    const QByteArray image = m_loader.flash();
    if (!(out.open(QIODevice::WriteOnly) && out.write(image) == image.size() && out.commit()))
        qWarning("gimbal-sim: cannot write the flash to %s: %s", qPrintable(m_flashOutPath),
                 qPrintable(out.errorString()));
}

// The line stays, powered by the adapter's USB port; the gimbal's end of it is dead.
void Simulator::powerWentOff()
{
    m_loader.powerOff();
    m_controller.powerCycle();
    // Without this, replies still queued would leave a gimbal that has no power.
    forgetLine();
    if (m_loader.holdsImage())
        writeFlashOut();
    traceEvent(QStringLiteral("power-off"));
}

// Every power-on begins in the loader; the application starts only when loaderWindowEnded() finds
// that no Enter came.
void Simulator::powerCameOn()
{
    forgetLine();
    m_loader.waitForEnter();
    traceEvent(QStringLiteral("power-on"));
}

void Simulator::loaderWindowEnded()
{
    // The host got its Enter in during the window, so the loader keeps control and the application
    // is not started.
    if (m_loader.isEntered())
        return;
    // With no complete application to run, the loader simply goes on waiting.
    if (!m_loader.applicationComplete()) {
        traceEvent(QStringLiteral("loader-wait"));
        return;
    }
    m_loader.startApplication();
    applicationRuns();
    traceEvent(QStringLiteral("app-start"));
}

// Each call asks the fault plan once, so requests and loader commands share the count behind
// drop-every and corrupt-every.
void Simulator::sendReply(QByteArray frame, QJsonObject entry)
{
    const ReplyFate fate = m_faults.nextReply();
    if (fate.drop) {
        entry.insert(QStringLiteral("dir"), QStringLiteral("drop"));
        m_trace.write(entry);
        return;
    }
    entry.insert(QStringLiteral("crc_ok"), !fate.corrupt);
    if (fate.corrupt) {
        // XOR with a nonzero mask always changes the byte and keeps the length: in a 64-byte
        // reply, byte 32 goes from 0x00 to 0x5A. The hex is then made again so that the trace
        // shows what is really sent.
        frame[frame.size() / 2] = static_cast<char>(frame[frame.size() / 2] ^ 0x5A);
        entry.insert(QStringLiteral("hex"), QString::fromLatin1(frame.toHex()));
        entry.insert(QStringLiteral("fault"), QStringLiteral("corrupt"));
    }
    // Everything is captured by value because the call may run after this method has returned. The
    // trace entry is written inside it, so it marks when the reply goes out, not when it was made.
    m_delayed.schedule(m_faults.replyDelayMs, [this, frame, entry, noise = fate.noiseBefore] {
        // A reply held back, or one made later by the controller itself, starts when it is sent.
        const qint64 startNs = m_answerFromNs >= 0 ? m_answerFromNs : m_clock.nsecsElapsed();
        if (!noise.isEmpty()) {
            m_trace.write(entryFor("tx", "noise", noise));
            m_toHost.pushFrom(noise, startNs);
        }
        m_trace.write(entry);
        m_toHost.pushFrom(frame, startNs);
    });
}

// Clears both directions, the replies held back and both half-built frames. If 40 bytes of a
// request were kept, the first 24 bytes of the next one would be used up to complete it.
void Simulator::forgetLine()
{
    m_fromHost.clear();
    m_toHost.clear();
    m_delayed.clear();
    m_requests.reset();
    m_loaderFrames.reset();
}

void Simulator::traceEvent(const QString &event)
{
    m_trace.write(QJsonObject{{QStringLiteral("dir"), QStringLiteral("event")}, {QStringLiteral("event"), event}});
}

// The flash is given as its size and SHA-256 hash rather than its contents, which keeps the answer
// short even for a large image.
QJsonObject Simulator::dump() const
{
    return QJsonObject{
        {QStringLiteral("port"), m_portPath},
        {QStringLiteral("plugged"), m_pty.isPlugged()},
        {QStringLiteral("host"), m_pty.isHostPresent()},
        {QStringLiteral("mode"), m_loader.isActive() ? QStringLiteral("loader") : QStringLiteral("gimbal")},
        {QStringLiteral("state"), m_controller.state()},
        {QStringLiteral("product_code"), m_controller.productCode()},
        {QStringLiteral("firmware_version"), m_controller.firmwareVersion()},
        {QStringLiteral("params"), QString::fromLatin1(m_controller.parameterBlock().toHex())},
        {QStringLiteral("flash_bytes"), m_loader.flash().size()},
        {QStringLiteral("flash_written"), qint64(m_loader.bytesWritten())},
        {QStringLiteral("flash_sha256"),
         QString::fromLatin1(QCryptographicHash::hash(m_loader.flash(), QCryptographicHash::Sha256).toHex())},
        {QStringLiteral("app_complete"), m_loader.applicationComplete()},
        {QStringLiteral("power"), m_power.isOn()},
        {QStringLiteral("pts"), m_pty.slaveName()},
    };
}

// Runs of spaces are folded first, so spacing does not matter. A known verb with a missing or
// out-of-range argument, such as "state 300", fails its condition and falls through to the error
// at the end.
QString Simulator::control(const QString &line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("error: empty command; try help");
    const QString &verb = words.first();
    QString error;
    qint64 a = 0, b = 0;

    if (verb == QLatin1String("set") && words.size() >= 2) {
        // All words after the name form the value, so it may contain spaces. It is empty when none
        // follow, and a number setting then refuses it.
        const QString value = words.mid(2).join(QLatin1Char(' '));
        if (!applySetting(words[1], value, &error))
            return QStringLiteral("error: ") + error;
    } else if (verb == QLatin1String("unplug")) {
        m_pty.unplug();
        forgetLine();
        traceEvent(QStringLiteral("unplug"));
    } else if (verb == QLatin1String("replug")) {
        if (m_pty.isPlugged())
            return QStringLiteral("error: the port is plugged in; unplug it first");
        if (!m_pty.open(m_portPath, &error))
            return QStringLiteral("error: ") + error;
        traceEvent(QStringLiteral("replug"));
    } else if (line.simplified() == QLatin1String("power off")) {
        m_power.switchOff();
    } else if (line.simplified() == QLatin1String("power on")) {
        m_power.switchOn();
    } else if (verb == QLatin1String("reset")) {
        // A power cycle: the loader lets go, the motors are off, the flash keeps what it holds.
        traceEvent(QStringLiteral("reset"));
        // Both handlers run as for a real power cycle, so the line is emptied and the loader's
        // waiting starts again.
        m_power.switchOff();
        m_power.switchOn();
    } else if (verb == QLatin1String("state") && words.size() == 2 && parseSimNumber(words[1], 0, 255, &a)) {
        m_controller.setState(quint8(a));
    } else if (verb == QLatin1String("param") && words.size() == 3 && parseSimNumber(words[1], 0, kParameterBlockBytes - 1, &a)
               && parseSimNumber(words[2], -128, 255, &b)) {
        // Signed and unsigned spellings of a byte are both accepted: -1 and 255 store the same
        // 0xFF.
        m_controller.setParameter(int(a), quint8(b & 0xFF));
    } else if (verb == QLatin1String("dump")) {
        // The compact form has no line breaks, so the answer stays on one line.
        return QStringLiteral("ok ") + QString::fromUtf8(QJsonDocument(dump()).toJson(QJsonDocument::Compact));
    } else if (verb == QLatin1String("quit")) {
        // Only asks for the end through the signal; the command itself is still answered with ok.
        emit quitRequested();
    } else if (verb == QLatin1String("help")) {
        return QStringLiteral("ok commands: ") + QLatin1String(kControlCommands);
    } else {
        return QStringLiteral("error: cannot make sense of \"%1\"; try help").arg(line.trimmed());
    }
    return QStringLiteral("ok");
}

}  // namespace sim
