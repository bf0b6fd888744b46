#include "accesskeys.h"

#include <QEvent>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>

namespace {

struct AccessKey {
    const char *button;   // the button's object name
    Qt::Key key;          // pressed with Alt
};

constexpr AccessKey kAccessKeys[] = {
    {"connectButton", Qt::Key_C},
    {"runButton", Qt::Key_R},
    {"stopButton", Qt::Key_S},
    {"writeFlashButton", Qt::Key_W},
    {"pushButtonOpenFile", Qt::Key_O},
    {"pushButtonStartUpgrade", Qt::Key_U},
    {"pushButtonImportParameters", Qt::Key_I},
    {"pushButtonExportParameters", Qt::Key_E},
    {"pushButtonRestoreBackup", Qt::Key_B},
    {"pushButtonLivePlots", Qt::Key_L},
};

// Reaches the button's own style option, which the toolkit keeps for its subclasses.
struct OptionOfButton : QPushButton {
    using QPushButton::initStyleOption;
};

// The button's text with its key's letter marked, as the style underlines it; a text without
// that letter (the Chinese ones) is shown as it is.
QString markedText(const QString &text, QChar letter)
{
    QString marked = text;
    marked.replace(QLatin1Char('&'), QLatin1String("&&"));
    qsizetype at = -1;
    // The letter that starts a word, else its first appearance.
    for (qsizetype i = 0; i < marked.size() && at < 0; ++i) {
        if (marked.at(i).toUpper() == letter && (i == 0 || marked.at(i - 1).isSpace()))
            at = i;
    }
    if (at < 0)
        at = marked.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at >= 0)
        marked.insert(at, QLatin1Char('&'));
    return marked;
}

// Paints a push button as the toolkit does, its key's letter underlined: the text the button
// holds, and every size taken from it, stay as they are.
class UnderlinedKey : public QObject
{
public:
    UnderlinedKey(QPushButton *button, QChar letter)
        : QObject(button)
        , letter(letter)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || event->type() != QEvent::Paint)
            return QObject::eventFilter(watched, event);
        QStyleOptionButton option;
        void (QPushButton::*init)(QStyleOptionButton *) const = &OptionOfButton::initStyleOption;
        (button->*init)(&option);
        option.text = markedText(button->text(), letter);
        QStylePainter painter(button);
        painter.drawControl(QStyle::CE_PushButton, option);
        return true;
    }

private:
    QChar letter;
};

} // namespace

namespace AccessKeys {

QKeySequence of(const QString &buttonName)
{
    for (const AccessKey &entry : kAccessKeys) {
        if (buttonName == QLatin1String(entry.button))
            return QKeySequence(Qt::ALT | entry.key);
    }
    return {};
}

void give(QWidget *root)
{
    for (const AccessKey &entry : kAccessKeys) {
        auto *button = root->findChild<QAbstractButton *>(QLatin1String(entry.button));
        if (!button)
            continue;
        const QKeySequence key(Qt::ALT | entry.key);
        // A shortcut of its own, not the button's: a new text (Connect, then Disconnect) takes
        // the button's shortcut with it. Owned by the button, it works only while the button is
        // shown and enabled.
        auto *shortcut = new QShortcut(key, button);
        shortcut->setObjectName(QLatin1String(entry.button) + QLatin1String("Key"));
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (button->focusPolicy() & Qt::TabFocus)
                button->setFocus(Qt::ShortcutFocusReason);
            button->animateClick();
        });
        if (auto *push = qobject_cast<QPushButton *>(button))
            new UnderlinedKey(push, QChar(entry.key));
        if (button->toolTip().isEmpty())
            button->setToolTip(key.toString(QKeySequence::NativeText));
    }
}

} // namespace AccessKeys
