#include "basicsettingpage.h"

#include "commrt.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "hoverhelp.h"
#include "parameterchanges.h"
#include "parameterspinbox.h"
#include "parametertable.h"
#include "ui_basicsettingpage.h"

#include <QDebug>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int kRcInputLimit = 100;

// The byte of a direction check box: the direction's two's complement.
quint8 directionByte(bool reversed)
{
    return static_cast<quint8>(reversed ? kReversedDirection : kNormalDirection);
}

const char kFirstHelpDocument[] = "setting.html";
// The looks of a spin box: edited and not yet uploaded, as the gimbal has it, and one of a pair
// of limits that cannot hold (a minimum above its maximum).
const char kPendingStyle[] = "QSpinBox {background-color: #fdff40;                            border:1px solid gray;}";
const char kNormalStyle[] = "QSpinBox {background-color: #ffffff;                            border:1px solid gray;}";
const char kOutOfRangeStyle[] = "QSpinBox {background-color: #ffc0c0; border:1px solid #d00000;}";
const char kTiltAxis[] = QT_TRANSLATE_NOOP("BasicSettingPage", "tilt");
const char kPanAxis[] = QT_TRANSLATE_NOOP("BasicSettingPage", "pan");

} // namespace

BasicSettingPage::BasicSettingPage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , form(new Ui::BasicSettingPage)
    , link(link)
{
    form->setupUi(this);
    buildChannelLists();

    hoverHelp = new HoverHelp(form->webView, HelpPane::helpBase(language),
                              QString::fromLatin1(kFirstHelpDocument), this);

    const auto sliders = {form->horizontalSliderTilt, form->horizontalSliderMode, form->horizontalSliderPan};
    for (QSlider *slider : sliders) {
        slider->setEnabled(false);
        slider->setRange(-kRcInputLimit, kRcInputLimit);
        slider->setValue(0);
    }

    bindControls();
    connectControls();
    buildHelpAreas();

    limitPairs = {{form->spinBoxPitchAngleMin, form->spinBoxPitchAngleMax, kTiltAxis},
                  {form->spinBoxPanAngleMin, form->spinBoxPanAngleMax, kPanAxis}};

    // The wheel changes only the control the user has chosen: one it passes over on the way
    // keeps its value, and turning the wheel does not choose it.
    for (QWidget *control : valueControls()) {
        control->setFocusPolicy(Qt::StrongFocus);
        control->installEventFilter(this);
    }

    setEditable(link->parametersRead());
    connect(link, &Commrt::parametersReadChanged, this, &BasicSettingPage::onParametersReadChanged,
            Qt::QueuedConnection);

    productPicture.load(QStringLiteral("://images/K_4R.png"));
    form->label->setPixmap(productPicture);
    form->label->setFixedSize(productPicture.size());
}

void BasicSettingPage::buildChannelLists()
{
    // Built here, so that only "Channel" is translated.
    const auto channelBoxes = {form->comboBoxTiltChannel, form->comboBoxModeChannel,
                               form->comboBoxPanChannel};
    for (QComboBox *box : channelBoxes) {
        box->addItem(tr("UnMapping"));
        for (int channel = 1; channel <= kHighestChannel; ++channel)
            box->addItem(tr("Channel") + QLatin1Char(' ') + QString::number(channel));
    }
}

void BasicSettingPage::bindControls()
{
    for (const ParameterRow &param : parameterTable()) {
        if (!param.control)
            continue;
        auto *control = findChild<QWidget *>(QLatin1String(param.control));
        Q_ASSERT_X(control, "BasicSettingPage", param.control);
        bindings.append({&param, control});
        rowOfControl.insert(control, &param);
        if (auto *box = qobject_cast<ParameterSpinBox *>(control))
            box->setParameterRange(param.minimum, param.maximum);
    }
}

