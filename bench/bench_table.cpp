// Runs every benchmark several times, each in a process of its own, and prints one table: each
// figure's goal, the median of its runs, the ratio of the two, whether it passes and, for a
// figure that is itself a ratio to a reference measured beside it, the absolute figures of
// the median run. With --json, a list of rows instead (name, goal, measured, unit, pass, note,
// and the runs' spread). --runs N sets how many runs each benchmark gets (default 3). The
// program is measured offscreen and under a virtual X server (xvfb-run).

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Job {
    const char *program;
    QStringList arguments;
    bool underVirtualX = false;
};

const QList<Job> kJobs = {
    {"bench_program", {"--seconds", "8"}},
    {"bench_program", {"--seconds", "8", "--on-x-server"}, true},
    {"bench_link", {"--seconds", "8", "--cadence-seconds", "32"}},
    {"bench_portwatch", {"--seconds", "10"}},
    {"bench_romflash", {}},
    {"bench_receiver", {}},
    {"bench_basicpage", {}},
    // Offscreen, so that the table needs no display; the 30 s fill is what makes the history full.
    {"bench_liveplots", {"-platform", "offscreen"}},
    {"bench_provision", {}},
};

struct Figure {
    QJsonObject first;  // goal, unit and rule
    std::vector<double> runs;
    QStringList notes;  // each run's, in the order of the runs
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool passes(const QJsonObject &row, double measured)
{
    const double goal = row.value("goal").toDouble();
    const QString rule = row.value("rule").toString();
    if (rule == QLatin1String("at_least"))
        return measured >= goal;
    if (rule == QLatin1String("near"))
        return std::fabs(measured - goal) <= row.value("tolerance").toDouble();
    return measured <= goal;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool json = args.contains(QStringLiteral("--json"));
    int runs = 3;
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    if (runsAt >= 0 && runsAt + 1 < args.size())
        runs = std::max(1, args[runsAt + 1].toInt());

    QStringList order;
    QMap<QString, Figure> figures;
    bool allRan = true;
    const QDir here(QCoreApplication::applicationDirPath());
    for (const Job &job : kJobs) {
        for (int run = 0; run < runs; ++run) {
            std::fprintf(stderr, "bench: %s, run %d of %d\n", job.program, run + 1, runs);
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QString program = here.filePath(QLatin1String(job.program));
            if (job.underVirtualX) {
                process.start(QStringLiteral("xvfb-run"), QStringList{"-a", "-s", "-screen 0 1280x1024x24", program}
                                                              + job.arguments + QStringList{"--json"});
            } else {
                process.start(program, job.arguments + QStringList{"--json"});
            }
            if (!process.waitForFinished(10 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit
                || process.exitCode() != 0) {
                std::fprintf(stderr, "bench: %s failed\n", job.program);
                allRan = false;
                continue;
            }
            for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
                const QJsonObject row = QJsonDocument::fromJson(line).object();
                if (row.isEmpty())
                    continue;
                const QString name = row.value("name").toString();
                if (!figures.contains(name)) {
                    order.append(name);
                    figures[name].first = row;
                }
                figures[name].runs.push_back(row.value("measured").toDouble());
                figures[name].notes.append(row.value("note").toString());
            }
        }
    }

    QJsonArray list;
    bool allPass = allRan;
    if (!json) {
        std::printf("%-60s %10s %10s %-5s %7s  %s  %s  %s\n", "figure", "goal", "measured", "unit", "ratio", "result",
                    "runs (min .. max)", "absolute figures of the median run");
    }
    for (const QString &name : order) {
        const Figure &figure = figures[name];
        const double measured = median(figure.runs);
        const double goal = figure.first.value("goal").toDouble();
        const QString unit = figure.first.value("unit").toString();
        const QString rule = figure.first.value("rule").toString();
        const bool pass = passes(figure.first, measured);
        allPass = allPass && pass;
        const double low = *std::min_element(figure.runs.begin(), figure.runs.end());
        const double high = *std::max_element(figure.runs.begin(), figure.runs.end());
        const double ratio = goal != 0 ? measured / goal : 0;
        // The note of the run nearest the median: the absolute figures behind a ratio.
        size_t nearest = 0;
        for (size_t i = 1; i < figure.runs.size(); ++i) {
            if (std::fabs(figure.runs[i] - measured) < std::fabs(figure.runs[nearest] - measured))
                nearest = i;
        }
        const QString note = figure.notes.value(qsizetype(nearest));
        if (json) {
            list.append(QJsonObject{{"name", name}, {"goal", goal}, {"measured", measured}, {"unit", unit},
                                    {"pass", pass}, {"rule", rule}, {"ratio", ratio},
                                    {"runs", int(figure.runs.size())}, {"min", low}, {"max", high},
                                    {"note", note}});
            continue;
        }
        const QString goalText = rule == QLatin1String("near")
            ? QStringLiteral("%1 +- %2").arg(goal).arg(figure.first.value("tolerance").toDouble())
            : (rule == QLatin1String("at_least") ? QStringLiteral(">= ") : QStringLiteral("<= ")) + QString::number(goal);
        std::printf("%-60s %10s %10.4g %-5s %7.3f  %-6s  %d (%.4g .. %.4g)  %s\n", qPrintable(name),
                    qPrintable(goalText), measured, qPrintable(unit), ratio, pass ? "pass" : "FAIL",
                    int(figure.runs.size()), low, high, qPrintable(note));
    }
    if (json)
        std::printf("%s\n", QJsonDocument(list).toJson(QJsonDocument::Indented).constData());
    else if (!allRan)
        std::printf("some benchmarks did not run to the end\n");
    return allPass ? 0 : 1;
}
