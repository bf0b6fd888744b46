#pragma once

// The band under the title bar: the page list, Run and Stop, the port selector with its refresh
// button, Write Flash and the Connect/Disconnect toggle. Everything it does leaves as a signal.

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

    explicit toolWidget(QWidget *parent = nullptr);

    QComboBox *portSelector() const { return portCombo; }
    QListWidget *pageList() const { return listWidget; }
    // True after the user pressed "Connect", until a disconnect.
    bool isConnectRequested() const { return connectRequested; }

signals:
    void serialConnect();
    void serialDisconnect();
    void askCommrtThreadUpdateDevices();
    void writeFlash();
    void runGimbal();
    void stopGimbal();

public slots:
    void connectPort();
    void updatePortCombo(QStringList portNames);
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

    QPushButton *connectButton;
    QPushButton *refreshButton;
    QPushButton *runButton;
    QPushButton *stopButton;
    QPushButton *writeFlashButton;
    QComboBox *portCombo;
    bool connectRequested = false;
    bool lineLent = false;
    QListWidget *listWidget;
};
