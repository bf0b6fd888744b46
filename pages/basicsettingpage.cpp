/*
 * Keeps the page's controls and the shared parameter block in step, and shows live RC inputs and
 * hover help beside them. updatePage copies the block into the controls. Combo boxes and reverse
 * boxes write back through commitByte, which requests the upload at once; spin boxes go through
 * stageByte, which stores and highlights a value until Return or a commit sends the block. The
 * updating flag keeps values set by the page from being taken for the user's edits. Tilt and pan
 * limits enter the block as pairs, and only while the minimum is at most the maximum.
 */
#include "basicsettingpage.h"

#include "commrt.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "ui_basicsettingpage.h"

#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Where each control's value lives in the parameter block.
enum ParamByte : int {
    // These are indexes into gimbalParam, one byte for each value. Rates, torques, modes and
    // channels are read back unsigned, while the angle bytes are read as signed 8-bit numbers: -45
    // is stored as 211.
    kReceiverTypeByte = 0,
    kDefaultModeByte = 1,
    kPitchArModeByte = 3,
    kRollMaxRateByte = 4,
    kPitchMaxRateByte = 5,
    kHeadingMaxRateByte = 6,
    kPitchAngleMaxByte = 9,
    kPitchAngleMinByte = 10,
    kHeadingAngleMaxByte = 11,
    kHeadingAngleMinByte = 12,
    kRollAngleZeroByte = 13,
    kPitchAngleZeroByte = 14,
    kHeadingAngleZeroByte = 15,
    kTiltDirectionByte = 16,
    kModeDirectionByte = 17,
    kPanDirectionByte = 18,
    kTiltChannelByte = 24,
    kModeChannelByte = 25,
    kPanChannelByte = 26,
    kMotorTorqueRollByte = 32,
    kMotorTorqueTiltByte = 33,
    kMotorTorquePanByte = 34,
};

// A reversed RC channel is stored as -1, a normal one as 1.
constexpr quint8 kReversedDirection = 255;
constexpr quint8 kNormalDirection = 1;
constexpr int kRcInputLimit = 100;
constexpr int kChannelCount = 18;
constexpr int kUploadParameters = 1;
// The spin box styles keep the blanks between their two declarations.
constexpr int kStyleGapBlanks = 28;

quint8 direction(bool reversed)
{
    return reversed ? kReversedDirection : kNormalDirection;
}

const char kFirstHelpDocument[] = "setting.html";
// A pair of limits that cannot hold: a minimum above its maximum.
const char kErrorStyle[] = "QSpinBox {background-color: #ffc0c0; border:1px solid #d00000;}";
// Only marked for translation here; showPairState translates it with tr(pair.axis) when it builds
// the message, so the context has to stay the class name.
const char kTiltAxis[] = QT_TRANSLATE_NOOP("BasicSettingPage", "tilt");
const char kPanAxis[] = QT_TRANSLATE_NOOP("BasicSettingPage", "pan");

// Strictly inside, as the pointer must be to count as over a control rather than its edge.
bool strictlyInside(const QWidget *child, const QPoint &position)
{
    // The position is in the group's coordinates and geometry() in those of the control's parent.
    // The two agree only for direct children of the group, so a control moved into a nested
    // container would no longer match.
    const QRect area = child->geometry();
    return area.x() < position.x() && position.x() < area.x() + area.width()
        && area.y() < position.y() && position.y() < area.y() + area.height();
}

} // namespace

