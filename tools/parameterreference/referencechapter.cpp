/*
 * Builds Markdown table rows from the program's parameter table and sets them into a chapter
 * template. The two loaders fill hashes keyed by the first field of tab-separated files, and
 * markdown() looks up each parameter's control and meaning there, so loading has to come first.
 * Readers and lookups don't stop at a fault but add it to one shared list, and markdown() gives
 * out no text unless that list is empty. The list is not cleared, so after a failure a new object
 * is needed.
 */
#include "referencechapter.h"

#include "parametertable.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

namespace {

const char kRowsMarker[] = "@ROWS@";

// Table cells hold no pipes or line breaks of their own.
QString cell(QString text)
{
    // A bare pipe would start a new column. simplified() trims the ends and turns each run of
    // white space into one space, so "a|b", a line break and "c" become "a\|b c". The range column
    // must not pass through here, since its no-break spaces would become plain ones.
    return text.replace(QLatin1Char('|'), QLatin1String("\\|")).simplified();
}

} // namespace

ReferenceChapter::ReferenceChapter(Language language)
    : language(language)
{
}

// Returns false only when the file can't be opened. A malformed line is noted in problems and
// skipped, and reading goes on.
bool ReferenceChapter::readTable(const QString &path, int columns, QHash<QString, QStringList> &into,
                                 QStringList &problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        problems << QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before blank lines and # comments are skipped, so that messages give the line's
        // real position in the file.
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != columns || fields.constFirst().isEmpty()) {
            problems << QStringLiteral("%1:%2: expected %3 tab-separated fields").arg(path).arg(lineNumber).arg(columns);
            continue;
        }
        // With three columns, "a<TAB>b<TAB>c" is stored as a -> {b, c}, so lookups count from the
        // field after the key. A repeated key replaces the earlier entry.
        into.insert(fields.constFirst(), fields.mid(1));
    }
    return true;
}

bool ReferenceChapter::loadControlNames(const QString &path)
{
    return readTable(path, 3, controls, problems);
}

bool ReferenceChapter::loadMeanings(const QString &path)
{
    meaningsLoaded = readTable(path, 2, meanings, problems);
    return meaningsLoaded;
}

QString ReferenceChapter::controlName(const char *objectName)
{
    // A null name marks a parameter without a control, which gets a fixed text instead of an
    // error.
    if (!objectName)
        return language == Language::English ? QStringLiteral("none (files only)")
                                             : QStringLiteral("无（仅文件）");
    const auto found = controls.constFind(QLatin1String(objectName));
    if (found == controls.constEnd()) {
        problems << QStringLiteral("the control %1 has no name in the manual").arg(QLatin1String(objectName));
        return {};
    }
    return found->at(language == Language::English ? 0 : 1);
}

QString ReferenceChapter::meaning(const char *fileKey, const char *english)
{
    if (!meaningsLoaded)
        return QString::fromUtf8(english);
    const auto found = meanings.constFind(QLatin1String(fileKey));
    // A key whose meaning is blank counts as untranslated, just like a missing key.
    if (found == meanings.constEnd() || found->constFirst().trimmed().isEmpty()) {
        problems << QStringLiteral("the parameter %1 has no translated meaning").arg(QLatin1String(fileKey));
        return {};
    }
    return found->constFirst();
}

QString ReferenceChapter::markdown(const QString &chapterTemplate)
{
    const bool english = language == Language::English;
    QStringList rows;
    QSet<QString> keys;
    for (const ParameterRow &param : parameterTable()) {
        keys.insert(QLatin1String(param.fileKey));
        // No-break spaces keep a range on one line of its cell.
        const QString range = english ? QStringLiteral("%1\u00a0to\u00a0%2").arg(param.minimum).arg(param.maximum)
                                      : QStringLiteral("%1\u00a0至\u00a0%2").arg(param.minimum).arg(param.maximum);
        const QString sign = english ? (param.isSigned ? QStringLiteral("signed") : QStringLiteral("unsigned"))
                                     : (param.isSigned ? QStringLiteral("有符号") : QStringLiteral("无符号"));
        // The two free texts go in last and in one call, so a "%1" inside either is not taken for
        // a place marker.
        rows << QStringLiteral("| `%1` | %2 | %3 | %4 | %5 | %6 | %7 |")
                    .arg(QLatin1String(param.fileKey))
                    .arg(param.byteIndex)
                    .arg(sign, range)
                    .arg(param.defaultValue)
                    .arg(cell(controlName(param.control)), cell(meaning(param.fileKey, param.meaning)));
    }
    // Texts for keys the table no longer has would be stale; say so.
    for (auto it = meanings.constBegin(); it != meanings.constEnd(); ++it) {
        if (!keys.contains(it.key()))
            problems << QStringLiteral("the meaning of %1 is for a parameter the table does not have").arg(it.key());
    }
    if (!chapterTemplate.contains(QLatin1String(kRowsMarker)))
        problems << QStringLiteral("the chapter template has no line %1").arg(QLatin1String(kRowsMarker));
    // Tested only after all rows, leftover meanings and the marker have been checked, so that
    // errors() is complete.
    if (!problems.isEmpty())
        return {};
    QString chapter = chapterTemplate;
    return chapter.replace(QLatin1String(kRowsMarker), rows.join(QLatin1Char('\n')));
}
