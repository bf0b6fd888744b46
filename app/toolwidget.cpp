/*
 * Builds the tool band and keeps its port selector in step with the list of ports and the state of
 * the connection. A new list goes from showPorts() through the chooser, which decides what is
 * shown and selected, to fillSelector() and at last to portChosen(). Two flags, connectRequested
 * and lineLent, hold the selection and disable the selector while either is set. When one is
 * cleared, releaseHeldEntry() lets the chooser revise the entries it kept.
 */
#include "toolwidget.h"

#include "shelllook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

const char kRefreshButtonStyle[] =
    "QPushButton {border: 1px solid #222222; border-radius: 5px; min-width: 24px; color: black;"
    " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #ffffff, stop: 0.4 #eeeeee,"
    " stop: 0.5 #dddddd, stop: 1.0 #aaaaaa);}"
    "QPushButton:hover {border: 1px solid #222222; border-radius: 5px;"
    " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #ffffff, stop: 0.4 #eeeeee,"
    " stop: 0.5 #dddddd, stop: 1.0 #cccccc);}"
    "QPushButton:pressed {border: 2px solid #000000; border-radius: 5px;"
    " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #aaaaaa, stop: 0.4 #dddddd,"
    " stop: 0.5 #eeeeee, stop: 1.0 #ffffff);}";

// While the list is open (":on") the gradient runs the other way and the text shifts by a pixel or
// two, so the selector looks pressed in.
const char kPortSelectorStyle[] =
    "QComboBox {border: 1px solid gray; border-radius: 4px; padding: 1px 18px 1px 3px;"
    " min-width: 6em;"
    " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #E1E1E1, stop: 0.4 #DDDDDD,"
    " stop: 0.5 #D8D8D8, stop: 1.0 #D3D3D3);}"
    "QComboBox:on {padding-top: 3px; padding-left: 4px;"
    " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #D3D3D3, stop: 0.4 #D8D8D8,"
    " stop: 0.5 #DDDDDD, stop: 1.0 #E1E1E1);}"
    "QComboBox::drop-down {subcontrol-origin: padding; subcontrol-position: top right; width: 15px;"
    " border-left-width: 1px; border-left-color: darkgray; border-left-style: solid;"
    " border-top-right-radius: 3px; border-bottom-right-radius: 3px;}"
    "QComboBox::down-arrow {image: url(:/images/1downarrow.png);}"
    "QComboBox::down-arrow:on {top: 1px; left: 1px;}"
    // While connected the selector is disabled; its port stays readable.
    "QComboBox:disabled {color: #3a3a3a;}";

const char kPageListStyle[] =
    "QListWidget {background: transparent; border: none; color: white;}"
    "QListWidget::item {background: transparent; border: none; color: white; padding-bottom: 3px;}"
    "QListWidget::item:selected {color: #00cccc; border-image: url(://images/bi.png);}";

struct PageEntry {
    const char *icon;
    const char *text;
};

// The macro only marks the texts for translation; buildPageList() translates them with tr(). Its
// context must stay equal to the class name, or tr() will not find them. The order here is the
// order of the rows.
constexpr PageEntry kPageEntries[] = {
    {"://images/tool_view.png", QT_TRANSLATE_NOOP("toolWidget", "Basic")},
    {"://images/tool_tools.png", QT_TRANSLATE_NOOP("toolWidget", "Tool")},
    {"://images/tool_info.png", QT_TRANSLATE_NOOP("toolWidget", "Info")},
};

QPushButton *commandButton(const QString &text, const char *objectName, int minimumWidth,
                           QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(minimumWidth, 25);
    return button;
}

} // namespace

