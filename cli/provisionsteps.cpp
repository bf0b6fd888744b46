/*
 * Takes one gimbal through its provision and collects the outcome in a ProvisionRow. The parameter
 * file is read first; then come the backup and the flash, each with the port to itself, and then
 * one session on the new firmware that serves the restart, restore, save and verify steps. Each
 * step looks for an interrupt before it begins. The first one that goes wrong fills in the row
 * through end(), and the steps after it stay empty.
 */
#include "provisionsteps.h"

#include "backupstore.h"
#include "commandreport.h"
#include "firmwareversion.h"
#include "flashjob.h"
#include "gimbalsession.h"
#include "interruptwatch.h"
#include "linkframe.h"
#include "parameterfile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace ProvisionSteps {

namespace {

using Row = ProvisionRow;

// Backups of ports of one name in the same second, beyond which there is no free name.
constexpr int kMostBackupsInASecond = 1000;

// A new file in the folder for this gimbal's backup, named by its port, the time and its
// firmware, and made empty here: the gimbals of a batch take their backups in the same second,
// each from a process of its own, and two of them may have ports of the same name.
QString claimBackupPath(const Setup &setup, quint8 firmwareVersion)
{
    const QDir folder(setup.backupFolder);
    // Only the last part of the port's path can be used in a file name: /dev/ttyUSB0 gives
    // ttyUSB0.
    const QString port = QFileInfo(setup.port).fileName();
    const QDateTime now = QDateTime::currentDateTime();
    for (int sequence = 0; sequence < kMostBackupsInASecond; ++sequence) {
        const QString path = folder.absoluteFilePath(port + QLatin1Char('-') + BackupStore::fileName(now, sequence, firmwareVersion));
        QFile file(path);
        // NewOnly makes the file only if there is none and fails otherwise, in one operation.
        // Asking exists() first would leave a gap in which another worker could take the same
        // name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // A name already taken leads to the next sequence number. A failure with no file there has
        // another cause, which the next name would most likely meet too, so the search ends.
        if (file.exists())
            continue;
        return QString();
    }
    return QString();
}

// Holds the state of a single run: the row fills up and the clock runs on from construction, so an
// object is good for one call of run().
class Provision
{
public:
    Provision(const Setup &setup, const std::function<void(const QString &)> &progress)
        : setup(setup)
        , progress(progress)
    {
        row.port = setup.port;
        clock.start();
    }

    ProvisionRow run()
    {
        // Read before the gimbal is touched: a bad file found only after the flash would leave new
        // firmware without its settings. The fault is booked on the restore step, the one that
        // needs the file.
        ParameterFile::Values values{};
        const ParameterFile::Problem problem = ParameterFile::read(setup.parameters, values);
        if (!problem.isNone())
            return end(Row::Restore, ExitCode::BadFile, CommandReport::parameterFileProblem(problem, setup.parameters));
        // When either returns false it has already completed the row through end().
        if (!backup() || !flash())
            return row;
        // This session gets the longer limit, since the gimbal has just been flashed and must
        // start again before it can answer.
        GimbalSession session(setup.newFirmwareLimitMs);
        if (!step(Row::Restart, QStringLiteral("waiting for the new firmware"), [&] {
                const ExitCode code = session.open(setup.port);
                if (code == ExitCode::Success) {
                    row.firmwareAfter = FirmwareVersion::text(session.firmwareVersion());
                    progress(QStringLiteral("the new firmware %1 answers").arg(row.firmwareAfter));
                }
                return code;
            }, session))
            return row;
        if (!step(Row::Restore, QStringLiteral("writing %1 and reading it back").arg(setup.parameters), [&] {
                // The file's values are laid over the block the gimbal has just reported, not over
                // an empty one.
                GimbalParam block = session.parameters();
                ParameterFile::storeInto(values, block);
                return session.writeAndReadBack(block);
            }, session))
            return row;
        if (!step(Row::Save, QStringLiteral("saving to the gimbal's flash"), [&] {
                // The gimbal is answering by now, so the save waits only the ordinary answer limit
                // and not the one for new firmware.
                return session.command(CommandSaveToFlash, setup.answerLimitMs, QStringLiteral("saving its parameters"));
            }, session))
            return row;
        if (!step(Row::Verify, QStringLiteral("comparing the gimbal's settings with %1").arg(setup.parameters), [&] {
                // The gimbal's settings are read again after the save. If that reading fails there
                // is nothing valid to compare, so its code is returned first.
                const ExitCode code = session.readBack();
                if (code != ExitCode::Success)
                    return code;
                if (ParameterFile::takeFrom(session.parameters()) != values) {
                    verifyProblem = QStringLiteral("the gimbal's settings differ from %1 after the save").arg(setup.parameters);
                    return ExitCode::Different;
                }
                return ExitCode::Success;
            }, session))
            return row;
        session.close();
        row.seconds = clock.elapsed() / 1000.0;
        progress(QStringLiteral("done in %1 s").arg(row.seconds, 0, 'f', 1));
        return row;
    }

private:
    // Ends the provision in `step` with `code`.
    ProvisionRow end(int step, ExitCode code, const QString &message)
    {
        // Only the outcome is set here; the firmware versions, the backup file and the earlier
        // steps keep what they held, so a stopped row still shows how far the gimbal came.
        row.steps[step] = resultName(code);
        row.result = code;
        row.stoppedAt = Row::stepName(step);
        row.message = message;
        row.seconds = clock.elapsed() / 1000.0;
        progress(QStringLiteral("stopped at %1: %2").arg(row.stoppedAt, message));
        return row;
    }

