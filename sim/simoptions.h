#pragma once

// The simulator's options, one row each: the command line's parser, its help, "set NAME VALUE"
// on the control channel and the table in sim/README.md are all made from these rows.

#include <QString>

#include <vector>

namespace sim {

class Simulator;

struct SimOption {
    const char *name;       // --NAME on the command line, NAME after "set"
    const char *valueName;  // empty for a switch, which takes no value on the command line
    const char *description;
    // A setting can be changed while the simulator runs; the others are given at start only.
    bool setting;
    // A number's range; a text has neither and applies itself through applyText.
    qint64 min = 0;
    qint64 max = 0;
    void (*applyNumber)(Simulator &sim, qint64 value) = nullptr;
    bool (*applyText)(Simulator &sim, const QString &value, QString *error) = nullptr;
};

// Every option, in the order the help lists them.
const std::vector<SimOption> &simOptions();
const SimOption *findSimOption(const QString &name);
// A number as an option or a control command gives it, decimal or 0x hex, within min and max.
bool parseSimNumber(const QString &text, qint64 min, qint64 max, qint64 *value);
// Checks and applies one value: a number within its range, or a text its row takes apart.
bool applySimOption(const SimOption &option, Simulator &sim, const QString &value, QString *error);
// The table of options as sim/README.md shows it.
QString simOptionsMarkdown();

}  // namespace sim
