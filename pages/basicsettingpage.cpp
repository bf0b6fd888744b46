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

const char kFirstHelpDocument[] = "setting.html";

// Strictly inside, as the pointer must be to count as over a control rather than its edge.
bool strictlyInside(const QWidget *child, const QPoint &position)
{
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
    for (QComboBox *box : {form->comboBoxTiltChannel, form->comboBoxModeChannel, form->comboBoxPanChannel}) {
        box->addItem(tr("UnMapping"));
        for (int channel = 1; channel <= kChannelCount; ++channel)
            box->addItem(tr("Channel") + QLatin1Char(' ') + QString::number(channel));
    }

    helpBase = HelpPane::helpBase(language);
    currentHelpDocument = QString::fromLatin1(kFirstHelpDocument);
    HelpPane::setUp(form->webView, helpBase, currentHelpDocument);

    for (QSlider *slider : {form->horizontalSliderTilt, form->horizontalSliderMode, form->horizontalSliderPan}) {
        slider->setEnabled(false);
        slider->setRange(-kRcInputLimit, kRcInputLimit);
        slider->setValue(0);
    }

    connect(form->comboBoxReceiverType, qOverload<int>(&QComboBox::currentIndexChanged), this, &BasicSettingPage::onReceiverTypeChanged);
    connect(form->comboBoxDefaultMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &BasicSettingPage::onDefaultModeChanged);
    connect(form->comboBoxPitchArMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &BasicSettingPage::onPitchArModeChanged);
    connect(form->spinBoxRollMaxRate, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onRollMaxRate);
    connect(form->spinBoxPitchMaxRate, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onPitchMaxRate);
    connect(form->spinBoxHeadingMaxRate, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onHeadingMaxRate);
    connect(form->spinBoxRollAngleZero, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onRollAngleZero);
    connect(form->spinBoxPitchAngleZero, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onPitchAngleZero);
    connect(form->spinBoxHeadingAngleZero, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onHeadingAngleZero);
    connect(form->spinBoxPitchAngleMin, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onPitchAngleMin);
    connect(form->spinBoxPitchAngleMax, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onPitchAngleMax);
    connect(form->spinBoxPanAngleMin, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onPanAngleMin);
    connect(form->spinBoxPanAngleMax, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onPanAngleMax);
    connect(form->checkBoxTiltRev, &QCheckBox::clicked, this, &BasicSettingPage::onRevTiltClicked);
    connect(form->checkBoxModeRev, &QCheckBox::clicked, this, &BasicSettingPage::onRevModeClicked);
    connect(form->checkBoxPanRev, &QCheckBox::clicked, this, &BasicSettingPage::onRevPanClicked);
    connect(form->comboBoxTiltChannel, qOverload<int>(&QComboBox::currentIndexChanged), this, &BasicSettingPage::onTiltChannelChanged);
    connect(form->comboBoxPanChannel, qOverload<int>(&QComboBox::currentIndexChanged), this, &BasicSettingPage::onPanChannelChanged);
    connect(form->comboBoxModeChannel, qOverload<int>(&QComboBox::currentIndexChanged), this, &BasicSettingPage::onModeChannelChanged);
    connect(form->spinBoxMotorTorqueRoll, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onMotorTorqueRoll);
    connect(form->spinBoxMotorTorqueTilt, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onMotorTorqueTilt);
    connect(form->spinBoxMotorTorquePan, qOverload<int>(&QSpinBox::valueChanged), this, &BasicSettingPage::onMotorTorquePan);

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
        widget->setMouseTracking(true);
    }
    for (QSpinBox *box : spinBoxes())
        box->installEventFilter(this);

    highlightStyle = QStringLiteral("QSpinBox {background-color: #fdff40;                            border:1px solid gray;}");
    normalStyle = QStringLiteral("QSpinBox {background-color: #ffffff;                            border:1px solid gray;}");

    productPicture.load(QStringLiteral("://images/K_4R.png"));
    form->label->setPixmap(productPicture);
    form->label->setFixedSize(productPicture.size());
}

BasicSettingPage::~BasicSettingPage()
{
    delete form;
}