BasicSettingPage::BasicSettingPage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , form(new Ui::BasicSettingPage)
    , link(link)
{
    form->setupUi(this);
    // The channel lists are built here, so that only "Channel" is translated.
    const auto channelBoxes = {form->comboBoxTiltChannel, form->comboBoxModeChannel,
                               form->comboBoxPanChannel};
    // Item 0 means no mapping and item n is channel n, which is also the number the block holds.
    // The boxes are filled before their signals are connected: the first item added to an empty
    // box moves its index from -1 to 0, and that change would otherwise reach the slot as if the
    // user had made it.
    for (QComboBox *box : channelBoxes) {
        box->addItem(tr("UnMapping"));
        for (int channel = 1; channel <= kChannelCount; ++channel)
            box->addItem(tr("Channel") + QLatin1Char(' ') + QString::number(channel));
    }

    helpBase = HelpPane::helpBase(language);
    currentHelpDocument = QString::fromLatin1(kFirstHelpDocument);
    HelpPane::setUp(form->webView, helpBase, currentHelpDocument);

    const auto sliders = {form->horizontalSliderTilt, form->horizontalSliderMode, form->horizontalSliderPan};
    for (QSlider *slider : sliders) {
        // The sliders only display inputs. Disabling them stops the user from dragging them, while
        // setValue still moves them.
        slider->setEnabled(false);
        slider->setRange(-kRcInputLimit, kRcInputLimit);
        slider->setValue(0);
    }

    using Page = BasicSettingPage;
    const auto onIndex = [this](QComboBox *box, void (Page::*slot)(int)) {
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, slot);
    };
    const auto onValue = [this](QSpinBox *box, void (Page::*slot)(int)) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, slot);
    };
    onIndex(form->comboBoxReceiverType, &Page::onReceiverTypeChanged);
    onIndex(form->comboBoxDefaultMode, &Page::onDefaultModeChanged);
    onIndex(form->comboBoxPitchArMode, &Page::onPitchArModeChanged);
    onValue(form->spinBoxRollMaxRate, &Page::onRollMaxRate);
    onValue(form->spinBoxPitchMaxRate, &Page::onPitchMaxRate);
    onValue(form->spinBoxHeadingMaxRate, &Page::onHeadingMaxRate);
    onValue(form->spinBoxRollAngleZero, &Page::onRollAngleZero);
    onValue(form->spinBoxPitchAngleZero, &Page::onPitchAngleZero);
    onValue(form->spinBoxHeadingAngleZero, &Page::onHeadingAngleZero);
    onValue(form->spinBoxPitchAngleMin, &Page::onPitchAngleMin);
    onValue(form->spinBoxPitchAngleMax, &Page::onPitchAngleMax);
    onValue(form->spinBoxPanAngleMin, &Page::onPanAngleMin);
    onValue(form->spinBoxPanAngleMax, &Page::onPanAngleMax);
    // clicked is not emitted by setChecked, so updatePage can set these boxes without causing a
    // commit. With toggled it would depend on the updating flag, as the boxes above do.
    connect(form->checkBoxTiltRev, &QCheckBox::clicked, this, &Page::onRevTiltClicked);
    connect(form->checkBoxModeRev, &QCheckBox::clicked, this, &Page::onRevModeClicked);
    connect(form->checkBoxPanRev, &QCheckBox::clicked, this, &Page::onRevPanClicked);
    onIndex(form->comboBoxTiltChannel, &Page::onTiltChannelChanged);
    onIndex(form->comboBoxPanChannel, &Page::onPanChannelChanged);
    onIndex(form->comboBoxModeChannel, &Page::onModeChannelChanged);
    onValue(form->spinBoxMotorTorqueRoll, &Page::onMotorTorqueRoll);
    onValue(form->spinBoxMotorTorqueTilt, &Page::onMotorTorqueTilt);
    onValue(form->spinBoxMotorTorquePan, &Page::onMotorTorquePan);

    // The hover help: the groups see the pointer, and so do the controls whose unhandled moves
    // reach their group.
    const QList<QWidget *> tracked = {
        form->groupBoxReceiverType, form->groupBoxDefaultPanMode, form->groupBoxControlMode,
        form->groupBoxRCSensitivity, form->groupBoxInitialAngle, form->groupBoxAngleLimit,
        form->groupBoxRCMapping, form->groupBoxMotorTorque,
        form->comboBoxReceiverType, form->comboBoxDefaultMode, form->comboBoxPitchArMode,
        form->labelPitchArMode, form->labelRcSensitivityRoll, form->labelRcSensitivityPitch,
        form->labelRcSensitivityHeading, form->labelInitAngleRoll, form->labelInitAnglePitch,
        form->labelInitAngleHeading, form->labelAngleLimitPitch, form->labelChannelTilt,
        form->labelChannelPan, form->labelChannelMode,
        form->horizontalSliderTilt, form->horizontalSliderPan, form->horizontalSliderMode,
    };
    for (QWidget *widget : tracked) {
        widget->installEventFilter(this);
        // Without tracking, a widget gets move events only while a mouse button is held, and the
        // help would not follow a plain hover.
        widget->setMouseTracking(true);
    }
    // Within a group the first area that holds the pointer names the document; an area without
    // controls is the rest of the group.
    const auto area = [](QList<const QWidget *> controls, const char *document) {
        return HelpArea{std::move(controls), QString::fromLatin1(document)};
    };
    // The order inside each list matters. An area without controls matches every position, so it
    // has to stand last, or the areas after it would never be reached. Groups are looked up by
    // pointer, and one that is missing here leaves its moves unhandled.
    helpAreas = {
        {form->groupBoxReceiverType,
         {area({form->comboBoxReceiverType}, "receiver_type.html"), area({}, "setting.html")}},
        {form->groupBoxDefaultPanMode,
         {area({form->comboBoxDefaultMode}, "default_mode.html"), area({}, "setting.html")}},
        {form->groupBoxControlMode,
         {area({form->labelPitchArMode, form->comboBoxPitchArMode}, "control_mode.html"),
          area({}, "setting.html")}},
        {form->groupBoxRCSensitivity, {area({}, "max_rotation_speed.html")}},
        {form->groupBoxInitialAngle, {area({}, "init_angle.html")}},
        {form->groupBoxAngleLimit, {area({}, "angle_limit.html")}},
        {form->groupBoxMotorTorque, {area({}, "motor_torque.html")}},
        {form->groupBoxRCMapping,
         {area({form->labelChannelTilt, form->horizontalSliderTilt}, "ch_tilt.html"),
          area({form->labelChannelPan, form->horizontalSliderPan}, "ch_pan.html"),
          area({form->labelChannelMode, form->horizontalSliderMode}, "ch_mode.html"),
          area({}, "ch_mapping.html")}},
    };
    // The spin boxes are also among the value controls below. Installing the same filter object
    // again does not add a second call in Qt, so a key press is still handled once.
    for (QSpinBox *box : spinBoxes())
        box->installEventFilter(this);
    // The wheel changes only the control the user has chosen: one it passes over on the way
    // keeps its value, and turning the wheel does not choose it.
    for (QWidget *control : valueControls()) {
        // StrongFocus takes the focus from Tab and from a click but not from the wheel.
        // eventFilter relies on this when it lets the wheel through only to a control with focus.
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }

    const QString gap(kStyleGapBlanks, QLatin1Char(' '));
    // The style sheet text doubles as each box's state: stageByte, takePendingEdits,
    // clearHighlights and updatePage compare it with these strings. The three texts must therefore
    // stay different from one another, and a box given any other sheet would count as neither
    // pending nor in error.
    highlightStyle = QStringLiteral("QSpinBox {background-color: #fdff40;") + gap
        + QStringLiteral("border:1px solid gray;}");
    normalStyle = QStringLiteral("QSpinBox {background-color: #ffffff;") + gap
        + QStringLiteral("border:1px solid gray;}");
    errorStyle = QString::fromLatin1(kErrorStyle);
    // A spin box listed here is checked and stored together with its partner; one that is not
    // listed is stored alone. The bytes written for a limit come from this table.
    limitPairs = {{form->spinBoxPitchAngleMin, form->spinBoxPitchAngleMax, kPitchAngleMinByte, kPitchAngleMaxByte,
                   kTiltAxis},
                  {form->spinBoxPanAngleMin, form->spinBoxPanAngleMax, kHeadingAngleMinByte, kHeadingAngleMaxByte,
                   kPanAxis}};

    // The signal only reports later changes, so the present state is taken here. The queued
    // connection runs the slot from this page's event loop, after the emitting code has moved on.
    setEditable(link->parametersRead());
    connect(link, &Commrt::parametersReadChanged, this, &BasicSettingPage::onParametersReadChanged,
            Qt::QueuedConnection);

    productPicture.load(QStringLiteral("://images/K_4R.png"));
    form->label->setPixmap(productPicture);
    form->label->setFixedSize(productPicture.size());
}

