#pragma once

// set's words, KEY=VALUE, against the parameter table: the parameter a name stands for, the byte
// a value makes, and the checks made before anything is sent (a value within the parameter's
// range, which for a signed one is a signed byte, and no lowest limit above its highest). No link.

#include "parameterfile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace SettingAssignments {

struct Assignment {
    int row = 0;      // in parameterTable()
    quint8 byte = 0;  // as the block holds it: two's complement for a signed parameter
};

struct Parsed {
    QList<Assignment> assignments;  // in the order given, each parameter once
    QString error;                  // names the word and the key at fault; empty when none is
};

// The row a name stands for: the file key, with or without its "LUMK4R_", or the basic settings
// page's name for it in the language installed; case does not matter. -1 when none.
int rowNamed(const QString &name);

// A row's file key, "LUMK4R_roll_max_rate".
QString keyOf(int row);
// A byte as the row's number: signed for a signed row.
int numberOf(int row, quint8 byte);

// The range set takes for a row, as get shows it.
int lowest(int row);
int highest(int row);

// Reads every word; a word at fault makes the whole list refused.
Parsed parse(const QStringList &words);

// The values with the assignments made.
ParameterFile::Values applied(ParameterFile::Values values, const QList<Assignment> &assignments);

// A pair of angle limits in `values` whose lowest is above its highest, named by their keys;
// empty when every pair holds.
QString limitsProblem(const ParameterFile::Values &values);

} // namespace SettingAssignments
