#pragma once

// The user manual's parameter reference, written from the parameter table: one row per key of
// a parameter file with its byte, sign, range, factory value, control and meaning. The chapter's
// prose and the table's heading come from a template in the manual's sources; the names of the
// controls and, for Chinese, the meanings come from tab-separated text files kept beside it.
// A key or control that has no text there is an error, so that no new parameter is forgotten.

#include <QHash>
#include <QString>
#include <QStringList>

class ReferenceChapter
{
public:
    enum class Language { English, Chinese };

    explicit ReferenceChapter(Language language);

    // "objectName<TAB>English<TAB>Chinese" per line: where each control sits on the page.
    bool loadControlNames(const QString &path);
    // "fileKey<TAB>meaning" per line, in this chapter's language; the table's own English
    // sentences are used when none is loaded.
    bool loadMeanings(const QString &path);

    // The template with its line "@ROWS@" replaced by the table's rows. Empty, with
    // errors() saying what is missing, when a key or control has no text.
    QString markdown(const QString &chapterTemplate);
    QStringList errors() const { return problems; }

private:
    static bool readTable(const QString &path, int columns, QHash<QString, QStringList> &into,
                          QStringList &problems);
    QString controlName(const char *objectName);
    QString meaning(const char *fileKey, const char *english);

    Language language;
    bool meaningsLoaded = false;
    QHash<QString, QStringList> controls;
    QHash<QString, QStringList> meanings;
    QStringList problems;
};
