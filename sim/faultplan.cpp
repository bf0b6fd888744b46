#include "faultplan.h"

namespace sim {

namespace {
// Noise never holds a byte that starts a frame of either protocol, so that the program's reply
// receiver only has to hunt past it and never loses the reply that follows. The loader's host
// reads replies as exactly 11 bytes, so there noise shifts every later read, as it would on
// the device.
bool startsAFrame(char byte)
{
    return byte == 0x6F || byte == kLoaderStart0;
}
}  // namespace

FaultPlan::FaultPlan() : m_random(0x5eed) {}

bool FaultPlan::hits(int every, int *count)
{
    if (every <= 0)
        return false;
    *count += 1;
    if (*count < every)
        return false;
    *count = 0;
    return true;
}

// A fault's reply count stops one past its number once it has struck.
bool FaultPlan::isDue(int after, int *replies)
{
    if (after <= 0 || *replies != after)
        return false;
    ++*replies;
    return true;
}

void FaultPlan::loaderReplied()
{
    if (m_unplugReplies < m_unplugAfter)
        ++m_unplugReplies;
    if (m_dieReplies < m_dieAfter)
        ++m_dieReplies;
}

bool FaultPlan::powerCutDue()
{
    if (m_powerCutAfter <= 0 || ++m_powerCutCommands != m_powerCutAfter)
        return false;
    m_powerCutAfter = 0;
    return true;
}

ReplyFate FaultPlan::nextReply()
{
    ReplyFate fate;
    fate.drop = hits(m_dropEvery, &m_dropCount);
    fate.corrupt = !fate.drop && hits(m_corruptEvery, &m_corruptCount);
    while (fate.noiseBefore.size() < m_noiseBytes) {
        const char byte = static_cast<char>(m_random.bounded(256));
        if (!startsAFrame(byte))
            fate.noiseBefore.append(byte);
    }
    return fate;
}

std::optional<LoaderReply> FaultPlan::loaderOverride(quint8 command)
{
    if (hits(m_badCrcEvery, &m_badCrcCount))
        return LoaderReply{BadCommandCrc, 0};
    for (int i = 0; i < m_rules.size(); ++i) {
        LoaderRule &rule = m_rules[i];
        if (rule.command != command)
            continue;
        const LoaderReply reply{rule.status, rule.value};
        if (rule.count > 0 && --rule.count == 0)
            m_rules.removeAt(i);
        return reply;
    }
    return std::nullopt;
}

bool FaultPlan::loaderMayReply()
{
    if (m_loaderRepliesLeft < 0)
        return true;
    if (m_loaderRepliesLeft == 0)
        return false;
    --m_loaderRepliesLeft;
    return true;
}

bool FaultPlan::parseLoaderRules(const QString &text, QList<LoaderRule> *rules, QString *error)
{
    QList<LoaderRule> parsed;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList fields = item.trimmed().split(QLatin1Char(':'));
        bool ok = fields.size() >= 2 && fields.size() <= 4;
        LoaderRule rule;
        const auto number = [&](int i, qint64 max) -> qint64 {
            bool fieldOk = false;
            const qint64 v = fields.value(i).toLongLong(&fieldOk);
            ok = ok && fieldOk && v >= 0 && v <= max;
            return v;
        };
        if (ok) {
            rule.command = static_cast<quint8>(number(0, 255));
            rule.status = static_cast<quint8>(number(1, 255));
            rule.count = fields.size() > 2 ? static_cast<int>(number(2, 1000000)) : 0;
            rule.value = fields.size() > 3 ? static_cast<quint32>(number(3, 0xFFFFFFFFLL)) : 0;
        }
        if (!ok) {
            *error = QStringLiteral("loader-fail wants COMMAND:STATUS[:COUNT[:VALUE]], not \"%1\"").arg(item);
            return false;
        }
        parsed.append(rule);
    }
    *rules = parsed;
    return true;
}

}  // namespace sim
