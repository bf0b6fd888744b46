/*
 * Turns option values given as text into calls on the simulator, driven by a table with one row
 * per option. applySimOption() takes a row, usually one findSimOption() found, and either hands
 * the text to the row's own function or parses it as a number, checks the row's range and passes
 * it on. A failure comes back as false with a message in *error; a number, list or word that does
 * not parse changes nothing in the simulator. The Markdown table is built from the same rows, so a
 * new option is added in one place here.
 */
#include "simoptions.h"

#include "simulator.h"

#include <QDir>
#include <QSet>

namespace sim {

namespace {

// Far more than any controller of this kind has; the simulated flash is held in memory.
constexpr qint64 kMaxApplicationAreaBytes = 16 * 1024 * 1024;

// Reads the whole list before it touches the controller, so one bad item leaves the set given
// earlier in force.
bool failingCommands(Simulator &sim, const QString &value, QString *error)
{
    QSet<int> commands;
    qint64 n = 0;
    // Empty parts are skipped: "3,,5" gives 3 and 5, and an empty value gives an empty set.
    for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!parseSimNumber(item, 0, 127, &n)) {
            *error = QStringLiteral("fail-command wants gimbal commands 1 to 127, not \"%1\"").arg(item);
            return false;
        }
        // 0 passes the range check but is not stored, so the value "0" hands over an empty set,
        // which names no failing command.
        if (n > 0)
            commands.insert(int(n));
    }
    sim.controller().setFailingCommands(commands);
    return true;
}

bool deviceWord(Simulator &sim, const QString &value, QString *error)
{
    const QByteArray word = QByteArray::fromHex(value.toLatin1());
    // fromHex() skips characters that are not hex digits, so the size alone is not enough. Turning
    // the bytes back into hex catches the rest: the seven digits 4c4b345 become the four bytes 04
    // c4 b3 45, whose text 04c4b345 differs from the input. Capitals pass, because the input is
    // lowered before it is compared.
    if (word.size() != 4 || word.toHex() != value.toLatin1().toLower()) {
        *error = QStringLiteral("device-word wants four bytes in hex, like 4c4b3452, not \"%1\"").arg(value);
        return false;
    }
    sim.loader().setDeviceWord(word);
    return true;
}

// The rules go into a local list first, so a value that does not parse leaves the fault plan's
// present rules in place. The parser writes its message straight to the caller's error.
bool loaderRules(Simulator &sim, const QString &value, QString *error)
{
    QList<LoaderRule> rules;
    if (!FaultPlan::parseLoaderRules(value, &rules, error))
        return false;
    sim.faults().setLoaderRules(rules);
    return true;
}

// Ties a relative path to the working directory at the time of the call, so a later change of
// directory does not move it. From /tmp, "a/../gimbal" becomes /tmp/gimbal.
QString absolute(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

}  // namespace

// Both bounds are inclusive. *value is written only on success, so after a failure it still holds
// what the caller put there.
bool parseSimNumber(const QString &text, qint64 min, qint64 max, qint64 *value)
{
    bool ok = false;
    // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, while a leading 0
    // means octal, so "010" gives 8. Empty text fails.
    const qint64 v = text.trimmed().toLongLong(&ok, 0);
    if (!ok || v < min || v > max)
        return false;
    *value = v;
    return true;
}