BasicSettingPage::~BasicSettingPage()
{
    // This frees only the structure of pointers. The widgets themselves are children of the page
    // and are destroyed by the QWidget base afterwards.
    delete form;
}

QList<QSpinBox *> BasicSettingPage::spinBoxes() const
{
    // This list decides which boxes send on Return, lose their highlight after an upload and are
    // locked by setEditable. A new spin box has to be added here to get all three.
    return {form->spinBoxRollMaxRate, form->spinBoxPitchMaxRate, form->spinBoxHeadingMaxRate,
            form->spinBoxRollAngleZero, form->spinBoxPitchAngleZero, form->spinBoxHeadingAngleZero,
            form->spinBoxPitchAngleMin, form->spinBoxPitchAngleMax, form->spinBoxPanAngleMin,
            form->spinBoxPanAngleMax, form->spinBoxMotorTorqueRoll, form->spinBoxMotorTorqueTilt,
            form->spinBoxMotorTorquePan};
}

void BasicSettingPage::clearHighlights()
{
    // A pair that cannot hold keeps its error look: its values were not in what was sent.
    for (QSpinBox *box : spinBoxes()) {
        if (box->styleSheet() != errorStyle)
            box->setStyleSheet(normalStyle);
    }
}

// These are the controls a wheel turn could change. The reverse check boxes are not among them, so
// setEditable adds them itself.
QList<QWidget *> BasicSettingPage::valueControls() const
{
    QList<QWidget *> controls;
    for (QSpinBox *box : spinBoxes())
        controls.append(box);
    controls << form->comboBoxReceiverType << form->comboBoxDefaultMode << form->comboBoxPitchArMode
             << form->comboBoxTiltChannel << form->comboBoxModeChannel << form->comboBoxPanChannel;
    return controls;
}

