#pragma once

// A number box for one of the gimbal's parameters. It keeps every number the user types, within
// a width one digit wider than the parameter's limits need, so that a digit too many never
// leaves another number, perhaps one in range, behind it: the page tells the user that the
// value is out of range instead. Its arrows, keys and wheel step only within the parameter's
// range, and from outside it to the nearer limit.

#include <QSpinBox>

class ParameterSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit ParameterSpinBox(QWidget *parent = nullptr);

    // The values the gimbal takes for the parameter.
    void setParameterRange(int minimum, int maximum);
    int parameterMinimum() const { return lowest; }
    int parameterMaximum() const { return highest; }
    // Whether the text is a number at all; an empty box or a lone sign is not.
    bool holdsNumber() const;
    // Whether the text is a number the gimbal takes.
    bool holdsParameterValue() const;

    void stepBy(int steps) override;
    // As wide as a box of the parameter's own range: the extra digit is there to be typed, and
    // the page's layout stays as it is.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the text, whether or not it is a number yet.
    void entryEdited();

protected:
    StepEnabled stepEnabled() const override;

private:
    QSize narrowed(QSize hint) const;

    int lowest = 0;
    int highest = 99;
};
