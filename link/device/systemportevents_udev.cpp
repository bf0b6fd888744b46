#include "systemportevents.h"

#include "logcategories.h"

#include <QSocketNotifier>

#include <libudev.h>

// udev's monitor of the tty subsystem, read when its socket has an event.
struct SystemPortEvents::Source {
    udev *context = nullptr;
    udev_monitor *monitor = nullptr;
    QSocketNotifier *notifier = nullptr;

    ~Source()
    {
        delete notifier;
        if (monitor)
            udev_monitor_unref(monitor);
        if (context)
            udev_unref(context);
    }
};

SystemPortEvents::SystemPortEvents(QObject *parent)
    : QObject(parent)
    , source(std::make_unique<Source>())
{
    source->context = udev_new();
    // "udev": the events after udev has made the device's node and its /dev/serial links, so
    // the port can be listed and opened by the time it is announced.
    if (source->context)
        source->monitor = udev_monitor_new_from_netlink(source->context, "udev");
    // The kernel filters by subsystem, so the program does not wake for other devices.
    if (!source->monitor || udev_monitor_filter_add_match_subsystem_devtype(source->monitor, "tty", nullptr) < 0
        || udev_monitor_enable_receiving(source->monitor) < 0) {
        qCWarning(lcPort) << "udev does not report serial adapters here; the port list follows them"
                             " only with the refresh button";
        return;
    }
    source->notifier = new QSocketNotifier(udev_monitor_get_fd(source->monitor), QSocketNotifier::Read);
    connect(source->notifier, &QSocketNotifier::activated, this, [this] {
        bool any = false;
        while (udev_device *device = udev_monitor_receive_device(source->monitor)) {
            const char *action = udev_device_get_action(device);
            const char *name = udev_device_get_sysname(device);
            qCInfo(lcPort).noquote() << "udev:" << (action ? action : "?") << (name ? name : "?");
            udev_device_unref(device);
            any = true;
        }
        if (any)
            emit changed();
    });
}

SystemPortEvents::~SystemPortEvents() = default;