// The RC input sliders are left out, so they stay disabled whatever the state of the parameters.
void BasicSettingPage::setEditable(bool editable)
{
    QList<QWidget *> controls = valueControls();
    controls << form->checkBoxTiltRev << form->checkBoxModeRev << form->checkBoxPanRev;
    for (QWidget *control : controls)
        control->setEnabled(editable);
}

void BasicSettingPage::onParametersReadChanged(bool read)
{
    // Queued from the link: what counts is how things stand now.
    setEditable(read && link->parametersRead());
}

// Gives null for a box that has no partner. The pointer leads into limitPairs and is good only
// while that list is unchanged.
const BasicSettingPage::LimitPair *BasicSettingPage::pairOf(const QSpinBox *box) const
{
    for (const LimitPair &pair : limitPairs) {
        if (pair.minimum == box || pair.maximum == box)
            return &pair;
    }
    return nullptr;
}

bool BasicSettingPage::holds(const LimitPair &pair) const
{
    // Equal limits are accepted, so an axis may be fixed at one angle.
    return pair.minimum->value() <= pair.maximum->value();
}

void BasicSettingPage::showPairState(const LimitPair &pair, const QString &validStyleMinimum,
                                     const QString &validStyleMaximum)
{
    // The caller chooses the looks for a pair that holds, as only it knows which box has a pending
    // edit. For a pair that does not hold, the error look replaces both.
    if (holds(pair)) {
        pair.minimum->setStyleSheet(validStyleMinimum);
        pair.maximum->setStyleSheet(validStyleMaximum);
        pair.minimum->setToolTip(QString());
        pair.maximum->setToolTip(QString());
        return;
    }
    // The first arg fills both places of %1, and each later one fills the lowest number left, so
    // the order must stay axis, minimum, maximum. A tilt minimum of 30 with a maximum of 20 reads
    // "The lowest tilt angle (30) is above the highest (20)".
    const QString why = tr("The lowest %1 angle (%2) is above the highest (%3): the %1 limits are not sent "
                           "until the lowest is at most the highest.")
                            .arg(tr(pair.axis))
                            .arg(pair.minimum->value())
                            .arg(pair.maximum->value());
    for (QSpinBox *box : {pair.minimum, pair.maximum}) {
        box->setStyleSheet(errorStyle);
        box->setToolTip(why);
    }
}

// Gives the reason for the first pair that does not hold, or an empty string if all hold. The text
// is the tooltip left by showPairState, so that method has to run after each change of a limit;
// eventFilter would take an empty tooltip for valid limits.
QString BasicSettingPage::limitsProblem() const
{
    for (const LimitPair &pair : limitPairs) {
        if (!holds(pair))
            return pair.minimum->toolTip();
    }
    return QString();
}

bool BasicSettingPage::takePendingEdits()
{
    bool pending = false;
    // The highlight is the only record of a pending edit, so it is read before clearHighlights
    // wipes it. A pair in error does not count as pending and keeps its look.
    for (QSpinBox *box : spinBoxes())
        pending = pending || box->styleSheet() == highlightStyle;
    clearHighlights();
    return pending;
}