    // When this returns true the row has already been ended as Cancelled in `step`, and the caller
    // only has to return.
    bool cancelledBefore(int step)
    {
        if (!interrupts.wasInterrupted())
            return false;
        end(step, ExitCode::Cancelled, QStringLiteral("cancelled before the %1").arg(Row::stepName(step)));
        return true;
    }

    // The common frame of the steps after the flash: look for an interrupt, announce, act, record.
    // `session` is here only for its error text, read after the action has failed.
    bool step(int which, const QString &what, const std::function<ExitCode()> &action, const GimbalSession &session)
    {
        if (cancelledBefore(which))
            return false;
        progress(what);
        const ExitCode code = action();
        if (code != ExitCode::Success) {
            // A difference found by the verify step is no fault of the session, so its message
            // comes from verifyProblem.
            end(which, code, code == ExitCode::Different ? verifyProblem : session.errorText());
            return false;
        }
        row.steps[which] = resultName(code);
        return true;
    }

    // The backup needs the application; a gimbal whose firmware is missing or does not answer
    // is flashed without one.
    bool backup()
    {
        if (cancelledBefore(Row::Backup))
            return false;
        progress(QStringLiteral("backing up its parameters"));
        GimbalSession session(setup.answerLimitMs);
        const ExitCode code = session.open(setup.port);
        // The row says "skipped" and firmwareBefore stays empty. Any other failure to open ends
        // the provision before the flash.
        if (code == ExitCode::NoAnswer || code == ExitCode::InBootLoader) {
            row.steps[Row::Backup] = QString::fromLatin1(Row::kSkipped);
            progress(QStringLiteral("no backup: %1").arg(session.errorText()));
            return true;
        }
        if (code != ExitCode::Success) {
            end(Row::Backup, code, session.errorText());
            return false;
        }
        // Releases the port for the flash that follows. The version and the parameters are taken
        // from the session after this.
        session.close();
        const quint8 version = session.firmwareVersion();
        row.firmwareBefore = FirmwareVersion::text(version);
        const QString path = claimBackupPath(setup, version);
        // A gimbal that answered is not flashed unless its parameters are safely in a file, so
        // failing to make or write one ends the provision here.
        if (path.isEmpty()) {
            end(Row::Backup, ExitCode::BadFile, QStringLiteral("no backup file can be made in %1").arg(setup.backupFolder));
            return false;
        }
        const ParameterFile::Problem problem = ParameterFile::write(path, ParameterFile::takeFrom(session.parameters()));
        if (!problem.isNone()) {
            end(Row::Backup, ExitCode::BadFile, CommandReport::parameterFileProblem(problem, path));
            return false;
        }
        row.backupFile = path;
        row.steps[Row::Backup] = resultName(ExitCode::Success);
        progress(QStringLiteral("firmware %1, parameters backed up to %2").arg(row.firmwareBefore, path));
        return true;
    }

    bool flash()
    {
        if (cancelledBefore(Row::Flash))
            return false;
        progress(QStringLiteral("flashing %1").arg(setup.firmware));
        FlashJob job(setup.port, setup.firmware, 0);
        // The flash reports through signals; this local loop turns it into a call that returns
        // when the job has ended, and it also lets an interrupt reach the job's cancel in the
        // meantime.
        QEventLoop loop;
        int shownPercent = 0;
        QObject::connect(&job, &FlashJob::ended, &loop, &QEventLoop::quit);
        QObject::connect(&interrupts, &InterruptWatch::interrupted, &job, &FlashJob::cancel);
        QObject::connect(&job, &FlashJob::changed, &loop, [&] {
            const FlashProgress p = job.progress();
            // Integer division rounds down to a full step: 47 / 10 * 10 is 40. A line appears only
            // when that passes the last one shown, so 47 after 40 is silent and 50 is reported; 0
            // is not shown, as shownPercent starts there.
            const int step = p.percent / kFlashStepPercent * kFlashStepPercent;
            if (p.writing && step > shownPercent) {
                shownPercent = step;
                progress(QStringLiteral("flashing %1%").arg(step));
            }
        });
        job.start();
        // The job may end within start(). Its signal would then have come before the loop ran,
        // where quit() has no effect, and exec() would not return.
        if (!job.isFinished())
            loop.exec();
        if (job.result() != ExitCode::Success) {
            end(Row::Flash, job.result(), job.message());
            return false;
        }
        row.steps[Row::Flash] = resultName(ExitCode::Success);
        return true;
    }

    const Setup &setup;
    const std::function<void(const QString &)> &progress;
    // One watch for the whole run, so an interrupt during one step is still known at the check
    // before the next.
    InterruptWatch interrupts;
    QElapsedTimer clock;
    ProvisionRow row;
    QString verifyProblem;
};

} // namespace

ProvisionRow run(const Setup &setup, const std::function<void(const QString &)> &progress)
{
    Provision provision(setup, progress);
    return provision.run();
}

} // namespace ProvisionSteps
