/*
 * Converts the outcome of one gimbal's provision to JSON and CSV, and reads the JSON form back.
 * toJson and fromJson must agree on the keys, and the step names serve both as JSON keys and as
 * CSV column titles. The CSV header and the CSV line are built separately, so a column added to
 * one has to be added to the other at the same place. ProvisionReport::write puts a whole report
 * together in memory from these forms before it opens the file.
 */
#include "provisionrow.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// Indexed by ProvisionRow::Step, so the order must follow that enum. A changed name also changes
// the JSON keys and the CSV header.
const char *const kStepNames[ProvisionRow::kStepCount] = {"backup", "flash", "restart", "restore", "save", "verify"};

// A CSV field, quoted when it holds a separator, a quote or a line break.
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // The inner quotes are doubled before the outer pair goes on, so that the outer pair stays
    // single: 5" arm, left becomes "5"" arm, left".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Tries resultName() of each listed value until one matches; a name that none of them has counts
// as Failed. A new ExitCode has to be added to this list, or a row that carries it reads back as
// Failed.
ExitCode codeNamed(const QString &name)
{
    for (int value : {0, 1, 2, 3, 4, 5, 6, 7, 8, 130}) {
        if (resultName(ExitCode(value)) == name)
            return ExitCode(value);
    }
    return ExitCode::Failed;
}

} // namespace

QString ProvisionRow::stepName(int step)
{
    // `step` indexes the table directly, so it must be from 0 to kStepCount - 1.
    return QString::fromLatin1(kStepNames[step]);
}

QJsonObject ProvisionRow::toJson() const
{
    QJsonObject object{{QStringLiteral("port"), port},
                       {QStringLiteral("serialNumber"), serialNumber},
                       {QStringLiteral("firmwareBefore"), firmwareBefore},
                       {QStringLiteral("firmwareAfter"), firmwareAfter},
                       {QStringLiteral("result"), resultName(result)},
                       {QStringLiteral("exitCode"), int(result)},
                       {QStringLiteral("stoppedAt"), stoppedAt},
                       {QStringLiteral("seconds"), seconds},
                       {QStringLiteral("backupFile"), backupFile},
                       {QStringLiteral("message"), message}};
    // The steps lie flat beside the other keys, so no step may be named like one of those above.
    for (int step = 0; step < kStepCount; ++step)
        object.insert(stepName(step), steps[step]);
    return object;
}

ProvisionRow ProvisionRow::fromJson(const QJsonObject &object)
{
    // A key that is absent or of another type leaves an empty string or zero, not an error. The
    // number in "exitCode" is not read: the result comes from its name.
    ProvisionRow row;
    row.port = object.value(QStringLiteral("port")).toString();
    row.serialNumber = object.value(QStringLiteral("serialNumber")).toString();
    row.firmwareBefore = object.value(QStringLiteral("firmwareBefore")).toString();
    row.firmwareAfter = object.value(QStringLiteral("firmwareAfter")).toString();
    row.result = codeNamed(object.value(QStringLiteral("result")).toString());
    row.stoppedAt = object.value(QStringLiteral("stoppedAt")).toString();
    row.seconds = object.value(QStringLiteral("seconds")).toDouble();
    row.backupFile = object.value(QStringLiteral("backupFile")).toString();
    row.message = object.value(QStringLiteral("message")).toString();
    for (int step = 0; step < kStepCount; ++step)
        row.steps[step] = object.value(stepName(step)).toString();
    return row;
}

QString ProvisionRow::csvHeader()
{
    QStringList fields{QStringLiteral("port"), QStringLiteral("serialNumber"), QStringLiteral("firmwareBefore"),
                       QStringLiteral("firmwareAfter")};
    for (int step = 0; step < kStepCount; ++step)
        fields.append(stepName(step));
    fields << QStringLiteral("result") << QStringLiteral("stoppedAt") << QStringLiteral("seconds")
           << QStringLiteral("backupFile") << QStringLiteral("message");
    return fields.join(QLatin1Char(','));
}

QString ProvisionRow::csvLine() const
{
    QStringList fields{port, serialNumber, firmwareBefore, firmwareAfter};
    for (const QString &step : steps)
        fields.append(step);
    // QString::number ignores the locale, so the decimal sign is a point and never the separator:
    // 12.5 is written as 12.50.
    fields << resultName(result) << stoppedAt << QString::number(seconds, 'f', 2) << backupFile << message;
    for (QString &field : fields)
        field = csvField(field);
    return fields.join(QLatin1Char(','));
}

namespace ProvisionReport {

QString write(const QString &path, const QList<ProvisionRow> &rows, bool json)
{
    QByteArray content;
    if (json) {
        QJsonArray list;
        for (const ProvisionRow &row : rows)
            list.append(row.toJson());
        content = QJsonDocument(QJsonObject{{QStringLiteral("gimbals"), list}}).toJson(QJsonDocument::Indented);
    } else {
        QString text = ProvisionRow::csvHeader() + QLatin1Char('\n');
        for (const ProvisionRow &row : rows)
            text += row.csvLine() + QLatin1Char('\n');
        content = text.toUtf8();
    }
    // QSaveFile writes to a temporary file that takes the place of `path` only at commit(), so a
    // failure on the way leaves an earlier report as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace ProvisionReport