void BasicSettingPage::commitByte(int byteIndex, quint8 value)
{
    // updatePage changes the combo boxes too, and without this check showing a block would send it
    // straight back.
    if (updating)
        return;
    // The upload carries the whole block, the pending spin box edits with it.
    clearHighlights();
    // A pair in error does not hold this upload back: the block still has the last limits that
    // held, and those are sent. The lock also covers the request, so nothing request runs on this
    // thread may lock gimbalParamMutex, as std::mutex is not recursive.
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = value;
    link->request(kUploadParameters);
}

void BasicSettingPage::stageByte(QSpinBox *box, int byteIndex, int value)
{
    if (updating)
        return;
    // Take stored limits of -30 and 40. Setting the minimum to 50 turns both boxes to the error
    // look and leaves the store at -30 and 40. Setting the maximum to 60 then makes the pair hold,
    // and 50 and 60 are stored together, both highlighted.
    if (const LimitPair *pair = pairOf(box)) {
        // Limits that cannot hold stay out of the store, so that no upload carries them.
        // A partner held back with an earlier edit goes into the store with this one: pending too.
        QSpinBox *partner = box == pair->minimum ? pair->maximum : pair->minimum;
        const QString partnerStyle = partner->styleSheet() == errorStyle ? highlightStyle : partner->styleSheet();
        showPairState(*pair, box == pair->minimum ? highlightStyle : partnerStyle,
                      box == pair->minimum ? partnerStyle : highlightStyle);
        if (!holds(*pair))
            return;
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        // Both bytes are written from the boxes, not just the edited one, because the partner's
        // value may have been held back earlier. The mask keeps the low eight bits, so -30 becomes
        // 226.
        gimbalParam[pair->minimumByte] = static_cast<quint8>(pair->minimum->value() & 0xff);
        gimbalParam[pair->maximumByte] = static_cast<quint8>(pair->maximum->value() & 0xff);
        return;
    }
    box->setStyleSheet(highlightStyle);
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = static_cast<quint8>(value & 0xff);
}

// The item's index is itself the stored value, here and in the two handlers below, so reordering
// the items in the form would change what is sent.
void BasicSettingPage::onReceiverTypeChanged(int index)
{
    commitByte(kReceiverTypeByte, static_cast<quint8>(index));
}

void BasicSettingPage::onDefaultModeChanged(int index)
{
    commitByte(kDefaultModeByte, static_cast<quint8>(index));
}

void BasicSettingPage::onPitchArModeChanged(int index)
{
    commitByte(kPitchArModeByte, static_cast<quint8>(index));
}

// No offset is needed: channel 5 is item 5, as the constructor puts the unmapped entry first.
void BasicSettingPage::onTiltChannelChanged(int index)
{
    commitByte(kTiltChannelByte, static_cast<quint8>(index));
}

void BasicSettingPage::onPanChannelChanged(int index)
{
    commitByte(kPanChannelByte, static_cast<quint8>(index));
}

void BasicSettingPage::onModeChannelChanged(int index)
{
    commitByte(kModeChannelByte, static_cast<quint8>(index));
}

// checked is the state after the click: setting the box stores 255, clearing it stores 1.
void BasicSettingPage::onRevTiltClicked(bool checked)
{
    commitByte(kTiltDirectionByte, direction(checked));
}

void BasicSettingPage::onRevModeClicked(bool checked)
{
    commitByte(kModeDirectionByte, direction(checked));
}

void BasicSettingPage::onRevPanClicked(bool checked)
{
    commitByte(kPanDirectionByte, direction(checked));
}

// With keyboard tracking on, as is Qt's default, the value changes with each digit, so typing 45
// may stage 4 and then 45. Nothing is sent until Return or a commit.
void BasicSettingPage::onRollMaxRate(int value)
{
    stageByte(form->spinBoxRollMaxRate, kRollMaxRateByte, value);
}

void BasicSettingPage::onPitchMaxRate(int value)
{
    stageByte(form->spinBoxPitchMaxRate, kPitchMaxRateByte, value);
}

void BasicSettingPage::onHeadingMaxRate(int value)
{
    stageByte(form->spinBoxHeadingMaxRate, kHeadingMaxRateByte, value);
}

void BasicSettingPage::onRollAngleZero(int value)
{
    stageByte(form->spinBoxRollAngleZero, kRollAngleZeroByte, value);
}

