/*
 * Flashes one firmware file to several ports at once. run() checks the file and the port names
 * before anything starts, creates a FlashJob per port and sits in a local event loop until the
 * last job has ended. Meanwhile a ProgressView shows the jobs, unless JSON is wanted, and Ctrl+C
 * cancels them all. The worst single result becomes the exit code, and the summary is built from
 * the finished jobs.
 */
#include "flashcommand.h"

#include "cliconsole.h"
#include "commandreport.h"
#include "flashjob.h"
#include "interruptwatch.h"
#include "portnaming.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <vector>

namespace FlashCommand {

namespace {

constexpr int kHeaderWordBytes = 4;
constexpr int kImageGranuleBytes = 16;
constexpr int kRedrawIntervalMs = 100;
// Plain lines report progress in steps of this many percent.
constexpr int kPlainStepPercent = 10;

// Shows the runs while they go: on a terminal one bar per port, redrawn in place; otherwise a
// line when a run reaches a new stage or another step of progress.
class ProgressView : public QObject
{
public:
    // Keeps a reference to the job list, so the list must outlive the view and must not change in
    // size. Create it before the jobs start, or the plain mode misses their first changes.
    ProgressView(const std::vector<std::unique_ptr<FlashJob>> &jobs, bool terminal)
        : jobs(jobs)
        , terminal(terminal)
        , shownPercent(jobs.size(), -1)
        , shownStage(jobs.size())
    {
        for (const auto &job : jobs)
            portWidth = qMax(portWidth, int(job->port().size()));
        // A terminal is redrawn by the timer, not by the jobs' signals, so many quick changes cost
        // at most one redraw per interval.
        if (terminal) {
            redraw.setInterval(kRedrawIntervalMs);
            connect(&redraw, &QTimer::timeout, this, [this] { draw(); });
            redraw.start();
            draw();
            return;
        }
        for (size_t i = 0; i < jobs.size(); ++i)
            connect(jobs[i].get(), &FlashJob::changed, this, [this, i] { printPlain(i); });
    }

    // Draws once more, because the last changes may have come after the timer's latest tick. Plain
    // mode has nothing pending.
    void finish()
    {
        if (terminal) {
            redraw.stop();
            draw();
        }
    }

private:
    void draw()
    {
        QString text;
        // Moves the cursor up over the lines drawn last time. The first draw must skip this, since
        // terminals commonly take a count of 0 as 1 and would climb into the text above.
        if (drawnLines > 0)
            text += QStringLiteral("\x1b[%1A").arg(drawnLines);
        for (const auto &job : jobs)
            text += QStringLiteral("\r\x1b[2K") + ProgressLine::bar(job->progress(), portWidth) + QLatin1Char('\n');
        drawnLines = int(jobs.size());
        CliConsole::out(text);
    }

    void printPlain(size_t i)
    {
        const FlashJob &job = *jobs[i];
        const FlashProgress p = job.progress();
        // A finished job's stage is its result name; it is remembered but not printed, as the
        // summary table reports it.
        if (p.stage != shownStage[i]) {
            shownStage[i] = p.stage;
            if (!job.isFinished())
                CliConsole::out(QStringLiteral("%1: %2\n").arg(job.port(), p.stage));
        }
        // Integer division rounds down to a full step: 37 percent gives 30. A line is printed only
        // when the step passes the one shown last, so 31 to 39 print nothing more after 30.
        const int step = p.percent / kPlainStepPercent * kPlainStepPercent;
        if (p.writing && step > shownPercent[i]) {
            shownPercent[i] = step;
            CliConsole::out(ProgressLine::plain(p) + QLatin1Char('\n'));
        }
    }

