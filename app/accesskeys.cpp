#include "accesskeys.h"

#include <QAbstractButton>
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
        button->setShortcut(key);
        if (button->toolTip().isEmpty())
            button->setToolTip(key.toString(QKeySequence::NativeText));
    }
}

} // namespace AccessKeys
