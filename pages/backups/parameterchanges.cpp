/*
 * Compares two sets of parameter values row by row and puts names and values into the words of the
 * basic settings page. The link between a row and its words is the control's object name, looked
 * up in kLabels and kChoices; a row without a match falls back to its file key and a plain number.
 * between builds the full list from name and valueText, and summary condenses such a list into one
 * line. Texts are translated at each call, so results follow the language installed at that
 * moment.
 */
#include "parameterchanges.h"

#include "parametertable.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

// The basic settings page's own texts, so that its translations name the parameters here too.
constexpr char kPageContext[] = "BasicSettingPage";

// A control's label on the page: the box it sits in and, where the box holds several, the
// control's own label.
struct ControlLabel {
    // Must equal the control name in the parameter table exactly, or name falls back to the file
    // key.
    const char *control;
    const char *group;
    const char *item;   // or nullptr
    const char *item2;  // "Rev." beside a channel, or nullptr
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal unchanged.
// One mark per text is enough, so repeats such as "Tilt" stand as plain literals and find the same
// translation.
constexpr ControlLabel kLabels[] = {
    {"comboBoxReceiverType", QT_TRANSLATE_NOOP("BasicSettingPage", "Receiver Type"), nullptr, nullptr},
    {"comboBoxDefaultMode", QT_TRANSLATE_NOOP("BasicSettingPage", "Default Mode"), nullptr, nullptr},
    {"comboBoxPitchArMode", QT_TRANSLATE_NOOP("BasicSettingPage", "Control Mode"),
     QT_TRANSLATE_NOOP("BasicSettingPage", "Tilt"), nullptr},
    {"spinBoxRollMaxRate", QT_TRANSLATE_NOOP("BasicSettingPage", "Max Rotation Speed"),
     QT_TRANSLATE_NOOP("BasicSettingPage", "Roll"), nullptr},
    {"spinBoxPitchMaxRate", "Max Rotation Speed", "Tilt", nullptr},
    {"spinBoxHeadingMaxRate", "Max Rotation Speed", QT_TRANSLATE_NOOP("BasicSettingPage", "Pan"), nullptr},
    {"spinBoxPitchAngleMax", QT_TRANSLATE_NOOP("BasicSettingPage", "Angle Limit"), "Tilt",
     QT_TRANSLATE_NOOP("BasicSettingPage", "Max")},
    {"spinBoxPitchAngleMin", "Angle Limit", "Tilt", QT_TRANSLATE_NOOP("BasicSettingPage", "Min")},
    {"spinBoxPanAngleMax", "Angle Limit", "Pan", "Max"},
    {"spinBoxPanAngleMin", "Angle Limit", "Pan", "Min"},
    {"spinBoxRollAngleZero", QT_TRANSLATE_NOOP("BasicSettingPage", "Init Angle"), "Roll", nullptr},
    {"spinBoxPitchAngleZero", "Init Angle", "Tilt", nullptr},
    {"spinBoxHeadingAngleZero", "Init Angle", "Pan", nullptr},
    {"spinBoxMotorTorqueRoll", QT_TRANSLATE_NOOP("BasicSettingPage", "Motor Torque"), "Roll", nullptr},
    {"spinBoxMotorTorqueTilt", "Motor Torque", "Tilt", nullptr},
    {"spinBoxMotorTorquePan", "Motor Torque", "Pan", nullptr},
    {"comboBoxTiltChannel", QT_TRANSLATE_NOOP("BasicSettingPage", "RC Mapping"),
     QT_TRANSLATE_NOOP("BasicSettingPage", "TILT"), nullptr},
    {"comboBoxModeChannel", "RC Mapping", QT_TRANSLATE_NOOP("BasicSettingPage", "MODE"), nullptr},
    {"comboBoxPanChannel", "RC Mapping", QT_TRANSLATE_NOOP("BasicSettingPage", "PAN"), nullptr},
    {"checkBoxTiltRev", "RC Mapping", "TILT", QT_TRANSLATE_NOOP("BasicSettingPage", "Rev.")},
    {"checkBoxModeRev", "RC Mapping", "MODE", "Rev."},
    {"checkBoxPanRev", "RC Mapping", "PAN", "Rev."},
};

// The choices of the page's lists, by the value they stand for.
struct Choices {
    const char *control;
    // Indexed by the stored value, so the order is part of the data: for the default mode 0 is
    // "FPV" and 1 is "Pan Follow".
    const char *texts[2];
};

constexpr Choices kChoices[] = {
    {"comboBoxReceiverType",
     {QT_TRANSLATE_NOOP("BasicSettingPage", "Covention"), QT_TRANSLATE_NOOP("BasicSettingPage", "SBUS")}},
    {"comboBoxDefaultMode",
     {QT_TRANSLATE_NOOP("BasicSettingPage", "FPV"), QT_TRANSLATE_NOOP("BasicSettingPage", "Pan Follow")}},
    {"comboBoxPitchArMode",
     {QT_TRANSLATE_NOOP("BasicSettingPage", "Rate Control"), QT_TRANSLATE_NOOP("BasicSettingPage", "Angle Control")}},
};

// A summary names this many parameters, then says how many more there are.
constexpr int kNamesInSummary = 3;

QString pageText(const char *text)
{
    return QCoreApplication::translate(kPageContext, text);
}

// Rows without a control hold a null pointer, which must not reach strcmp.
bool controlIs(const ParameterRow &param, const char *control)
{
    return param.control && std::strcmp(param.control, control) == 0;
}

// Recognised by the object name alone: "comboBoxTiltChannel" is a channel, "comboBoxPitchArMode"
// is not. Renaming a control changes how its values are shown.
bool isChannel(const ParameterRow &param)
{
    return param.control && std::strncmp(param.control, "comboBox", 8) == 0
           && std::strstr(param.control, "Channel") != nullptr;
}

bool isDirection(const ParameterRow &param)
{
    return param.control && std::strncmp(param.control, "checkBox", 8) == 0;
}

} // namespace

