/*
 * Turns link codes and gimbal state numbers into the two texts of the status bar, the message at
 * the left and the state at the right. Two tables hold the English source texts, which pass
 * through tr() only when shown. A code that ends the connection also empties the state, since the
 * last one reported no longer holds; free text changes the message alone.
 */
#include "statuswidget.h"

#include "linkstatus.h"
#include "shelllook.h"
#include "statuslabel.h"

#include <QHBoxLayout>
#include <QLabel>

#include <iterator>

namespace {

// One row of the code table. The text is the untranslated source, so it serves both as the key for
// tr() and as the result of statusCodeText().
struct CodeText {
    quint16 code;
    const char *text;
    bool namesPort = false;  // %1 is the port; shown only with it
};

// What each link status code shows; codes not listed change nothing.
constexpr CodeText kStatusTexts[] = {
    {1, QT_TRANSLATE_NOOP("statusWidget", "Gimbal Run CMD Uploaded")},
    {2, QT_TRANSLATE_NOOP("statusWidget", "Gimbal Stop CMD Uploaded")},
    {3, QT_TRANSLATE_NOOP("statusWidget", "Parameters Saved OK")},
    {4, QT_TRANSLATE_NOOP("statusWidget", "Angles Calibrated OK")},
    {5, QT_TRANSLATE_NOOP("statusWidget", "Sensors Calibrated OK")},
    {129, QT_TRANSLATE_NOOP("statusWidget", "Gimbal Run CMD Error")},
    {130, QT_TRANSLATE_NOOP("statusWidget", "Gimbal Stop CMD Error")},
    {131, QT_TRANSLATE_NOOP("statusWidget", "Save Flash CMD Error")},
    {132, QT_TRANSLATE_NOOP("statusWidget", "Angles Calibrated Error")},
    {133, QT_TRANSLATE_NOOP("statusWidget", "Sensor Calib CMD Error")},
    {LinkParametersUploading, QT_TRANSLATE_NOOP("statusWidget", "<h6><font color=#ff0000>Parameters Uploading...</font></h6>")},
    {LinkParametersUploaded, QT_TRANSLATE_NOOP("statusWidget", "Parameters Uploaded")},
    {LinkConnected, QT_TRANSLATE_NOOP("statusWidget", "Connected")},
    {LinkUnconnected, QT_TRANSLATE_NOOP("statusWidget", "Unconnected")},
    {LinkDisconnected, QT_TRANSLATE_NOOP("statusWidget", "Disconnected")},
    {LinkBootLoaderWaiting, QT_TRANSLATE_NOOP("statusWidget", "The gimbal is waiting in its boot loader: its firmware is missing or incomplete. Open Info and flash it.")},
    {LinkNoAnswer, QT_TRANSLATE_NOOP("statusWidget", "No gimbal answers on %1. Check that the gimbal is switched on, that its cable is plugged in and that %1 is its port. Still waiting for it…"), true},
    {LinkWaitingForGimbal, QT_TRANSLATE_NOOP("statusWidget", "Waiting for the gimbal on %1…"), true},
};

// The row for a code, or null when the table has none; callers take null as "leave the display as
// it is".
const CodeText *entryOf(quint16 code)
{
    for (const CodeText &entry : kStatusTexts) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

// Indexed by the state number itself, so the order matters: 0 is Stop, 2 is Run.
constexpr const char *kStateTexts[] = {
    QT_TRANSLATE_NOOP("statusWidget", "Gimbal State : Stop"),
    QT_TRANSLATE_NOOP("statusWidget", "Gimbal State : Pause"),
    QT_TRANSLATE_NOOP("statusWidget", "Gimbal State : Run"),
    QT_TRANSLATE_NOOP("statusWidget", "Gimbal State : UnusualStop"),
};

// Codes after which no gimbal state is known.
bool clearsState(quint16 code)
{
    return code == LinkUnconnected || code == LinkDisconnected;
}

} // namespace

statusWidget::statusWidget(QWidget *parent)
    : QWidget(parent)
{
    setFont(ShellLook::arial(QFont::Bold));

    statusLabel = new StatusLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    stateLabel = new QLabel(QString(), this);
    stateLabel->setObjectName(QStringLiteral("stateLabel"));
    statusLabel->setContentsMargins(5, 0, 0, 0);
    stateLabel->setContentsMargins(0, 0, 20, 0);

    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statusLabel);
    // The stretch takes the spare width and keeps the state at the right edge, even while the
    // message is short or empty.
    layout->addStretch();
    layout->addWidget(stateLabel);
    setLayout(layout);

    setFixedHeight(kHeightPx);
}

const char *statusWidget::statusCodeText(quint16 code)
{
    const CodeText *entry = entryOf(code);
    return entry ? entry->text : nullptr;
}

const char *statusWidget::gimbalStateText(quint8 state)
{
    // The bound comes from the table: with four texts, state 3 is the last that has one and 4
    // gives null.
    if (state < std::size(kStateTexts))
        return kStateTexts[state];
    return nullptr;
}

void statusWidget::statusTextChanged(quint16 text)
{
    const CodeText *entry = entryOf(text);
    // Without a port name the text would show a bare %1, so such a code is passed over here and
    // left to the overload below.
    if (!entry || entry->namesPort)
        return;
    statusLabel->showMessage(tr(entry->text));
    if (clearsState(text))
        stateLabel->clear();
}

void statusWidget::statusTextChanged(quint16 code, const QString &portName)
{
    const CodeText *entry = entryOf(code);
    if (!entry)
        return;
    // Translated before the port is filled in, because the translation is looked up by the text
    // that still holds %1. arg() replaces every %1, so a text that names the port twice gets it in
    // both places.
    const QString text = tr(entry->text);
    statusLabel->showMessage(entry->namesPort ? text.arg(portName) : text);
    if (clearsState(code))
        stateLabel->clear();
}

void statusWidget::statusTextChanged(QString str)
{
    statusLabel->showMessage(str);
}

void statusWidget::onDisplayCloseCOMPort()
{
    statusLabel->showMessage(tr("Unconnected"));
    stateLabel->clear();
}

void statusWidget::rightStateTextChanged(quint8 state)
{
    // A state outside the table leaves the previous text standing.
    if (const char *source = gimbalStateText(state))
        stateLabel->setText(tr(source));
}