QList<QSpinBox *> BasicSettingPage::spinBoxes() const
{
    return {form->spinBoxRollMaxRate, form->spinBoxPitchMaxRate, form->spinBoxHeadingMaxRate,
            form->spinBoxRollAngleZero, form->spinBoxPitchAngleZero, form->spinBoxHeadingAngleZero,
            form->spinBoxPitchAngleMin, form->spinBoxPitchAngleMax, form->spinBoxPanAngleMin,
            form->spinBoxPanAngleMax, form->spinBoxMotorTorqueRoll, form->spinBoxMotorTorqueTilt,
            form->spinBoxMotorTorquePan};
}

void BasicSettingPage::clearHighlights()
{
    for (QSpinBox *box : spinBoxes())
        box->setStyleSheet(normalStyle);
}

void BasicSettingPage::commitByte(int byteIndex, quint8 value)
{
    if (updating)
        return;
    // The upload carries the whole block, the pending spin box edits with it.
    clearHighlights();
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = value;
    link->request(kUploadParameters);
}

void BasicSettingPage::stageByte(QSpinBox *box, int byteIndex, int value)
{
    if (updating)
        return;
    box->setStyleSheet(highlightStyle);
    const std::lock_guard<std::mutex> lock(gimbalParamMutex);
    gimbalParam[byteIndex] = static_cast<quint8>(value & 0xff);
}

void BasicSettingPage::onReceiverTypeChanged(int index) { commitByte(kReceiverTypeByte, static_cast<quint8>(index)); }
void BasicSettingPage::onDefaultModeChanged(int index) { commitByte(kDefaultModeByte, static_cast<quint8>(index)); }
void BasicSettingPage::onPitchArModeChanged(int index) { commitByte(kPitchArModeByte, static_cast<quint8>(index)); }
void BasicSettingPage::onTiltChannelChanged(int index) { commitByte(kTiltChannelByte, static_cast<quint8>(index)); }
void BasicSettingPage::onPanChannelChanged(int index) { commitByte(kPanChannelByte, static_cast<quint8>(index)); }
void BasicSettingPage::onModeChannelChanged(int index) { commitByte(kModeChannelByte, static_cast<quint8>(index)); }

void BasicSettingPage::onRevTiltClicked(bool checked) { commitByte(kTiltDirectionByte, checked ? kReversedDirection : kNormalDirection); }
void BasicSettingPage::onRevModeClicked(bool checked) { commitByte(kModeDirectionByte, checked ? kReversedDirection : kNormalDirection); }
void BasicSettingPage::onRevPanClicked(bool checked) { commitByte(kPanDirectionByte, checked ? kReversedDirection : kNormalDirection); }

void BasicSettingPage::onRollMaxRate(int value) { stageByte(form->spinBoxRollMaxRate, kRollMaxRateByte, value); }
void BasicSettingPage::onPitchMaxRate(int value) { stageByte(form->spinBoxPitchMaxRate, kPitchMaxRateByte, value); }
void BasicSettingPage::onHeadingMaxRate(int value) { stageByte(form->spinBoxHeadingMaxRate, kHeadingMaxRateByte, value); }
void BasicSettingPage::onRollAngleZero(int value) { stageByte(form->spinBoxRollAngleZero, kRollAngleZeroByte, value); }
void BasicSettingPage::onPitchAngleZero(int value) { stageByte(form->spinBoxPitchAngleZero, kPitchAngleZeroByte, value); }
void BasicSettingPage::onHeadingAngleZero(int value) { stageByte(form->spinBoxHeadingAngleZero, kHeadingAngleZeroByte, value); }
void BasicSettingPage::onPitchAngleMin(int value) { stageByte(form->spinBoxPitchAngleMin, kPitchAngleMinByte, value); }
void BasicSettingPage::onPitchAngleMax(int value) { stageByte(form->spinBoxPitchAngleMax, kPitchAngleMaxByte, value); }
void BasicSettingPage::onPanAngleMin(int value) { stageByte(form->spinBoxPanAngleMin, kHeadingAngleMinByte, value); }
void BasicSettingPage::onPanAngleMax(int value) { stageByte(form->spinBoxPanAngleMax, kHeadingAngleMaxByte, value); }
void BasicSettingPage::onMotorTorqueRoll(int value) { stageByte(form->spinBoxMotorTorqueRoll, kMotorTorqueRollByte, value); }
void BasicSettingPage::onMotorTorqueTilt(int value) { stageByte(form->spinBoxMotorTorqueTilt, kMotorTorqueTiltByte, value); }
void BasicSettingPage::onMotorTorquePan(int value) { stageByte(form->spinBoxMotorTorquePan, kMotorTorquePanByte, value); }

