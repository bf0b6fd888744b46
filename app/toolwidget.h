#pragma once

// The band under the title bar: the page list, Run and Stop, the port selector with its refresh
// button, Write Flash and the Connect/Disconnect toggle. Everything it does leaves as a signal.
// The selector follows the adapters: while nothing is connected a newly plugged one is
// selected and the status bar says so; while connected the selection stays.

#include "portchooser.h"
#include "portdescription.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

class toolWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeightPx = 100;
    static constexpr int kPageIconSizePx = 50;
    // Room beside the longest entry of the opened port list.
    static constexpr int kPopupMarginPx = 24;

    explicit toolWidget(QWidget *parent = nullptr);

    QComboBox *portSelector() const { return portCombo; }
    QListWidget *pageList() const { return listWidget; }
    // True after the user pressed "Connect", until a disconnect.
    bool isConnectRequested() const { return connectRequested; }
    // The port name of the selected entry, as the link opens it.
    QString selectedPortName() const;
    // What an entry shows: the adapter's description and serial number where the system knows
    // them, and the port's name.
    static QString entryText(const PortDescription &port);
    // The adapter as the status bar names it: its description and the port's name.
    static QString adapterLabel(const PortDescription &port);

signals:
    void serialConnect();
    void serialDisconnect();
    void askCommrtThreadUpdateDevices();
    void writeFlash();
    void runGimbal();
    void stopGimbal();
    // The selected port changed, by the user or by a new list: its name.
    void portChosen(const QString &name);
    // A text for the status bar.
    void noticeStatus(const QString &text);

public slots:
    void connectPort();
    void updatePortCombo(QStringList portNames);
    // Refills the selector with the ports the system lists now. The first list is the one at
    // start-up; in a later one a port not listed before is a plugged adapter.
    void showPorts(const QList<PortDescription> &ports);
    void refreshDevices();
    void onDisplayCloseCOMPort();
    // Connects as a press of "Connect" does, unless a connection is already asked for.
    void reconnect();
    // While the flashing library holds the line, the link cannot have it: a connect could only
    // fail, naming this program as the one that holds the port. Connect and the port selector
    // are disabled until the run has ended.
    void setLineLent(bool lent);

private:
    void buildPageList(const QFont &font);
    void returnToConnect();
    // The selection stays as it is: a connection, or the flashing library, holds the line.
    bool selectionHeld() const { return connectRequested || lineLent; }
    // After a connection or an upgrade, an entry kept for a port that has gone is dropped.
    void releaseHeldEntry();
    void showChoice(const PortChoice &choice);
    void fillSelector(const QList<PortDescription> &ports, const QString &selected);
    void onSelectorIndexChanged(int index);

    QPushButton *connectButton;
    QPushButton *refreshButton;
    QPushButton *runButton;
    QPushButton *stopButton;
    QPushButton *writeFlashButton;
    QComboBox *portCombo;
    bool connectRequested = false;
    bool lineLent = false;
    PortChooser chooser;
    QString chosenName;                  // what portChosen() last said
    QListWidget *listWidget;
};
