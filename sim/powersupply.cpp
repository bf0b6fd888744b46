/*
 * Keeps the on/off state and two single-shot timers: switchOff() can arm m_comeBack to call
 * switchOn(), which starts the loader window.
 */
#include "powersupply.h"

namespace sim {

namespace {
constexpr int kDefaultLoaderWindowMs = 300;
}  // namespace

PowerSupply::PowerSupply(QObject *parent) : QObject(parent)
{
    m_comeBack.setSingleShot(true);
    m_loaderWindow.setSingleShot(true);
    m_loaderWindow.setInterval(kDefaultLoaderWindowMs);
    connect(&m_comeBack, &QTimer::timeout, this, &PowerSupply::switchOn);
    connect(&m_loaderWindow, &QTimer::timeout, this, &PowerSupply::loaderWindowEnded);
}

void PowerSupply::switchOff()
{
    // A second cut while off changes nothing and does not restart the countdown to switching back
    // on.
    if (!m_on)
        return;
    m_on = false;
    m_loaderWindow.stop();
    emit wentOff();
    if (m_onAfterMs > 0)
        m_comeBack.start(m_onAfterMs);
}

void PowerSupply::switchOn()
{
    m_comeBack.stop();
    if (m_on)
        return;
    m_on = true;
    emit cameOn();
    // A window of 0 still ends after the power-on's own work, never inside it.
    m_loaderWindow.start();
}

}  // namespace sim
