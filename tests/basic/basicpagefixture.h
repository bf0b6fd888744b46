#pragma once

// What the basic settings page's tests share: the help documents in a working folder of the run,
// the simulated gimbal with a link connected to it, a page of its own on that link for each test,
// shown, and the store, the trace and the spin boxes' styles as the tests read them.
// A test class derives from BasicPageFixture; its initTestCase, init, cleanup and cleanupTestCase
// run for it.

#include "basicsettingpage.h"
#include "commrt.h"
#include "gimbalsim.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

inline constexpr int kGimbalTimeoutMs = 5000;
// A spin box edited and not yet uploaded, one as the gimbal has it, and one of a pair of limits
// that cannot hold.
inline const QString kHighlightStyle =
    "QSpinBox {background-color: #fdff40;                            border:1px solid gray;}";
inline const QString kNormalStyle =
    "QSpinBox {background-color: #ffffff;                            border:1px solid gray;}";
inline const QString kErrorStyle = "QSpinBox {background-color: #ffc0c0; border:1px solid #d00000;}";

quint8 storedByte(int index);
void storeByte(int index, quint8 value);

// A request the simulated gimbal received, and one that uploads the block.
bool isReceived(const QJsonObject &entry);
bool isUpload(const QJsonObject &entry);

class BasicPageFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    template <typename T> T *child(const char *name) const
    {
        T *widget = page->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s on the page", name);
        return widget;
    }
    int uploads() const;
    // Waits until the link has sent a few more requests, so that an upload it was asked for
    // would have gone out by then.
    bool linkHasCycled(int requests = 4) const;
    void refresh();

    GimbalSim sim;
    QTemporaryDir workingDir;
    std::unique_ptr<Commrt> link;
    std::unique_ptr<BasicSettingPage> page;
};