void BasicSettingPage::onPitchAngleZero(int value)
{
    stageByte(form->spinBoxPitchAngleZero, kPitchAngleZeroByte, value);
}

void BasicSettingPage::onHeadingAngleZero(int value)
{
    stageByte(form->spinBoxHeadingAngleZero, kHeadingAngleZeroByte, value);
}

// For the four limit boxes, stageByte takes the values from the boxes and the bytes from
// limitPairs. Moving a limit to another byte has to be done in that table as well.
void BasicSettingPage::onPitchAngleMin(int value)
{
    stageByte(form->spinBoxPitchAngleMin, kPitchAngleMinByte, value);
}

void BasicSettingPage::onPitchAngleMax(int value)
{
    stageByte(form->spinBoxPitchAngleMax, kPitchAngleMaxByte, value);
}

// What the page calls pan is stored in the block's heading bytes.
void BasicSettingPage::onPanAngleMin(int value)
{
    stageByte(form->spinBoxPanAngleMin, kHeadingAngleMinByte, value);
}

void BasicSettingPage::onPanAngleMax(int value)
{
    stageByte(form->spinBoxPanAngleMax, kHeadingAngleMaxByte, value);
}

void BasicSettingPage::onMotorTorqueRoll(int value)
{
    stageByte(form->spinBoxMotorTorqueRoll, kMotorTorqueRollByte, value);
}

void BasicSettingPage::onMotorTorqueTilt(int value)
{
    stageByte(form->spinBoxMotorTorqueTilt, kMotorTorqueTiltByte, value);
}

void BasicSettingPage::onMotorTorquePan(int value)
{
    stageByte(form->spinBoxMotorTorquePan, kMotorTorquePanByte, value);
}

void BasicSettingPage::updatePage()
{
    // Working on a copy keeps the lock short and lets all the controls show one state of the
    // block, even if it is written meanwhile.
    GimbalParam block;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        block = gimbalParam;
    }
    // Turns a stored angle back into a negative number where needed: 226 gives -30 and 40 stays
    // 40. Rates and torques are read without it, so 200 stays 200.
    const auto asSigned = [&block](int byteIndex) {
        return static_cast<int>(static_cast<qint8>(block[byteIndex]));
    };

    // Changing a box here calls its handler. Without the flag, a combo box would request an
    // upload, and the first limit set would write its partner's old value into the store before
    // the partner is updated.
    updating = true;
    form->comboBoxReceiverType->setCurrentIndex(block[kReceiverTypeByte]);
    form->comboBoxDefaultMode->setCurrentIndex(block[kDefaultModeByte]);
    form->comboBoxPitchArMode->setCurrentIndex(block[kPitchArModeByte]);

    // setValue keeps to the box's own range, so a byte outside it is shown as the nearest limit
    // while the store keeps the byte.
    form->spinBoxRollMaxRate->setValue(block[kRollMaxRateByte]);
    form->spinBoxPitchMaxRate->setValue(block[kPitchMaxRateByte]);
    form->spinBoxHeadingMaxRate->setValue(block[kHeadingMaxRateByte]);
    form->spinBoxRollAngleZero->setValue(asSigned(kRollAngleZeroByte));
    form->spinBoxPitchAngleZero->setValue(asSigned(kPitchAngleZeroByte));
    form->spinBoxHeadingAngleZero->setValue(asSigned(kHeadingAngleZeroByte));
    form->spinBoxPitchAngleMin->setValue(asSigned(kPitchAngleMinByte));
    form->spinBoxPitchAngleMax->setValue(asSigned(kPitchAngleMaxByte));
    form->spinBoxPanAngleMin->setValue(asSigned(kHeadingAngleMinByte));
    form->spinBoxPanAngleMax->setValue(asSigned(kHeadingAngleMaxByte));
    form->spinBoxMotorTorquePan->setValue(block[kMotorTorquePanByte]);
    form->spinBoxMotorTorqueRoll->setValue(block[kMotorTorqueRollByte]);
    form->spinBoxMotorTorqueTilt->setValue(block[kMotorTorqueTiltByte]);

    qDebug().noquote() << QStringLiteral("basic updatePage:%1").arg(block[kModeChannelByte]);

    form->comboBoxTiltChannel->setCurrentIndex(block[kTiltChannelByte]);
    form->comboBoxPanChannel->setCurrentIndex(block[kPanChannelByte]);
    form->comboBoxModeChannel->setCurrentIndex(block[kModeChannelByte]);

    // Only 255 counts as reversed; any other byte, 0 as well as 1, shows the box unchecked.
    form->checkBoxTiltRev->setChecked(block[kTiltDirectionByte] == kReversedDirection);
    form->checkBoxModeRev->setChecked(block[kModeDirectionByte] == kReversedDirection);
    form->checkBoxPanRev->setChecked(block[kPanDirectionByte] == kReversedDirection);
    updating = false;

    // The boxes show the store now; a pair the user had left in error is the store's again.
    for (const LimitPair &pair : limitPairs) {
        // A pending highlight survives the refresh; only the error look is replaced. If the stored
        // limits themselves do not hold, showPairState puts the error look back on both boxes.
        const auto shown = [this](QSpinBox *box) {
            return box->styleSheet() == errorStyle ? normalStyle : box->styleSheet();
        };
        showPairState(pair, shown(pair.minimum), shown(pair.maximum));
    }
}

