#include "parameterspinbox.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDecimalBase = 10;

// The largest number of as many digits as the larger limit has, and one more.
int typingLimit(int minimum, int maximum)
{
    int limit = kDecimalBase - 1;
    for (int magnitude = std::max(std::abs(minimum), std::abs(maximum)); magnitude > 0; magnitude /= kDecimalBase)
        limit = limit * kDecimalBase + kDecimalBase - 1;
    return limit;
}

} // namespace

ParameterSpinBox::ParameterSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // An empty box or a lone sign changes no value, and is told all the same.
    connect(lineEdit(), &QLineEdit::textEdited, this, &ParameterSpinBox::entryEdited);
}

void ParameterSpinBox::setParameterRange(int minimum, int maximum)
{
    lowest = minimum;
    highest = maximum;
    const int limit = typingLimit(minimum, maximum);
    setRange(-limit, limit);
}

bool ParameterSpinBox::holdsNumber() const
{
    QString shown = text();
    int position = 0;
    return validate(shown, position) == QValidator::Acceptable;
}

bool ParameterSpinBox::holdsParameterValue() const
{
    return holdsNumber() && value() >= lowest && value() <= highest;
}

void ParameterSpinBox::stepBy(int steps)
{
    // A step from a value out of range brings it to the nearer limit, the first value it takes.
    const int nearest = std::clamp(value(), lowest, highest);
    const int to = nearest != value() ? nearest : std::clamp(value() + steps * singleStep(), lowest, highest);
    if (to != value())
        QSpinBox::stepBy((to - value()) / singleStep());
}

QAbstractSpinBox::StepEnabled ParameterSpinBox::stepEnabled() const
{
    StepEnabled enabled = QSpinBox::stepEnabled();
    if (value() >= highest)
        enabled &= ~StepUpEnabled;
    if (value() <= lowest)
        enabled &= ~StepDownEnabled;
    return enabled;
}

QSize ParameterSpinBox::sizeHint() const
{
    return narrowed(QSpinBox::sizeHint());
}

QSize ParameterSpinBox::minimumSizeHint() const
{
    return narrowed(QSpinBox::minimumSizeHint());
}

QSize ParameterSpinBox::narrowed(QSize hint) const
{
    // The toolkit sizes a box for the wider text of its two limits, with a blank after it.
    const QFontMetrics metrics = fontMetrics();
    const auto widerText = [this, &metrics](int first, int second) {
        const QString after = prefix() + suffix() + QLatin1Char(' ');
        return std::max(metrics.horizontalAdvance(textFromValue(first) + after),
                        metrics.horizontalAdvance(textFromValue(second) + after));
    };
    hint.rwidth() -= widerText(minimum(), maximum()) - widerText(lowest, highest);
    return hint;
}