void BasicSettingPage::connectControls()
{
    using Page = BasicSettingPage;
    using IndexSlot = void (Page::*)(int);
    using ClickSlot = void (Page::*)(bool);
    const std::pair<QComboBox *, IndexSlot> indexSlots[] = {
        {form->comboBoxReceiverType, &Page::onReceiverTypeChanged},
        {form->comboBoxDefaultMode, &Page::onDefaultModeChanged},
        {form->comboBoxPitchArMode, &Page::onPitchArModeChanged},
        {form->comboBoxTiltChannel, &Page::onTiltChannelChanged},
        {form->comboBoxPanChannel, &Page::onPanChannelChanged},
        {form->comboBoxModeChannel, &Page::onModeChannelChanged},
    };
    const std::pair<ParameterSpinBox *, IndexSlot> valueSlots[] = {
        {form->spinBoxRollMaxRate, &Page::onRollMaxRate},
        {form->spinBoxPitchMaxRate, &Page::onPitchMaxRate},
        {form->spinBoxHeadingMaxRate, &Page::onHeadingMaxRate},
        {form->spinBoxRollAngleZero, &Page::onRollAngleZero},
        {form->spinBoxPitchAngleZero, &Page::onPitchAngleZero},
        {form->spinBoxHeadingAngleZero, &Page::onHeadingAngleZero},
        {form->spinBoxPitchAngleMin, &Page::onPitchAngleMin},
        {form->spinBoxPitchAngleMax, &Page::onPitchAngleMax},
        {form->spinBoxPanAngleMin, &Page::onPanAngleMin},
        {form->spinBoxPanAngleMax, &Page::onPanAngleMax},
        {form->spinBoxMotorTorqueRoll, &Page::onMotorTorqueRoll},
        {form->spinBoxMotorTorqueTilt, &Page::onMotorTorqueTilt},
        {form->spinBoxMotorTorquePan, &Page::onMotorTorquePan},
    };
    const std::pair<QCheckBox *, ClickSlot> clickSlots[] = {
        {form->checkBoxTiltRev, &Page::onRevTiltClicked},
        {form->checkBoxModeRev, &Page::onRevModeClicked},
        {form->checkBoxPanRev, &Page::onRevPanClicked},
    };
    for (const auto &[box, slot] : indexSlots)
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, slot);
    for (const auto &[box, slot] : valueSlots) {
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, slot);
        // A text that is no number yet changes no value, and is told all the same; leaving the
        // box puts its last number back.
        ParameterSpinBox *edited = box;
        connect(box, &ParameterSpinBox::entryEdited, this, [this, edited] { stageByte(edited); });
        connect(box, &QAbstractSpinBox::editingFinished, this, [this, edited] {
            if (!updating)
                settleWithPartner(edited, false);
        });
        // Return or Enter in a spin box uploads the pending edits.
        box->installEventFilter(this);
        spinBoxes.append(box);
    }
    for (const auto &[box, slot] : clickSlots)
        connect(box, &QCheckBox::clicked, this, slot);
}

QString BasicSettingPage::helpDocumentOf(const QWidget *control)
{
    const ParameterRow *param = parameterForControl(control->objectName().toLatin1().constData());
    Q_ASSERT(param && param->helpDocument);
    return QString::fromLatin1(param->helpDocument);
}

void BasicSettingPage::buildHelpAreas()
{
    hoverHelp->track({
        form->groupBoxReceiverType, form->groupBoxDefaultPanMode, form->groupBoxControlMode,
        form->groupBoxRCSensitivity, form->groupBoxInitialAngle, form->groupBoxAngleLimit,
        form->groupBoxRCMapping, form->groupBoxMotorTorque,
        form->comboBoxReceiverType, form->comboBoxDefaultMode, form->comboBoxPitchArMode,
        form->labelPitchArMode, form->labelRcSensitivityRoll, form->labelRcSensitivityPitch,
        form->labelRcSensitivityHeading, form->labelInitAngleRoll, form->labelInitAnglePitch,
        form->labelInitAngleHeading, form->labelAngleLimitPitch, form->labelChannelTilt,
        form->labelChannelPan, form->labelChannelMode,
        form->horizontalSliderTilt, form->horizontalSliderPan, form->horizontalSliderMode,
    });
    // Each setting's document is the one its row of the parameter table names.
    const QString overview = QString::fromLatin1(kFirstHelpDocument);
    const auto add = [this](QWidget *group, QList<const QWidget *> controls, const QString &document) {
        hoverHelp->addArea(group, std::move(controls), document);
    };
    add(form->groupBoxReceiverType, {form->comboBoxReceiverType}, helpDocumentOf(form->comboBoxReceiverType));
    add(form->groupBoxReceiverType, {}, overview);
    add(form->groupBoxDefaultPanMode, {form->comboBoxDefaultMode}, helpDocumentOf(form->comboBoxDefaultMode));
    add(form->groupBoxDefaultPanMode, {}, overview);
    add(form->groupBoxControlMode, {form->labelPitchArMode, form->comboBoxPitchArMode},
        helpDocumentOf(form->comboBoxPitchArMode));
    add(form->groupBoxControlMode, {}, overview);
    add(form->groupBoxRCSensitivity, {}, helpDocumentOf(form->spinBoxRollMaxRate));
    add(form->groupBoxInitialAngle, {}, helpDocumentOf(form->spinBoxRollAngleZero));
    add(form->groupBoxAngleLimit, {}, helpDocumentOf(form->spinBoxPitchAngleMax));
    add(form->groupBoxMotorTorque, {}, helpDocumentOf(form->spinBoxMotorTorqueRoll));
    add(form->groupBoxRCMapping, {form->labelChannelTilt, form->horizontalSliderTilt},
        helpDocumentOf(form->comboBoxTiltChannel));
    add(form->groupBoxRCMapping, {form->labelChannelPan, form->horizontalSliderPan},
        helpDocumentOf(form->comboBoxPanChannel));
    add(form->groupBoxRCMapping, {form->labelChannelMode, form->horizontalSliderMode},
        helpDocumentOf(form->comboBoxModeChannel));
    add(form->groupBoxRCMapping, {}, QStringLiteral("ch_mapping.html"));
}

