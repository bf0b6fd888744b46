/*
 * Translates KEY=VALUE words into rows and bytes of the parameter table and checks them without a
 * link. parse() takes each word through name, repetition, value and range, and gives up at the
 * first fault. applied() lays the result over a full set of values, and limitsProblem() then
 * judges that set as a whole.
 */
#include "settingassignments.h"

#include "parameterchanges.h"
#include "parametertable.h"

#include <cstring>

namespace SettingAssignments {

namespace {

const QLatin1String kKeyPrefix("LUMK4R_");
const QLatin1String kLowestSuffix("_angle_min");
const QLatin1String kHighestSuffix("_angle_max");

// A value as a number, or as the page's word for it ("SBUS", "Reversed", "Channel 4").
bool valueOf(int row, const QString &text, int &value)
{
    bool ok = false;
    // Any whole number is accepted here; whether it fits the row is checked by parse().
    value = text.toInt(&ok);
    if (ok)
        return true;
    // Otherwise each value the row allows is turned into the page's text and compared. The cast
    // gives negative values their two's complement byte, -1 as 255.
    for (int v = lowest(row); v <= highest(row); ++v) {
        if (ParameterChanges::valueText(row, quint8(v)).compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace

QString keyOf(int row)
{
    return QString::fromLatin1(parameterTable()[row].fileKey);
}

int numberOf(int row, quint8 byte)
{
    // For a signed row the byte 246 is -10; for an unsigned one it stays 246.
    return parameterTable()[row].isSigned ? int(qint8(byte)) : int(byte);
}

int rowNamed(const QString &name)
{
    const QString wanted = name.trimmed();
    for (int row = 0; row < kParameterCount; ++row) {
        const QString key = keyOf(row);
        if (wanted.compare(key, Qt::CaseInsensitive) == 0
            || wanted.compare(key.mid(kKeyPrefix.size()), Qt::CaseInsensitive) == 0
            || wanted.compare(ParameterChanges::name(row), Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int lowest(int row)
{
    return parameterTable()[row].minimum;
}

int highest(int row)
{
    return parameterTable()[row].maximum;
}

Parsed parse(const QStringList &words)
{
    Parsed parsed;
    QList<int> rows;
    for (const QString &word : words) {
        // Splitting at the last sign keeps any earlier one in the name. The test below refuses a
        // word with no sign (-1) and one with nothing before it (0).
        const int equals = word.lastIndexOf(QLatin1Char('='));
        if (equals <= 0) {
            parsed.error = QStringLiteral("\"%1\" is not KEY=VALUE").arg(word);
            return parsed;
        }
        const QString name = word.left(equals);
        const QString text = word.mid(equals + 1);
        const int row = rowNamed(name);
        if (row < 0) {
            parsed.error = QStringLiteral("\"%1\" is no parameter: give its file key or its name on the basic "
                                          "settings page, as get lists them").arg(name);
            return parsed;
        }
        // Compared by row and not by word, so a parameter given once by its key and once by its
        // page name is caught too.
        if (rows.contains(row)) {
            parsed.error = QStringLiteral("%1 is given twice").arg(keyOf(row));
            return parsed;
        }
        int value = 0;
        if (!valueOf(row, text, value)) {
            parsed.error = QStringLiteral("%1: \"%2\" is not a whole number").arg(keyOf(row), text);
            return parsed;
        }
        // Must come before the cast to a byte below, which would turn 300 into 44 without a word.
        if (value < lowest(row) || value > highest(row)) {
            parsed.error = QStringLiteral("%1: %2 is outside its range, %3 to %4")
                               .arg(keyOf(row)).arg(value).arg(lowest(row)).arg(highest(row));
            return parsed;
        }
        rows.append(row);
        parsed.assignments.append({row, quint8(value)});
    }
    return parsed;
}

ParameterFile::Values applied(ParameterFile::Values values, const QList<Assignment> &assignments)
{
    for (const Assignment &a : assignments)
        values[a.row] = a.byte;
    return values;
}

QString limitsProblem(const ParameterFile::Values &values)
{
    for (int low = 0; low < kParameterCount; ++low) {
        const QString key = keyOf(low);
        if (!key.endsWith(kLowestSuffix))
            continue;
        // The partner has the same beginning with the other ending: roll_angle_min looks for
        // roll_angle_max. A key without a partner in the table is not checked.
        const QString highKey = key.left(key.size() - kLowestSuffix.size()) + kHighestSuffix;
        for (int high = 0; high < kParameterCount; ++high) {
            if (keyOf(high) != highKey)
                continue;
            // Compared as numbers and not as bytes: a lowest limit of -10 is the byte 246 and
            // would seem to be above a highest of 10. Equal limits pass.
            const int lowValue = numberOf(low, values[low]);
            const int highValue = numberOf(high, values[high]);
            if (lowValue > highValue) {
                return QStringLiteral("%1 (%2) would be above %3 (%4): the lowest limit must be at most the highest")
                    .arg(key).arg(lowValue).arg(highKey).arg(highValue);
            }
        }
    }
    return QString();
}

} // namespace SettingAssignments
