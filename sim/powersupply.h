#pragma once

// The gimbal's supply, apart from the adapter's, which the USB port powers: on or off, back by
// itself a while after a cut when told to, and at each power-on the short window in which the
// boot loader listens for Enter before it starts the application.

#include <QObject>
#include <QTimer>

namespace sim {

class PowerSupply : public QObject
{
    Q_OBJECT
public:
    explicit PowerSupply(QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    // How long after a cut the power comes back by itself; 0: it stays off until switched on.
    void setOnAfterMs(int ms) { m_onAfterMs = ms; }
    void setLoaderWindowMs(int ms) { m_loaderWindow.setInterval(ms); }

    void switchOff();
    void switchOn();

signals:
    void wentOff();
    void cameOn();
    // The loader's wait for Enter after a power-on is over.
    void loaderWindowEnded();

private:
    bool m_on = true;
    int m_onAfterMs = 0;
    QTimer m_comeBack;
    QTimer m_loaderWindow;
};

}  // namespace sim
