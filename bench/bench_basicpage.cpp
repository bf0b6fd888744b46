// How quickly the basic settings page answers the user: building it, a refresh from the
// parameter block, a hover that brings up another help document, and a telemetry update.
// Runs offscreen from the program's folder, so the real help documents are loaded.

#include "basicsettingpage.h"
#include "commrt.h"
#include "gimbalstore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The median and the worst of `runs` timings of `step`, in microseconds.
void measure(const char *what, int runs, const std::function<void(int)> &step)
{
    std::vector<double> micros;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step(i);
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%-34s median %8.1f us   max %8.1f us   (%d runs)\n", what, micros[micros.size() / 2],
                micros.back(), runs);
}

void moveOver(QWidget *group)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), group->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(group, &move);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../bin");
    qSetMessagePattern("%{if-debug}%{endif}");
    Commrt link;

    measure("build the page", 20, [&](int) { BasicSettingPage page(nullptr, &link, 0); });

    BasicSettingPage page(nullptr, &link, 0);
    page.show();
    // Alternate two blocks, so that every control changes on every refresh.
    measure("refresh from the block", 500, [&](int i) {
        {
            const std::lock_guard<std::mutex> lock(gimbalParamMutex);
            for (int b = 0; b < GimbalParam::kSize; ++b)
                gimbalParam[b] = quint8(i % 2 ? 1 : 2);
        }
        page.updatePage();
    });
    measure("telemetry update", 2000, [&](int i) {
        gimbalTelemetry.rcTilt = qint8(i % 200 - 100);
        gimbalTelemetry.rcMode = qint8(-(i % 200) + 100);
        gimbalTelemetry.rcPan = qint8(i % 256 - 128);
        page.updateTelemetryInfo();
    });

    auto *speed = page.findChild<QGroupBox *>("groupBoxRCSensitivity");
    auto *limit = page.findChild<QGroupBox *>("groupBoxAngleLimit");
    measure("hover to another help document", 200, [&](int i) { moveOver(i % 2 ? speed : limit); });
    measure("hover within the same group", 200, [&](int) { moveOver(limit); });
    return 0;
}