BasicSettingPage::~BasicSettingPage()
{
    // The box with the focus finishes its editing as the widget goes, after the page's sets.
    for (ParameterSpinBox *box : std::as_const(spinBoxes))
        disconnect(box, nullptr, this, nullptr);
    delete form;
}

void BasicSettingPage::clearHighlights()
{
    // A box kept out stays so: the gimbal's value went in its place, and is still the gimbal's.
    pendingBoxes.clear();
    for (ParameterSpinBox *box : std::as_const(spinBoxes)) {
        if (!outOfRangeBoxes.contains(box))
            gimbalBytes.remove(box);
        showLook(box);
    }
    lastNotice.clear();
}

void BasicSettingPage::showLook(QSpinBox *box)
{
    const char *style = outOfRangeBoxes.contains(box) ? kOutOfRangeStyle
                        : pendingBoxes.contains(box)  ? kPendingStyle
                                                      : kNormalStyle;
    box->setStyleSheet(QString::fromLatin1(style));
}

QList<QWidget *> BasicSettingPage::valueControls() const
{
    QList<QWidget *> controls;
    for (QSpinBox *box : spinBoxes)
        controls.append(box);
    controls << form->comboBoxReceiverType << form->comboBoxDefaultMode << form->comboBoxPitchArMode
             << form->comboBoxTiltChannel << form->comboBoxModeChannel << form->comboBoxPanChannel;
    return controls;
}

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

const ParameterRow &BasicSettingPage::rowOf(const QWidget *control) const
{
    const ParameterRow *param = rowOfControl.value(control);
    Q_ASSERT(param);
    return *param;
}

const BasicSettingPage::LimitPair *BasicSettingPage::pairOf(const QSpinBox *box) const
{
    for (const LimitPair &pair : limitPairs) {
        if (pair.minimum == box || pair.maximum == box)
            return &pair;
    }
    return nullptr;
}

int BasicSettingPage::valueSent(const ParameterSpinBox *box) const
{
    if (box->holdsParameterValue())
        return box->value();
    const ParameterRow &param = rowOf(box);
    quint8 byte = gimbalBytes.value(box);
    if (!gimbalBytes.contains(box)) {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        byte = gimbalParam[param.byteIndex];
    }
    return param.isSigned ? int(qint8(byte)) : int(byte);
}

bool BasicSettingPage::holds(const LimitPair &pair) const
{
    return valueSent(pair.minimum) <= valueSent(pair.maximum);
}

QString BasicSettingPage::whyHeldBack(const LimitPair &pair) const
{
    return tr("The lowest %1 angle (%2) is above the highest (%3): the %1 limits are not sent "
              "until the lowest is at most the highest.")
        .arg(tr(pair.axis))
        .arg(valueSent(pair.minimum))
        .arg(valueSent(pair.maximum));
}

QString BasicSettingPage::rangeText(const ParameterSpinBox *box) const
{
    const int row = int(&rowOf(box) - parameterTable().data());
    //: A number box's value is outside what the gimbal takes: its name, then its lowest and highest value.
    return tr("%1 is %2 to %3")
        .arg(ParameterChanges::name(row))
        .arg(box->parameterMinimum())
        .arg(box->parameterMaximum());
}

QString BasicSettingPage::problemOf(const ParameterSpinBox *box) const
{
    if (!box->holdsParameterValue())
        return rangeText(box);
    // A partner kept out counts with the gimbal's value, which the store keeps for it.
    if (const LimitPair *pair = pairOf(box); pair && !holds(*pair))
        return whyHeldBack(*pair);
    return QString();
}

void BasicSettingPage::rememberGimbalByte(const ParameterSpinBox *box)
{
    if (gimbalBytes.contains(box))
        return;
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalBytes.insert(box, gimbalParam[rowOf(box).byteIndex]);
}