toolWidget::toolWidget(QWidget *parent)
    : QWidget(parent)
{
    const QFont font = ShellLook::arial(QFont::Bold);

    // The layout below uses listWidget, so the list has to exist first.
    buildPageList(font);

    runButton = commandButton(tr("Run Gimbal"), "runButton", 40, this);
    stopButton = commandButton(tr("Stop Gimbal"), "stopButton", 40, this);
    writeFlashButton = commandButton(tr("Write Flash"), "writeFlashButton", 40, this);
    connectButton = commandButton(tr("Connect"), "connectButton", 60, this);

    refreshButton = new QPushButton(this);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    refreshButton->setIcon(QIcon(QStringLiteral(":/images/refresh.ico")));
    refreshButton->setFixedSize(24, 24);

    for (QPushButton *button : {runButton, stopButton, writeFlashButton, connectButton})
        button->setStyleSheet(QLatin1String(ShellLook::commandButtonStyle()));
    refreshButton->setStyleSheet(QLatin1String(kRefreshButtonStyle));

    portCombo = new QComboBox(this);
    portCombo->setObjectName(QStringLiteral("portSelector"));
    portCombo->setMinimumSize(60, 20);
    portCombo->setStyleSheet(QLatin1String(kPortSelectorStyle));

    // The list's type is spelled out because the pointers are of different classes and the
    // compiler could not deduce a common one.
    for (QWidget *widget : std::initializer_list<QWidget *>{portCombo, runButton, stopButton,
                                                             writeFlashButton, connectButton})
        widget->setFont(font);

    auto *boxA = new QVBoxLayout;
    boxA->addSpacing(20);
    boxA->addWidget(runButton);
    boxA->addWidget(stopButton);
    boxA->addSpacing(20);
    auto *boxB1 = new QHBoxLayout;
    boxB1->addWidget(writeFlashButton);
    boxB1->addWidget(connectButton);
    auto *boxB2 = new QHBoxLayout;
    boxB2->addWidget(portCombo);
    boxB2->addWidget(refreshButton);
    auto *boxB = new QVBoxLayout;
    boxB->addSpacing(20);
    boxB->addLayout(boxB2);
    boxB->addLayout(boxB1);
    boxB->addSpacing(20);
    auto *outer = new QHBoxLayout;
    outer->setContentsMargins(5, 0, 5, 0);
    outer->addWidget(listWidget);
    outer->addLayout(boxA);
    outer->addSpacing(10);
    outer->addLayout(boxB);
    outer->addSpacing(5);
    setLayout(outer);

    setFixedHeight(kHeightPx);

    connect(connectButton, &QPushButton::clicked, this, &toolWidget::connectPort);
    connect(refreshButton, &QPushButton::clicked, this, &toolWidget::refreshDevices);
    connect(writeFlashButton, &QPushButton::clicked, this, &toolWidget::writeFlash);
    connect(runButton, &QPushButton::clicked, this, &toolWidget::runGimbal);
    connect(stopButton, &QPushButton::clicked, this, &toolWidget::stopGimbal);
    // From here on a choice by the user arrives at the same slot that fillSelector() calls by
    // hand.
    connect(portCombo, &QComboBox::currentIndexChanged, this, &toolWidget::onSelectorIndexChanged);
    connectRequested = false;
}

void toolWidget::buildPageList(const QFont &font)
{
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("pageList"));
    listWidget->setViewMode(QListView::IconMode);
    listWidget->setIconSize(QSize(kPageIconSizePx, kPageIconSizePx));
    listWidget->setMovement(QListView::Static);
    listWidget->setDragDropMode(QAbstractItemView::NoDragDrop);
    listWidget->setMaximumWidth(600);
    listWidget->setMaximumHeight(90);
    listWidget->setSpacing(10);
    // Three fixed entries: taller Chinese text must not bring up a scroll bar.
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setFocusPolicy(Qt::NoFocus);
    listWidget->setStyleSheet(QLatin1String(kPageListStyle));
    // An item made with the list as its parent is appended to it and owned by it.
    for (const PageEntry &entry : kPageEntries) {
        auto *item = new QListWidgetItem(QIcon(QLatin1String(entry.icon)), tr(entry.text), listWidget);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setFont(font);
    }
    // This runs inside the constructor, before an owner can connect to the list, so the owner gets
    // no row change for the first page.
    listWidget->setCurrentRow(0);
}

// One button serves both ways, so a second press disconnects. The flag records that a connection
// was asked for; nothing here waits for the port to open.
void toolWidget::connectPort()
{
    if (connectRequested) {
        returnToConnect();
        return;
    }
    emit serialConnect();
    connectButton->setText(tr("Disconnect"));
    connectRequested = true;
    portCombo->setEnabled(false);
}

// The flag has to be cleared before releaseHeldEntry(), which does nothing while the selection is
// held. The selector stays disabled if the line is still lent.
void toolWidget::returnToConnect()
{
    emit serialDisconnect();
    connectButton->setText(tr("Connect"));
    connectRequested = false;
    portCombo->setEnabled(!lineLent);
    releaseHeldEntry();
}

