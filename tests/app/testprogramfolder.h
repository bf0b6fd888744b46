#pragma once

// A program folder of a test's own: a temporary folder that holds the translations, as the
// program's folder does. "sys.ini" and any sibling program the test writes land there, never
// beside the test's binary, so test programs running at once share nothing.

#include <QString>
#include <QTemporaryDir>

class TestProgramFolder
{
public:
    TestProgramFolder();

    // The folder exists and holds the translations.
    bool isValid() const { return valid; }
    QString path() const { return dir.path(); }
    QString filePath(const QString &name) const { return dir.filePath(name); }
    QString sysIniPath() const { return dir.filePath(QStringLiteral("sys.ini")); }

private:
    QTemporaryDir dir;
    bool valid = false;
};