void BasicSettingPage::keepOut(ParameterSpinBox *box, const QString &problem)
{
    // Nothing of it goes to the gimbal now, so nothing of it is pending; an upload that others
    // ask for carries the gimbal's own value for it.
    rememberGimbalByte(box);
    pendingBoxes.remove(box);
    outOfRangeBoxes.insert(box);
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam[rowOf(box).byteIndex] = gimbalBytes.value(box);
    }
    box->setToolTip(problem);
    showLook(box);
}

void BasicSettingPage::takeIn(ParameterSpinBox *box)
{
    rememberGimbalByte(box);
    outOfRangeBoxes.remove(box);
    pendingBoxes.insert(box);
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam[rowOf(box).byteIndex] = static_cast<quint8>(box->value() & 0xff);
    }
    box->setToolTip(QString());
    showLook(box);
}

void BasicSettingPage::settle(ParameterSpinBox *box, bool edited)
{
    const QString problem = problemOf(box);
    if (!problem.isEmpty())
        keepOut(box, problem);
    else if (edited || outOfRangeBoxes.contains(box))
        takeIn(box);
}

void BasicSettingPage::announce(const ParameterSpinBox *box)
{
    // What the user is typing comes first; then whatever else keeps Return from sending.
    QString notice = problemOf(box);
    if (notice.isEmpty())
        notice = limitsProblem();
    if (notice == lastNotice)
        return;
    lastNotice = notice;
    emit noticeStatusChanged(notice);
}

QString BasicSettingPage::limitsProblem() const
{
    for (const ParameterSpinBox *box : spinBoxes) {
        if (outOfRangeBoxes.contains(box) || !box->holdsNumber())
            return problemOf(box);
    }
    return QString();
}

bool BasicSettingPage::takePendingEdits()
{
    const bool pending = !pendingBoxes.isEmpty();
    clearHighlights();
    return pending;
}

void BasicSettingPage::commitByte(const QWidget *control, quint8 value)
{
    if (updating)
        return;
    const int byteIndex = rowOf(control).byteIndex;
    // The upload carries the whole block, the pending spin box edits with it.
    clearHighlights();
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = value;
    link->request(WriteParams1);
}

void BasicSettingPage::stageByte(ParameterSpinBox *box)
{
    // An empty box or a lone sign is a number on its way: the look and the status bar wait for
    // it, and Return tells about it.
    if (updating || !box->holdsNumber())
        return;
    settleWithPartner(box, true);
    announce(box);
}

void BasicSettingPage::settleWithPartner(ParameterSpinBox *box, bool edited)
{
    settle(box, edited);
    // A pair of limits holds or not by both values.
    if (const LimitPair *pair = pairOf(box))
        settle(pair->minimum == box ? pair->maximum : pair->minimum, false);
}

void BasicSettingPage::onReceiverTypeChanged(int index)
{
    commitByte(form->comboBoxReceiverType, static_cast<quint8>(index));
}

void BasicSettingPage::onDefaultModeChanged(int index)
{
    commitByte(form->comboBoxDefaultMode, static_cast<quint8>(index));
}

void BasicSettingPage::onPitchArModeChanged(int index)
{
    commitByte(form->comboBoxPitchArMode, static_cast<quint8>(index));
}

void BasicSettingPage::onTiltChannelChanged(int index)
{
    commitByte(form->comboBoxTiltChannel, static_cast<quint8>(index));
}

void BasicSettingPage::onPanChannelChanged(int index)
{
    commitByte(form->comboBoxPanChannel, static_cast<quint8>(index));
}

void BasicSettingPage::onModeChannelChanged(int index)
{
    commitByte(form->comboBoxModeChannel, static_cast<quint8>(index));
}

void BasicSettingPage::onRevTiltClicked(bool checked)
{
    commitByte(form->checkBoxTiltRev, directionByte(checked));
}

void BasicSettingPage::onRevModeClicked(bool checked)
{
    commitByte(form->checkBoxModeRev, directionByte(checked));
}

void BasicSettingPage::onRevPanClicked(bool checked)
{
    commitByte(form->checkBoxPanRev, directionByte(checked));
}

void BasicSettingPage::onRollMaxRate(int)
{
    stageByte(form->spinBoxRollMaxRate);
}

void BasicSettingPage::onPitchMaxRate(int)
{
    stageByte(form->spinBoxPitchMaxRate);
}

void BasicSettingPage::onHeadingMaxRate(int)
{
    stageByte(form->spinBoxHeadingMaxRate);
}