const std::vector<SimOption> &simOptions()
{
    using S = Simulator;
    // Built on the first call and not changed afterwards, so pointers to its rows stay valid while
    // the program runs. The lambdas must capture nothing, or they would not convert to the plain
    // function pointers in SimOption. Each number's range also protects the cast beside it:
    // quint8(n) loses nothing because that row stops at 255, so widen the two together.
    static const std::vector<SimOption> options = {
        {"port", "PATH",
         "publish the port as PATH (default $XDG_RUNTIME_DIR/gimbal-sim, or /tmp/gimbal-sim-UID without a "
         "runtime folder)",
         false, 0, 0, nullptr,
         [](S &s, const QString &v, QString *) { s.setPortPath(absolute(v)); return true; }},
        {"trace", "FILE", "write one JSON line per frame received and sent to FILE", false, 0, 0, nullptr,
         [](S &s, const QString &v, QString *e) { return s.openTrace(v, e); }},
        {"state", "FILE", "keep the 47-byte parameter block in FILE: loaded at start, written by gimbal command 3",
         false, 0, 0, nullptr, [](S &s, const QString &v, QString *e) { return s.useStateFile(v, e); }},
        {"flash-in", "FILE",
         "start with the flash that FILE holds instead of the factory application: empty or all 0xFF is an erased "
         "flash, and the gimbal waits in its boot loader; anything else is a complete application",
         false, 0, 0, nullptr, [](S &s, const QString &v, QString *e) { return s.useFlashFile(v, e); }},
        {"flash-out", "FILE",
         "write the flash to FILE each time a flash ends with GoToApp, and at every power cut once the flash holds "
         "more than the factory application",
         false, 0, 0, nullptr, [](S &s, const QString &v, QString *) { s.setFlashOutFile(v); return true; }},
        {"baud", "N", "pace both directions at N baud, 10 bits per byte (default 115200; 0 = unpaced)", true, 0,
         4000000, [](S &s, qint64 n) { s.setBaud(int(n)); }},
        {"product-code", "N", "product code in every reply (default 27)", true, 0, 255,
         [](S &s, qint64 n) { s.controller().setProductCode(quint8(n)); }},
        {"firmware-version", "N", "firmware version times 10 in every reply (default 12)", true, 0, 255,
         [](S &s, qint64 n) { s.controller().setFirmwareVersion(quint8(n)); }},
        {"flashed-version", "N", "version reported after a flash (default: one more than before)", true, 0, 255,
         [](S &s, qint64 n) { s.setFlashedVersion(int(n)); }},
        {"calib-ms", "MS", "how long a calibration takes before it is acknowledged (default 1500)", true, 0, 600000,
         [](S &s, qint64 n) { s.controller().setCalibrationMs(int(n)); }},
        {"fail-command", "LIST", "gimbal commands that fail, comma separated: acknowledged as value + 128", true,
         0, 0, nullptr, failingCommands},
        {"page2-every", "N", "every Nth telemetry reply is the second page, 34 (default 10; 0 never)", true, 0,
         1000000, [](S &s, qint64 n) { s.controller().setSecondPageEvery(int(n)); }},
        {"loader-version", "N", "the version the boot loader answers Enter with (default 11)", true, 0,
         0xFFFFFFFFLL, [](S &s, qint64 n) { s.loader().setVersion(quint32(n)); }},
        {"device-word", "HEX", "the device's header word, four bytes in file order (default 4c4b3452)", true, 0, 0,
         nullptr, deviceWord},
        {"app-area-bytes", "N", "the application area the loader may erase (default 245760, 240 KiB)", true, 0,
         kMaxApplicationAreaBytes, [](S &s, qint64 n) { s.loader().setApplicationAreaBytes(quint32(n)); }},
        {"loader-window-ms", "MS",
         "how long the boot loader listens for Enter at a power-on before it starts a complete application "
         "(default 300)",
         true, 0, 600000, [](S &s, qint64 n) { s.power().setLoaderWindowMs(int(n)); }},
        {"silent", "", "answer nothing, in either protocol", true, 0, 1,
         [](S &s, qint64 n) { s.faults().silent = n != 0; }},
        {"drop-every", "N", "drop every Nth reply (0 off)", true, 0, 1000000,
         [](S &s, qint64 n) { s.faults().setDropEvery(int(n)); }},
        {"corrupt-every", "N", "damage every Nth reply so that its CRC fails (0 off)", true, 0, 1000000,
         [](S &s, qint64 n) { s.faults().setCorruptEvery(int(n)); }},
        {"noise", "N", "send N noise bytes before every reply; they never hold 0x6F or 0xEB (0 off)", true, 0,
         4096, [](S &s, qint64 n) { s.faults().setNoiseBytes(int(n)); }},
        {"reply-delay-ms", "MS", "hold every reply back this long", true, 0, 600000,
         [](S &s, qint64 n) { s.faults().replyDelayMs = int(n); }},
        {"loader-fail", "RULES",
         "answer loader commands with a given status instead of carrying them out: CMD:STATUS[:COUNT[:VALUE]],...",
         true, 0, 0, nullptr, loaderRules},
        {"loader-silent-after", "N", "the loader stops answering after N more replies (0 off)", true, 0, 100000000,
         [](S &s, qint64 n) { s.faults().setLoaderSilentAfter(int(n)); }},
        {"loader-badcrc-every", "N", "answer every Nth loader command with 22, bad command CRC (0 off)", true, 0,
         1000000, [](S &s, qint64 n) { s.faults().setLoaderBadCrcEvery(int(n)); }},
        {"unplug-after", "N",
         "once the loader has sent N more replies, unplug the port, as unplug does, when the next loader command "
         "arrives; that command gets no reply (0 off)",
         true, 0, 100000000, [](S &s, qint64 n) { s.faults().setUnplugAfter(int(n)); }},
        {"replug-after-ms", "MS",
         "plug the port back in this long after an unplug-after has struck (0: it stays unplugged)", true, 0,
         600000, [](S &s, qint64 n) { s.faults().replugAfterMs = int(n); }},
        {"die-after", "N",
         "once the loader has sent N more replies, end the simulator with SIGKILL when the next loader command "
         "arrives, as a pulled power cord would: the port's path goes, nothing else is cleaned up (0 off)",
         true, 0, 100000000, [](S &s, qint64 n) { s.faults().setDieAfter(int(n)); }},
        {"power-cut-after", "N",
         "the gimbal's power goes when the Nth loader command from now arrives, which is not carried out; the "
         "flash keeps every block written before, the port stays (0 off)",
         true, 0, 100000000, [](S &s, qint64 n) { s.faults().setPowerCutAfter(int(n)); }},
        {"power-on-after-ms", "MS", "bring the power back this long after it went (0: it stays off until power on)",
         true, 0, 600000, [](S &s, qint64 n) { s.power().setOnAfterMs(int(n)); }},
    };
    return options;
}