    const std::vector<std::unique_ptr<FlashJob>> &jobs;
    bool terminal;
    int portWidth = 4;
    int drawnLines = 0;
    QTimer redraw;
    // Starts at -1 for each job so that the step at 0 percent is printed too.
    std::vector<int> shownPercent;
    std::vector<QString> shownStage;
};

// Two passes over the jobs: the first finds the column widths, starting from the lengths of the
// headings PORT and RESULT, and the second writes the rows.
QString summaryTable(const std::vector<std::unique_ptr<FlashJob>> &jobs)
{
    int portWidth = 4;
    int resultWidth = 6;
    for (const auto &job : jobs) {
        portWidth = qMax(portWidth, int(job->port().size()));
        resultWidth = qMax(resultWidth, int(resultName(job->result()).size()));
    }
    QString text = QStringLiteral("\n%1  %2  %3  %4\n")
                       .arg(QStringLiteral("PORT").leftJustified(portWidth),
                            QStringLiteral("RESULT").leftJustified(resultWidth), QStringLiteral("   TIME"),
                            QStringLiteral("DETAILS"));
    for (const auto &job : jobs) {
        // The time is right-aligned to 7 places under its heading, as in \" 12.3 s\". The message
        // is filled in last, so a percent sign and digit inside it are not taken for a place
        // marker.
        text += QStringLiteral("%1  %2  %3  %4\n")
                    .arg(job->port().leftJustified(portWidth), resultName(job->result()).leftJustified(resultWidth))
                    .arg(QStringLiteral("%1 s").arg(job->seconds(), 0, 'f', 1), 7)
                    .arg(job->message());
    }
    // What to do next, in the upgrade page's words, under the table that says what happened.
    for (const auto &job : jobs) {
        const QStringList steps = job->nextSteps();
        if (!steps.isEmpty())
            text += QLatin1Char('\n');
        for (const QString &step : steps)
            text += QStringLiteral("%1: %2\n").arg(job->port(), step);
    }
    return text;
}

// One entry in `runs` per port, in the order of the job list; the outer result and exitCode are
// the worst of them.
QJsonDocument summaryJson(const QString &file, const std::vector<std::unique_ptr<FlashJob>> &jobs, ExitCode worst)
{
    QJsonArray runs;
    for (const auto &job : jobs) {
        const FlashProgress p = job->progress();
        runs.append(QJsonObject{{QStringLiteral("port"), job->port()},
                                {QStringLiteral("result"), resultName(job->result())},
                                {QStringLiteral("exitCode"), int(job->result())},
                                {QStringLiteral("message"), job->message()},
                                {QStringLiteral("nextSteps"), QJsonArray::fromStringList(job->nextSteps())},
                                {QStringLiteral("seconds"), job->seconds()},
                                {QStringLiteral("imageBytes"), p.imageBytes},
                                {QStringLiteral("percent"), p.percent}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("command"), QStringLiteral("flash")},
                                     {QStringLiteral("file"), file},
                                     {QStringLiteral("runs"), runs},
                                     {QStringLiteral("result"), resultName(worst)},
                                     {QStringLiteral("exitCode"), int(worst)}});
}

// Refused before any gimbal was touched: as every command reports, with no gimbal's result.
ExitCode refuse(const CliOptions &options, ExitCode code, const QString &error)
{
    // The empty `runs` array keeps the document in the shape of summaryJson(), so a script can
    // read both the same way.
    return CommandReport::finish(options, code, QJsonObject{{QStringLiteral("command"), QStringLiteral("flash")},
                                              {QStringLiteral("file"), options.file},
                                              {QStringLiteral("runs"), QJsonArray()}}, QString(), error);
}

} // namespace

// Checks only existence, readability and length; the content of the image is not looked at.
QString firmwareFileProblem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1 does not exist").arg(path);
    if (!info.isFile())
        return QStringLiteral("%1 is not a file").arg(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
    // A file of 4100 bytes holds an image of 4096, which is 256 granules of 16 and passes; a file
    // of 4 bytes or fewer leaves no image and is refused.
    const qint64 imageBytes = file.size() - kHeaderWordBytes;
    if (imageBytes <= 0)
        return QStringLiteral("%1 holds no firmware image after its header").arg(path);
    if (imageBytes % kImageGranuleBytes != 0)
        return QStringLiteral("%1: the image is %2 bytes, not a multiple of %3").arg(path).arg(imageBytes).arg(kImageGranuleBytes);
    return QString();
}

// Blocks until every job has ended, and runs the application's events while it waits. One bad port
// name refuses the whole command before any job exists, so no gimbal is flashed while another is
// turned away.
ExitCode run(const CliOptions &options, const QStringList &ports)
{
    const QString fileProblem = firmwareFileProblem(options.file);
    if (!fileProblem.isEmpty())
        return refuse(options, ExitCode::BadFile, fileProblem);

    if (ports.isEmpty())
        return refuse(options, ExitCode::PortError,
                      QStringLiteral("no serial ports: --all-ports takes the USB serial adapters and the "
                                     "LUMK4R_PORTS paths; a built-in port is named with --port"));
    for (const QString &port : ports) {
        if (!PortNaming::upgradeNameAcceptable(port))
            return refuse(options, ExitCode::PortError, QStringLiteral("\"%1\" is not a port name").arg(port));
    }

    // Every run waits on its line most of the time: each gets a worker of its own, so that eight
    // runs take as long as one.
    QThreadPool *pool = QThreadPool::globalInstance();
    // Only ever raises the limit of the shared pool: eight ports ask for at least 9 threads, and a
    // pool that already allows more is left alone.
    pool->setMaxThreadCount(qMax(pool->maxThreadCount(), int(ports.size()) + 1));

    // 0 starts no loader timer in FlashJob, which leaves the limit to the library.
    const int loaderWaitMs = options.timeoutS > 0 ? int(options.timeoutS * 1000) : 0;
    std::vector<std::unique_ptr<FlashJob>> jobs;
    // The jobs are held by pointer because FlashJob is a QObject, which can be neither copied nor
    // moved.
    for (const QString &port : ports)
        jobs.push_back(std::make_unique<FlashJob>(port, options.file, loaderWaitMs));

    QEventLoop loop;
    InterruptWatch interrupts;
    // Counts down once per ended() signal; the loop quits at zero, so each job must emit it
    // exactly once, failed or cancelled ones included.
    int running = int(jobs.size());
    for (const auto &job : jobs) {
        QObject::connect(job.get(), &FlashJob::ended, &loop, [&running, &loop] {
            if (--running == 0)
                loop.quit();
        });
    }
    // Cancelling does not leave the loop. Each job still has to report its end, so the ports are
    // closed and the results known before the summary is made.
    QObject::connect(&interrupts, &InterruptWatch::interrupted, &loop, [&jobs, &options] {
        if (!options.json)
            CliConsole::err(QStringLiteral("lumk4r-cli: cancelling; waiting for every run to close its port\n"));
        for (const auto &job : jobs)
            job->cancel();
    });

    std::unique_ptr<ProgressView> view;
    // The view connects to the jobs here, before they start. It is declared after the list and
    // therefore destroyed before it.
    if (!options.json)
        view = std::make_unique<ProgressView>(jobs, CliConsole::outIsTerminal());
    for (const auto &job : jobs)
        job->start();
    loop.exec();
    if (view)
        view->finish();

    // Starts from Success, the lowest rank, so one failed port among several good ones decides the
    // exit code.
    ExitCode worst = ExitCode::Success;
    for (const auto &job : jobs)
        worst = worseOf(worst, job->result());
    if (options.json)
        CliConsole::json(summaryJson(options.file, jobs, worst));
    else
        CliConsole::out(summaryTable(jobs));
    return worst;
}

} // namespace FlashCommand