namespace ParameterChanges {

// The row must be a valid index into the parameter table. The parts are joined from the label's
// fields: "Angle Limit", "Tilt" and "Max" become "Angle Limit: Tilt Max", while a box with one
// control gives just "Receiver Type".
QString name(int row)
{
    const ParameterRow &param = parameterTable()[row];
    for (const ControlLabel &label : kLabels) {
        if (!controlIs(param, label.control))
            continue;
        QString text = pageText(label.group);
        if (label.item) {
            //: A parameter's name: the box on the basic settings page, then its label in the box.
            text = QCoreApplication::translate("ParameterChanges", "%1: %2").arg(text, pageText(label.item));
        }
        if (label.item2)
            text += QLatin1Char(' ') + pageText(label.item2);
        return text;
    }
    return QString::fromLatin1(param.fileKey);
}

QString valueText(int row, quint8 value)
{
    const ParameterRow &param = parameterTable()[row];
    for (const Choices &choices : kChoices) {
        // A file may hold any byte, so the test for less than 2 guards the two-element array; a
        // receiver type of 7 falls through and is shown as "7".
        if (controlIs(param, choices.control) && value < 2)
            return pageText(choices.texts[value]);
    }
    if (isChannel(param)) {
        if (value == 0)
            return pageText("UnMapping");
        // Values above 18 name no channel and are shown as numbers at the end.
        if (value <= kHighestChannel)
            return pageText("Channel") + QLatin1Char(' ') + QString::number(value);
    }
    if (isDirection(param)) {
        if (value == static_cast<quint8>(kNormalDirection))
            return QCoreApplication::translate("ParameterChanges", "Normal");
        // The value arrives as an unsigned byte, so the constant is cast to match: -1 becomes 255.
        // Without the cast the comparison would never be true.
        if (value == static_cast<quint8>(kReversedDirection))
            return QCoreApplication::translate("ParameterChanges", "Reversed");
    }
    // For a signed row the byte 246 reads as -10, for an unsigned one as 246.
    return QString::number(param.isSigned ? int(qint8(value)) : int(value));
}

QList<ParameterChange> between(const ParameterFile::Values &current, const ParameterFile::Values &incoming)
{
    QList<ParameterChange> changed;
    QList<ParameterChange> unchanged;
    for (int row = 0; row < ParameterFile::kKeyCount; ++row) {
        ParameterChange change;
        change.row = row;
        change.name = name(row);
        change.current = valueText(row, current[row]);
        change.incoming = valueText(row, incoming[row]);
        // The raw bytes are compared, not the texts, so the result does not depend on wording or
        // translation.
        change.changed = current[row] != incoming[row];
        (change.changed ? changed : unchanged).append(change);
    }
    // Both lists were filled in row order, so joining them keeps the table's order within each
    // group.
    return changed + unchanged;
}

int changedCount(const QList<ParameterChange> &changes)
{
    return int(std::count_if(changes.cbegin(), changes.cend(), [](const ParameterChange &c) { return c.changed; }));
}

QString summary(const QList<ParameterChange> &changes)
{
    const int count = changedCount(changes);
    if (count == 0)
        return QCoreApplication::translate("ParameterChanges", "No differences");
    QStringList names;
    // Unchanged entries are skipped here too, so the list may come in any order; the names follow
    // the order given.
    for (const ParameterChange &change : changes) {
        if (change.changed && names.size() < kNamesInSummary)
            names.append(change.name);
    }
    QString text = QCoreApplication::translate("ParameterChanges", "%1 changed: %2")
                       .arg(count)
                       .arg(names.join(QCoreApplication::translate("ParameterChanges", ", ")));
    // With five changes the line reads "5 changed: ", three names and then ", …"; with exactly
    // three nothing is added.
    if (count > kNamesInSummary)
        text += QCoreApplication::translate("ParameterChanges", ", …");
    return text;
}

} // namespace ParameterChanges
