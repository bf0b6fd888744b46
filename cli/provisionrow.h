#pragma once

// What a provision did to one gimbal: its port and adapter, its firmware before and after, the
// result of each step in order, where it stopped, how long it took and where its backup went.
// One row of the summary table and of the report, written as CSV or JSON.

#include "exitcodes.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct ProvisionRow {
    // The steps, in the order they are taken.
    enum Step { Backup, Flash, Restart, Restore, Save, Verify, kStepCount };
    // A step's result: resultName() of its code, "skipped", or empty when it was not reached.
    static constexpr const char *kSkipped = "skipped";

    QString port;
    QString serialNumber;     // the USB adapter's, where the system knows it
    QString firmwareBefore;   // "1.2"; empty when the application did not answer
    QString firmwareAfter;
    QString steps[kStepCount];
    ExitCode result = ExitCode::Success;
    QString stoppedAt;        // the step it ended in when it did not end well; empty otherwise
    double seconds = 0;
    QString backupFile;
    QString message;          // what went wrong, for the user

    // "backup", "flash", "restart", "restore", "save", "verify".
    static QString stepName(int step);

    QJsonObject toJson() const;
    static ProvisionRow fromJson(const QJsonObject &object);

    static QString csvHeader();
    QString csvLine() const;
};

namespace ProvisionReport {

// Writes the rows to `path`: CSV with a header line, or with `json` one JSON document. Empty when
// written, otherwise the system's reason.
QString write(const QString &path, const QList<ProvisionRow> &rows, bool json);

} // namespace ProvisionReport
