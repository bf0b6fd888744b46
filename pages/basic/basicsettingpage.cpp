#include "basicsettingpage.h"

#include "backdropcache.h"
#include "commrt.h"
#include "gimbalstore.h"
#include "helppane.h"
#include "hoverhelp.h"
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
        // They follow the RC inputs 20 times a second; the group box behind them stays.
        BackdropCache::install(slider);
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
        byteOfControl.insert(control, param.byteIndex);
        if (auto *box = qobject_cast<QSpinBox *>(control))
            box->setRange(param.minimum, param.maximum);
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
    const std::pair<QSpinBox *, IndexSlot> valueSlots[] = {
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
    delete form;
}

void BasicSettingPage::clearHighlights()
{
    // A pair that cannot hold stays out of range: its values were not in what was sent.
    pendingBoxes.clear();
    for (QSpinBox *box : std::as_const(spinBoxes))
        showLook(box);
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
    return pair.minimum->value() <= pair.maximum->value();
}

QString BasicSettingPage::whyHeldBack(const LimitPair &pair) const
{
    return tr("The lowest %1 angle (%2) is above the highest (%3): the %1 limits are not sent "
              "until the lowest is at most the highest.")
        .arg(tr(pair.axis))
        .arg(pair.minimum->value())
        .arg(pair.maximum->value());
}

void BasicSettingPage::holdBack(const LimitPair &pair)
{
    // Nothing of the pair goes to the gimbal now, so nothing of it is pending.
    const QString why = whyHeldBack(pair);
    for (QSpinBox *box : {pair.minimum, pair.maximum}) {
        pendingBoxes.remove(box);
        outOfRangeBoxes.insert(box);
        showLook(box);
        box->setToolTip(why);
    }
}

void BasicSettingPage::releasePair(const LimitPair &pair, bool pending)
{
    for (QSpinBox *box : {pair.minimum, pair.maximum}) {
        if (!outOfRangeBoxes.remove(box))
            continue;
        if (pending)
            pendingBoxes.insert(box);
        showLook(box);
        box->setToolTip(QString());
    }
}

QString BasicSettingPage::limitsProblem() const
{
    for (const LimitPair &pair : limitPairs) {
        if (outOfRangeBoxes.contains(pair.minimum))
            return whyHeldBack(pair);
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
    const int byteIndex = byteOfControl.value(control);
    // The upload carries the whole block, the pending spin box edits with it.
    clearHighlights();
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = value;
    link->request(WriteParams1);
}

void BasicSettingPage::stageByte(QSpinBox *box, int value)
{
    if (updating)
        return;
    if (const LimitPair *pair = pairOf(box)) {
        // Limits that cannot hold stay out of the store, so that no upload carries them.
        if (!holds(*pair)) {
            holdBack(*pair);
            return;
        }
        // A partner held back with an earlier edit goes into the store with this one: pending too.
        releasePair(*pair, true);
        pendingBoxes.insert(box);
        showLook(box);
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        gimbalParam[byteOfControl.value(pair->minimum)] = static_cast<quint8>(pair->minimum->value() & 0xff);
        gimbalParam[byteOfControl.value(pair->maximum)] = static_cast<quint8>(pair->maximum->value() & 0xff);
        return;
    }
    const int byteIndex = byteOfControl.value(box);
    pendingBoxes.insert(box);
    showLook(box);
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = static_cast<quint8>(value & 0xff);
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

void BasicSettingPage::onRollMaxRate(int value)
{
    stageByte(form->spinBoxRollMaxRate, value);
}

void BasicSettingPage::onPitchMaxRate(int value)
{
    stageByte(form->spinBoxPitchMaxRate, value);
}

void BasicSettingPage::onHeadingMaxRate(int value)
{
    stageByte(form->spinBoxHeadingMaxRate, value);
}

void BasicSettingPage::onRollAngleZero(int value)
{
    stageByte(form->spinBoxRollAngleZero, value);
}

void BasicSettingPage::onPitchAngleZero(int value)
{
    stageByte(form->spinBoxPitchAngleZero, value);
}

void BasicSettingPage::onHeadingAngleZero(int value)
{
    stageByte(form->spinBoxHeadingAngleZero, value);
}

void BasicSettingPage::onPitchAngleMin(int value)
{
    stageByte(form->spinBoxPitchAngleMin, value);
}

void BasicSettingPage::onPitchAngleMax(int value)
{
    stageByte(form->spinBoxPitchAngleMax, value);
}

void BasicSettingPage::onPanAngleMin(int value)
{
    stageByte(form->spinBoxPanAngleMin, value);
}

void BasicSettingPage::onPanAngleMax(int value)
{
    stageByte(form->spinBoxPanAngleMax, value);
}

void BasicSettingPage::onMotorTorqueRoll(int value)
{
    stageByte(form->spinBoxMotorTorqueRoll, value);
}

void BasicSettingPage::onMotorTorqueTilt(int value)
{
    stageByte(form->spinBoxMotorTorqueTilt, value);
}

void BasicSettingPage::onMotorTorquePan(int value)
{
    stageByte(form->spinBoxMotorTorquePan, value);
}

void BasicSettingPage::updatePage()
{
    GimbalParam block;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        block = gimbalParam;
    }
    updating = true;
    for (const Binding &binding : std::as_const(bindings))
        showByte(binding, block[binding.param->byteIndex]);
    qDebug().noquote() << QStringLiteral("basic updatePage:%1").arg(block.index[1]);
    updating = false;

    // The boxes show the store now; a pair the user had left out of range is the store's again.
    for (const LimitPair &pair : limitPairs) {
        if (holds(pair))
            releasePair(pair, false);
        else
            holdBack(pair);
    }
}

void BasicSettingPage::showByte(const Binding &binding, quint8 byte)
{
    if (auto *box = qobject_cast<QSpinBox *>(binding.control))
        box->setValue(binding.param->isSigned ? int(qint8(byte)) : int(byte));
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
    // edits, unless limits that cannot hold are among them; then nothing is sent until they are
    // mended.
    if (!qobject_cast<QSpinBox *>(watched) || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (limitsProblem().isEmpty()) {
        link->request(WriteParams1);
        clearHighlights();
    }
    return true;
}
