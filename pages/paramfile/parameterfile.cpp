#include "parameterfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

#include <algorithm>

namespace ParameterFile {

namespace {

constexpr int kSignedLowest = -128;
constexpr int kSignedHighest = 127;
constexpr int kUnsignedHighest = 255;
constexpr char kExtension[] = ".conf";
constexpr int kExtensionLength = 5;
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";


// The settings class reads almost any text as INI without complaint, finding no keys in it.
// A file that is plainly something else (a picture, a firmware image, a JSON document) is told
// apart here, so that the user hears what is wrong with it: every line that is not blank or a
// comment must be a [section] (a comment may follow it) or hold a "=", or continue the line
// before it.
bool looksLikeIniText(const QByteArray &content)
{
    if (content.contains('\0'))
        return false;
    bool continued = false;
    for (const QByteArray &rawLine : content.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const bool wasContinued = continued;
        continued = line.endsWith('\\');
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') || wasContinued)
            continue;
        if (line.startsWith('[') && line.contains(']'))
            continue;
        if (!line.contains('='))
            return false;
    }
    return true;
}

// The settings class only says that it could not write; opening the file for appending, which
// changes nothing in it, tells why.
QString whyNotWritable(const QString &path)
{
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return probe.errorString();
    probe.close();
    if (!existed)
        probe.remove();
    return QString();
}

QString shownValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

Problem problem(Problem::Kind kind, const QString &reason = QString())
{
    Problem p;
    p.kind = kind;
    p.reason = reason;
    return p;
}

Fault fault(Fault::Kind kind, const ParameterRow &key, const QString &value = QString())
{
    Fault f;
    f.kind = kind;
    f.row = int(&key - parameterTable().data());
    f.key = QString::fromLatin1(key.fileKey);
    f.value = value;
    f.lowest = lowestValue(key);
    f.highest = highestValue(key);
    return f;
}

Problem faultyKeys(const QList<Fault> &faults)
{
    static constexpr Problem::Kind kKinds[] = {Problem::Missing, Problem::NotAnInteger, Problem::OutOfRange};
    Problem p;
    p.kind = kKinds[faults.first().kind];
    p.key = faults.first().key;
    p.value = faults.first().value;
    p.faults = faults;
    return p;
}

} // namespace

int lowestValue(const ParameterRow &key)
{
    return key.isSigned ? kSignedLowest : 0;
}

int highestValue(const ParameterRow &key)
{
    return key.isSigned ? kSignedHighest : kUnsignedHighest;
}

Values takeFrom(const GimbalParam &block)
{
    Values values{};
    for (int i = 0; i < kKeyCount; ++i)
        values[i] = block[parameterTable()[i].byteIndex];
    return values;
}

void storeInto(const Values &values, GimbalParam &block)
{
    for (int i = 0; i < kKeyCount; ++i)
        block[parameterTable()[i].byteIndex] = values[i];
}

QString exportFileName(const QString &chosen)
{
    if (chosen.right(kExtensionLength).toLower() == QLatin1String(kExtension))
        return chosen;
    return chosen + QLatin1String(kExtension);
}

Problem write(const QString &path, const Values &values)
{
    QSettings file(path, QSettings::IniFormat);
    for (int i = 0; i < kKeyCount; ++i) {
        const ParameterRow &key = parameterTable()[i];
        const int number = key.isSigned ? int(qint8(values[i])) : int(values[i]);
        file.setValue(QLatin1String(key.fileKey), QString::number(number));
    }
    file.sync();
    // A file that was there and not quite INI is rewritten all the same; only access counts.
    if (file.status() == QSettings::AccessError)
        return problem(Problem::CannotWrite, whyNotWritable(path));
    return Problem();
}

Problem read(const QString &path, Values &values)
{
    QFile text(path);
    if (!text.open(QIODevice::ReadOnly))
        return problem(Problem::CannotRead, text.errorString());
    QByteArray content = text.readAll();
    text.close();
    // Editors on Windows often start a UTF-8 file with a byte order mark, which the settings
    // class takes for a format error; such a file is read from a copy without it.
    const bool byteOrderMark = content.startsWith(kUtf8ByteOrderMark);
    if (byteOrderMark)
        content.remove(0, int(sizeof(kUtf8ByteOrderMark)) - 1);
    if (!looksLikeIniText(content))
        return problem(Problem::NotIni);
    QTemporaryFile copy;
    if (byteOrderMark && !(copy.open() && copy.write(content) == content.size() && copy.flush()))
        return problem(Problem::CannotRead, copy.errorString());

    const QSettings file(byteOrderMark ? copy.fileName() : path, QSettings::IniFormat);
    if (file.status() == QSettings::FormatError)
        return problem(Problem::NotIni);
    if (file.status() == QSettings::AccessError)
        return problem(Problem::CannotRead);

    Values read{};
    QList<Fault> faults;
    for (int i = 0; i < kKeyCount; ++i) {
        const ParameterRow &key = parameterTable()[i];
        const QString name = QLatin1String(key.fileKey);
        if (!file.contains(name)) {
            faults.append(fault(Fault::Missing, key));
            continue;
        }
        const QVariant value = file.value(name);
        bool isInteger = false;
        const int number = value.typeId() == QMetaType::QString ? value.toString().toInt(&isInteger) : 0;
        if (!isInteger)
            faults.append(fault(Fault::NotAnInteger, key, shownValue(value)));
        else if (number < lowestValue(key) || number > highestValue(key))
            faults.append(fault(Fault::OutOfRange, key, value.toString()));
        else
            read[i] = quint8(number);
    }
    if (faults.size() == kKeyCount && std::all_of(faults.cbegin(), faults.cend(), [](const Fault &f) {
            return f.kind == Fault::Missing;
        }))
        return problem(Problem::NoParameters);
    if (!faults.isEmpty())
        return faultyKeys(faults);
    values = read;
    return Problem();
}

} // namespace ParameterFile