void toolWidget::releaseHeldEntry()
{
    // An entry kept for a connection whose adapter has gone goes with the connection.
    if (selectionHeld())
        return;
    // An empty result means that the entries can stay as they are, and the selector is not
    // refilled.
    if (const std::optional<PortChoice> choice = chooser.release(selectedPortName(), portCombo->count()))
        showChoice(*choice);
}

QString toolWidget::selectedPortName() const
{
    // The port's name is kept as the entry's data because its text may also carry the adapter and
    // serial number. With no entry selected the result is an empty string.
    return portCombo->currentData().toString();
}

QString toolWidget::entryText(const PortDescription &port)
{
    const QString adapter = port.adapterName();
    if (adapter.isEmpty())
        return port.name;
    if (port.serialNumber.isEmpty())
        return adapterLabel(port);
    // Adapter "A" with serial number 12 on COM3 reads "A, S/N 12 (COM3)". Passing all three to one
    // arg() call keeps a "%1" inside a description from being replaced.
    return tr("%1, S/N %2 (%3)").arg(adapter, port.serialNumber, port.name);
}

QString toolWidget::adapterLabel(const PortDescription &port)
{
    const QString adapter = port.adapterName();
    return adapter.isEmpty() ? port.name : QStringLiteral("%1 (%2)").arg(adapter, port.name);
}

void toolWidget::updatePortCombo(QStringList portNames)
{
    QList<PortDescription> ports;
    for (const QString &name : portNames) {
        PortDescription port;
        port.name = name;
        ports.append(port);
    }
    showPorts(ports);
}

void toolWidget::showPorts(const QList<PortDescription> &ports)
{
    // The current selection is read before the refill, since fillSelector() clears the selector.
    showChoice(chooser.take(ports, selectedPortName(), selectionHeld()));
}

void toolWidget::showChoice(const PortChoice &choice)
{
    // The refill comes first, so portChosen() goes out before the notice about the new adapter.
    fillSelector(choice.shown, choice.selected);
    if (choice.plugged)
        emit noticeStatus(tr("New adapter: %1").arg(adapterLabel(*choice.plugged)));
}

void toolWidget::fillSelector(const QList<PortDescription> &ports, const QString &selected)
{
    {
        // Clearing the selector and adding its first entry both change the current index.
        // Unblocked, a refill of COM3 and COM4 with COM4 selected would announce an empty name,
        // then COM3, then COM4.
        const QSignalBlocker quiet(portCombo);
        portCombo->clear();
        for (const PortDescription &port : ports) {
            portCombo->addItem(entryText(port), port.name);
            if (!port.devicePath.isEmpty() && port.devicePath != port.name)
                portCombo->setItemData(portCombo->count() - 1, port.devicePath, Qt::ToolTipRole);
        }
        // A name that is not in the list gives -1, which leaves nothing selected.
        portCombo->setCurrentIndex(int(portCombo->findData(selected)));
    }
    // The list opens wide enough for every entry, whatever the selector's own width.
    portCombo->view()->setMinimumWidth(portCombo->view()->sizeHintForColumn(0) + kPopupMarginPx);
    // The change was made with signals blocked, so it is reported here, once, for the final
    // selection.
    onSelectorIndexChanged(portCombo->currentIndex());
}

void toolWidget::onSelectorIndexChanged(int index)
{
    const QString name = index >= 0 ? portCombo->itemData(index).toString() : QString();
    // Names are compared, not rows: COM4 moving from row 1 to row 2 is no change. The name is
    // stored before the signal goes out, so a receiver that leads back here with the same port
    // causes no second signal.
    if (name == chosenName)
        return;
    chosenName = name;
    emit portChosen(name);
}

void toolWidget::refreshDevices()
{
    // This only asks; the selector changes when a list comes in through showPorts() or
    // updatePortCombo().
    emit askCommrtThreadUpdateDevices();
}

void toolWidget::onDisplayCloseCOMPort()
{
    // Without a requested connection there is nothing to undo, and serialDisconnect() is not sent.
    if (connectRequested)
        returnToConnect();
}

void toolWidget::reconnect()
{
    // connectPort() is a toggle, so calling it with a connection already requested would end that
    // connection.
    if (!connectRequested)
        connectPort();
}

void toolWidget::setLineLent(bool lent)
{
    lineLent = lent;
    connectButton->setEnabled(!lent);
    // Both flags count: when the line comes back during a requested connection, the selector stays
    // disabled. lineLent is set first because releaseHeldEntry() reads it, and returns at once
    // while the line is lent.
    portCombo->setEnabled(!lent && !connectRequested);
    releaseHeldEntry();
}
