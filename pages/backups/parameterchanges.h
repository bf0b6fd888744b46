#pragma once

// What a parameter file would change in the gimbal's settings: for every key, its name as the
// basic settings page shows it, the value now and the value of the file, in the page's words
// where the page offers choices. No widgets; the import preview and the backup list show it.

#include "parameterfile.h"

#include <QList>
#include <QString>

struct ParameterChange {
    int row = 0;          // in parameterTable()
    QString name;
    QString current;
    QString incoming;
    bool changed = false;
};

namespace ParameterChanges {

// Every key, the changed ones first, each group in the table's order.
QList<ParameterChange> between(const ParameterFile::Values &current, const ParameterFile::Values &incoming);
int changedCount(const QList<ParameterChange> &changes);
// One line for a list: "No differences", or how many changed and the first names.
QString summary(const QList<ParameterChange> &changes);

// The parameter's name as the basic settings page labels its control ("Motor Torque: Pan"); a
// parameter without a control is named by its key.
QString name(int row);
// A value as the page shows it: the choice's text, "Normal" or "Reversed" for a direction, the
// number otherwise (signed for a signed key).
QString valueText(int row, quint8 value);

} // namespace ParameterChanges
