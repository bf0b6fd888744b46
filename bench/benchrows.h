#pragma once

// One figure of a benchmark and its goal, printed either as a line for a reader or, with
// --json, as one JSON object per line for bench_table, which runs every benchmark several
// times and prints the medians as one table.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

struct BenchRow {
    enum class Rule { AtMost, AtLeast, Near };

    QString name;
    double goal = 0;
    double measured = 0;
    QString unit;
    Rule rule = Rule::AtMost;
    double tolerance = 0;  // for Near: how far from the goal still passes
    // For a ratio, the absolute figures it was taken from, for the record.
    QString note = {};

    bool passes() const
    {
        switch (rule) {
        case Rule::AtMost:
            return measured <= goal;
        case Rule::AtLeast:
            return measured >= goal;
        case Rule::Near:
            return std::fabs(measured - goal) <= tolerance;
        }
        return false;
    }

    QJsonObject toJson() const
    {
        static const char *const kRules[] = {"at_most", "at_least", "near"};
        return {{"name", name},      {"goal", goal},
                {"measured", measured}, {"unit", unit},
                {"rule", kRules[int(rule)]}, {"tolerance", tolerance},
                {"pass", passes()}, {"note", note}};
    }
};

inline bool wantsJson(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json") == 0)
            return true;
    }
    return false;
}

inline void printRows(const std::vector<BenchRow> &rows, bool json)
{
    for (const BenchRow &row : rows) {
        if (json) {
            std::printf("%s\n", QJsonDocument(row.toJson()).toJson(QJsonDocument::Compact).constData());
            continue;
        }
        const char *relation = row.rule == BenchRow::Rule::AtMost ? "<=" : row.rule == BenchRow::Rule::AtLeast ? ">=" : "~";
        std::printf("%-58s %12.4g %-6s goal %s %g%s  %s  %s\n", qPrintable(row.name), row.measured,
                    qPrintable(row.unit), relation, row.goal,
                    row.rule == BenchRow::Rule::Near ? qPrintable(QStringLiteral(" ± %1").arg(row.tolerance)) : "",
                    row.passes() ? "pass" : "FAIL", qPrintable(row.note));
    }
    std::fflush(stdout);
}

// CPU time of this process, all threads, in seconds.
double processCpuSeconds();
// How often the threads of this process have gone to sleep so far: each is a wake-up later.
long voluntaryContextSwitches();
// Resident set size of this process in MiB.
double residentMiB();