// The name must match exactly, in the same case and without the leading dashes. The result is null
// when no row has it, so test it before use.
const SimOption *findSimOption(const QString &name)
{
    for (const SimOption &option : simOptions()) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

bool applySimOption(const SimOption &option, Simulator &sim, const QString &value, QString *error)
{
    // A row with applyText never reaches the range check; its min and max stay 0 and mean nothing.
    if (option.applyText)
        return option.applyText(sim, value, error);
    qint64 n = 0;
    // With baud, 5000000 is above the row's 4000000 and is refused. The user's text is filled in
    // last, so a "%1" inside it is not taken for a placeholder.
    if (!parseSimNumber(value, option.min, option.max, &n)) {
        *error = QStringLiteral("%1 wants a number from %2 to %3, not \"%4\"")
                     .arg(QLatin1String(option.name)).arg(option.min).arg(option.max).arg(value);
        return false;
    }
    // There is no null check here: a row that leaves applyText null has to set applyNumber.
    option.applyNumber(sim, n);
    return true;
}

QString simOptionsMarkdown()
{
    QString table = QStringLiteral("| option | meaning | with `set` |\n|---|---|---|\n");
    for (const SimOption &option : simOptions()) {
        QString usage = QStringLiteral("--") + QLatin1String(option.name);
        // A switch has an empty valueName and shows as "--silent" alone, where baud shows as
        // "--baud N".
        if (*option.valueName)
            usage += QLatin1Char(' ') + QLatin1String(option.valueName);
        // The three texts are filled in by one arg() call, so a percent sign in a description
        // could not be mistaken for a placeholder.
        table += QStringLiteral("| `%1` | %2 | %3 |\n")
                     .arg(usage, QLatin1String(option.description),
                          option.setting ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    return table;
}

}  // namespace sim
