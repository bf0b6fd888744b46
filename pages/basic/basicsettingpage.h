#pragma once

// The first page: the gimbal's parameters, edited and uploaded, with the live RC inputs and help
// that follows the pointer.

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QWidget>

class Commrt;
class HoverHelp;
class ParameterSpinBox;
class QSpinBox;
struct ParameterRow;

namespace Ui {
class BasicSettingPage;
}

class BasicSettingPage : public QWidget
{
    Q_OBJECT

public:
    BasicSettingPage(QWidget *parent, Commrt *link, quint8 language);
    ~BasicSettingPage() override;

    // Reloads every control from the parameter block. Writes nothing and uploads nothing.
    void updatePage();

    // Why the values shown cannot be sent (a number outside its range, a minimum above its
    // maximum), or empty.
    QString limitsProblem() const;
    // Whether a spin box holds an edit not yet uploaded; clears the marks, as the caller
    // uploads the block now.
    bool takePendingEdits();

signals:
    // A text for the status bar: why what the user typed is not sent, or empty once nothing
    // the page said so about is left.
    void noticeStatusChanged(QString str);

public slots:
    // Shows the live RC inputs on the three sliders; the page container connects it to the link.
    void updateTelemetryInfo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    // Until the gimbal's parameters have been read on this connection, an edit would be
    // overwritten by that read: the controls that write them wait for it.
    void onParametersReadChanged(bool read);

private slots:
    void onReceiverTypeChanged(int index);
    void onDefaultModeChanged(int index);
    void onPitchArModeChanged(int index);
    void onRollMaxRate(int value);
    void onPitchMaxRate(int value);
    void onHeadingMaxRate(int value);
    void onRollAngleZero(int value);
    void onPitchAngleZero(int value);
    void onHeadingAngleZero(int value);
    void onPitchAngleMin(int value);
    void onPitchAngleMax(int value);
    void onPanAngleMin(int value);
    void onPanAngleMax(int value);
    void onRevTiltClicked(bool checked);
    void onRevModeClicked(bool checked);
    void onRevPanClicked(bool checked);
    void onTiltChannelChanged(int index);
    void onPanChannelChanged(int index);
    void onModeChannelChanged(int index);
    void onMotorTorqueRoll(int value);
    void onMotorTorqueTilt(int value);
    void onMotorTorquePan(int value);

private:
    // A control and the row of the parameter table it edits.
    struct Binding {
        const ParameterRow *param;
        QWidget *control;
    };

    void buildChannelLists();
    // Finds each control the parameter table names and gives a spin box the row's range.
    void bindControls();
    void connectControls();
    void buildHelpAreas();
    static QString helpDocumentOf(const QWidget *control);
    void showByte(const Binding &binding, quint8 byte);
    // A combo box or check box change: the byte is written and the whole block uploaded at once.
    void commitByte(const QWidget *control, quint8 value);
    // A spin box the user changed: a value the gimbal takes goes into the store and the box is
    // pending until the next upload; any other stays out of it, and the status bar says why.
    void stageByte(ParameterSpinBox *box);
    void clearHighlights();
    // A pair of angle limits: its minimum and maximum spin boxes.
    struct LimitPair {
        ParameterSpinBox *minimum;
        ParameterSpinBox *maximum;
        const char *axis;  // translated with the page's context
    };
    const LimitPair *pairOf(const QSpinBox *box) const;
    // The parameter table's row of a control the page binds.
    const ParameterRow &rowOf(const QWidget *control) const;
    // The value a box puts into the store: its own, or the gimbal's while its own is kept out.
    int valueSent(const ParameterSpinBox *box) const;
    bool holds(const LimitPair &pair) const;
    QString whyHeldBack(const LimitPair &pair) const;
    QString rangeText(const ParameterSpinBox *box) const;
    // Why a box's value cannot go into the store, or empty.
    QString problemOf(const ParameterSpinBox *box) const;
    // Brings a box's state in line with its value: kept out with its problem, or, when it was
    // kept out or the user has just changed it, in the store and pending.
    void settle(ParameterSpinBox *box, bool edited);
    // The same for a box and the other limit of its pair, if it has one.
    void settleWithPartner(ParameterSpinBox *box, bool edited);
    void keepOut(ParameterSpinBox *box, const QString &problem);
    void takeIn(ParameterSpinBox *box);
    // The store's byte for a box as it was before the user began to change it.
    void rememberGimbalByte(const ParameterSpinBox *box);
    // Tells the status bar, once, what keeps the values shown from being sent, the box just
    // changed first; clears what it said when nothing does any longer.
    void announce(const ParameterSpinBox *box);
    // A box's look follows from the two sets: out of range, pending, or as the gimbal has it.
    // It is given when the box's state may have changed, so one never touched has no look yet.
    void showLook(QSpinBox *box);
    void setEditable(bool editable);
    // The spin boxes and combo boxes, whose values the wheel could change.
    QList<QWidget *> valueControls() const;

    Ui::BasicSettingPage *form;
    Commrt *link;
    bool updating = false;
    HoverHelp *hoverHelp;
    QList<LimitPair> limitPairs;
    QPixmap productPicture;
    QList<Binding> bindings;
    QHash<const QWidget *, const ParameterRow *> rowOfControl;
    QList<ParameterSpinBox *> spinBoxes;
    // Edited and in the store, not yet uploaded.
    QSet<const QSpinBox *> pendingBoxes;
    // Kept out of the store: a number the gimbal does not take, or one of a pair of limits that
    // cannot hold. The store keeps the gimbal's byte for them.
    QSet<const QSpinBox *> outOfRangeBoxes;
    // For a box being edited, the store's byte from before the edit: the gimbal's value.
    QHash<const QSpinBox *, quint8> gimbalBytes;
    // The last text the page gave the status bar, until an upload of its own replaces it.
    QString lastNotice;
};