void BasicSettingPage::updateTelemetryInfo()
{
    // The input is a signed byte from -128 to 127, so -128 shows as -100 and 127 as 100. The
    // explicit int makes std::clamp compare all three values as one type.
    const auto clamped = [](qint8 input) {
        return std::clamp<int>(input, -kRcInputLimit, kRcInputLimit);
    };
    updating = true;
    form->horizontalSliderTilt->setValue(clamped(gimbalTelemetry.rcTilt));
    form->horizontalSliderMode->setValue(clamped(gimbalTelemetry.rcMode));
    form->horizontalSliderPan->setValue(clamped(gimbalTelemetry.rcPan));
    updating = false;
}

bool BasicSettingPage::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true from this filter stops the event before the watched widget sees it; returning
    // false lets the widget handle it as usual.
    const bool valueControl = qobject_cast<QAbstractSpinBox *>(watched) || qobject_cast<QComboBox *>(watched);
    if (event->type() == QEvent::Wheel && valueControl) {
        // The page does not scroll, so a wheel turned over a control the user has not chosen
        // goes nowhere.
        return !static_cast<QWidget *>(watched)->hasFocus();
    }
    // The page filters only its own spin boxes.
    if (qobject_cast<QSpinBox *>(watched)) {
        // Typing, arrow keys and focus changes go on to the box, whose valueChanged then leads to
        // stageByte.
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Limits that cannot hold are not sent, nor anything with them, until they are mended.
        if (limitsProblem().isEmpty()) {
            // The edits are already in the store, so Return only has to request the upload. It
            // does so even if nothing is highlighted.
            link->request(kUploadParameters);
            clearHighlights();
        }
        // Return is consumed even when the limits are refused; the error look and the tooltip then
        // stay to show why nothing was sent.
        return true;
    }

    // Labels, combo boxes and sliders are watched as well, but their own moves are let through. An
    // unhandled move goes on to the parent with its position mapped, and is answered here in the
    // group's coordinates.
    auto *group = qobject_cast<QGroupBox *>(watched);
    if (!group || event->type() != QEvent::MouseMove)
        return false;
    return handleHover(group, static_cast<QMouseEvent *>(event)->position().toPoint());
}

bool BasicSettingPage::handleHover(QWidget *group, const QPoint &position)
{
    const auto areas = helpAreas.constFind(group);
    if (areas == helpAreas.constEnd())
        return false;
    for (const HelpArea &area : *areas) {
        const bool matches = area.controls.isEmpty()
            || std::any_of(area.controls.begin(), area.controls.end(),
                           [&position](const QWidget *control) { return strictlyInside(control, position); });
        if (matches) {
            showHelp(area.document);
            break;
        }
    }
    // Each group in helpAreas ends with an area that matches everywhere, so a move over a known
    // group finds a document and is consumed.
    return true;
}

void BasicSettingPage::showHelp(const QString &document)
{
    // Moves arrive in a stream while the pointer crosses one area, and without this check each of
    // them would load the same document again. The constructor sets the first document both here
    // and in the pane, so the two start out equal.
    if (document == currentHelpDocument)
        return;
    currentHelpDocument = document;
    HelpPane::show(form->webView, helpBase, document);
}