void BasicSettingPage::updatePage()
{
    GimbalParam block;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        block = gimbalParam;
    }
    const auto asSigned = [&block](int byteIndex) { return static_cast<int>(static_cast<qint8>(block[byteIndex])); };

    updating = true;
    form->comboBoxReceiverType->setCurrentIndex(block[kReceiverTypeByte]);
    form->comboBoxDefaultMode->setCurrentIndex(block[kDefaultModeByte]);
    form->comboBoxPitchArMode->setCurrentIndex(block[kPitchArModeByte]);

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

    form->checkBoxTiltRev->setChecked(block[kTiltDirectionByte] == kReversedDirection);
    form->checkBoxModeRev->setChecked(block[kModeDirectionByte] == kReversedDirection);
    form->checkBoxPanRev->setChecked(block[kPanDirectionByte] == kReversedDirection);
    updating = false;
}

void BasicSettingPage::updateTelemetryInfo()
{
    const auto clamped = [](qint8 input) { return std::clamp<int>(input, -kRcInputLimit, kRcInputLimit); };
    updating = true;
    form->horizontalSliderTilt->setValue(clamped(gimbalTelemetry.rcTilt));
    form->horizontalSliderMode->setValue(clamped(gimbalTelemetry.rcMode));
    form->horizontalSliderPan->setValue(clamped(gimbalTelemetry.rcPan));
    updating = false;
}

bool BasicSettingPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QSpinBox *>(watched);
    if (box && spinBoxes().contains(box)) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        link->request(kUploadParameters);
        clearHighlights();
        return true;
    }

    auto *group = qobject_cast<QGroupBox *>(watched);
    if (!group || event->type() != QEvent::MouseMove)
        return false;
    return handleHover(group, static_cast<QMouseEvent *>(event)->position().toPoint());
}

bool BasicSettingPage::handleHover(QWidget *group, const QPoint &position)
{
    // Within a group the first area that holds the pointer names the document.
    struct Area {
        QList<const QWidget *> controls;  // empty: anywhere in the group
        const char *document;
    };
    QList<Area> areas;
    if (group == form->groupBoxReceiverType)
        areas = {{{form->comboBoxReceiverType}, "receiver_type.html"}, {{}, "setting.html"}};
    else if (group == form->groupBoxDefaultPanMode)
        areas = {{{form->comboBoxDefaultMode}, "default_mode.html"}, {{}, "setting.html"}};
    else if (group == form->groupBoxControlMode)
        areas = {{{form->labelPitchArMode, form->comboBoxPitchArMode}, "control_mode.html"}, {{}, "setting.html"}};
    else if (group == form->groupBoxRCSensitivity)
        areas = {{{}, "max_rotation_speed.html"}};
    else if (group == form->groupBoxInitialAngle)
        areas = {{{}, "init_angle.html"}};
    else if (group == form->groupBoxAngleLimit)
        areas = {{{}, "angle_limit.html"}};
    else if (group == form->groupBoxMotorTorque)
        areas = {{{}, "motor_torque.html"}};
    else if (group == form->groupBoxRCMapping)
        areas = {{{form->labelChannelTilt, form->horizontalSliderTilt}, "ch_tilt.html"},
                 {{form->labelChannelPan, form->horizontalSliderPan}, "ch_pan.html"},
                 {{form->labelChannelMode, form->horizontalSliderMode}, "ch_mode.html"},
                 {{}, "ch_mapping.html"}};
    else
        return false;

    for (const Area &area : areas) {
        const bool matches = area.controls.isEmpty()
            || std::any_of(area.controls.begin(), area.controls.end(),
                           [&position](const QWidget *control) { return strictlyInside(control, position); });
        if (matches) {
            showHelp(QString::fromLatin1(area.document));
            break;
        }
    }
    return true;
}

void BasicSettingPage::showHelp(const QString &document)
{
    if (document == currentHelpDocument)
        return;
    currentHelpDocument = document;
    HelpPane::show(form->webView, helpBase, document);
}