void BasicSettingPage::onRollAngleZero(int)
{
    stageByte(form->spinBoxRollAngleZero);
}

void BasicSettingPage::onPitchAngleZero(int)
{
    stageByte(form->spinBoxPitchAngleZero);
}

void BasicSettingPage::onHeadingAngleZero(int)
{
    stageByte(form->spinBoxHeadingAngleZero);
}

void BasicSettingPage::onPitchAngleMin(int)
{
    stageByte(form->spinBoxPitchAngleMin);
}

void BasicSettingPage::onPitchAngleMax(int)
{
    stageByte(form->spinBoxPitchAngleMax);
}

void BasicSettingPage::onPanAngleMin(int)
{
    stageByte(form->spinBoxPanAngleMin);
}

void BasicSettingPage::onPanAngleMax(int)
{
    stageByte(form->spinBoxPanAngleMax);
}

void BasicSettingPage::onMotorTorqueRoll(int)
{
    stageByte(form->spinBoxMotorTorqueRoll);
}

void BasicSettingPage::onMotorTorqueTilt(int)
{
    stageByte(form->spinBoxMotorTorqueTilt);
}

void BasicSettingPage::onMotorTorquePan(int)
{
    stageByte(form->spinBoxMotorTorquePan);
}

void BasicSettingPage::updatePage()
{
    GimbalParam block;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        block = gimbalParam;
    }
    QList<ParameterSpinBox *> shownAnew;
    updating = true;
    for (const Binding &binding : std::as_const(bindings)) {
        const quint8 byte = block[binding.param->byteIndex];
        auto *box = qobject_cast<ParameterSpinBox *>(binding.control);
        if (box) {
            // What the user typed and the page kept out stays, while the store holds the
            // gimbal's value in its place.
            if (outOfRangeBoxes.contains(box) && gimbalBytes.value(box) == byte)
                continue;
            // A pending edit the store no longer holds was overwritten: the new value is the
            // gimbal's from now on.
            if (pendingBoxes.contains(box) && byte != static_cast<quint8>(box->value() & 0xff))
                gimbalBytes.insert(box, byte);
            shownAnew.append(box);
        }
        showByte(binding, byte);
    }
    qDebug().noquote() << QStringLiteral("basic updatePage:%1").arg(block.index[1]);
    updating = false;

    // A box shown anew holds the store's value, which is in its range.
    for (ParameterSpinBox *box : std::as_const(shownAnew)) {
        if (!pendingBoxes.contains(box))
            gimbalBytes.remove(box);
        if (outOfRangeBoxes.remove(box)) {
            box->setToolTip(QString());
            showLook(box);
        }
    }
    // Limits from the gimbal or a file may not hold, and a box kept out may hold again beside
    // a new partner.
    for (ParameterSpinBox *box : std::as_const(spinBoxes))
        settle(box, false);
}

void BasicSettingPage::showByte(const Binding &binding, quint8 byte)
{
    // A byte outside the range shows at the nearer limit, and the store keeps it.
    if (auto *box = qobject_cast<QSpinBox *>(binding.control))
        box->setValue(std::clamp(binding.param->isSigned ? int(qint8(byte)) : int(byte), binding.param->minimum,
                                 binding.param->maximum));
    else if (auto *list = qobject_cast<QComboBox *>(binding.control))
        list->setCurrentIndex(byte);
    else if (auto *reverse = qobject_cast<QCheckBox *>(binding.control))
        reverse->setChecked(byte == directionByte(true));
}

void BasicSettingPage::updateTelemetryInfo()
{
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
    const bool valueControl = qobject_cast<QAbstractSpinBox *>(watched) || qobject_cast<QComboBox *>(watched);
    if (event->type() == QEvent::Wheel && valueControl) {
        // The page does not scroll, so a wheel turned over a control the user has not chosen
        // goes nowhere.
        return !static_cast<QWidget *>(watched)->hasFocus();
    }
    // Otherwise the page filters only its own spin boxes: Return or Enter uploads the pending
    // edits, unless a value the gimbal does not take or limits that cannot hold are among them;
    // then nothing is sent until they are mended, and the status bar says why.
    if (!qobject_cast<QSpinBox *>(watched) || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    for (ParameterSpinBox *box : std::as_const(spinBoxes)) {
        if (!box->holdsNumber())
            settleWithPartner(box, false);
    }
    const QString problem = limitsProblem();
    if (!problem.isEmpty()) {
        lastNotice = problem;
        emit noticeStatusChanged(problem);
        return true;
    }
    link->request(WriteParams1);
    clearHighlights();
    return true;
}
