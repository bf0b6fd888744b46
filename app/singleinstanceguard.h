#pragma once

// Keeps a second copy of the program from running: a lock file in the user's runtime folder (or
// the temporary folder), named after the program's own path. A lock left by a copy that was
// killed is taken over.

#include <QLockFile>
#include <QString>

class SingleInstanceGuard
{
public:
    // Takes the lock for the program at this path, if no running copy holds it.
    explicit SingleInstanceGuard(const QString &programPath);

    // True when another copy of this program holds the lock.
    bool isRunning() const { return !held; }
    // Lets go of the lock before the program ends, for a copy started in its place.
    void release();
    QString lockFilePath() const { return path; }

    static QString lockFilePathFor(const QString &programPath);

private:
    QString path;
    QLockFile lock;
    bool held = false;
};
