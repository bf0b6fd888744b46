// How quickly the basic settings page answers the user: building it, a refresh from the
// parameter block, a hover that brings up another help document, and a telemetry update.
// Runs offscreen from the program's folder, so the real help documents are loaded.

#include "basicsettingpage.h"
#include "benchrows.h"
#include "commrt.h"
#include "gimbalstore.h"
#include "languagecode.h"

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

// What the user would notice: building within a frame or two at start, a refresh and a hover
// well within one frame; a telemetry update comes 20 times a second and must be cheap.
constexpr double kBuildGoalUs = 20000;
constexpr double kRefreshGoalUs = 500;
constexpr double kTelemetryGoalUs = 20;
constexpr double kHoverGoalUs = 5000;
constexpr double kHoverSameGoalUs = 10;

std::vector<BenchRow> rows;
bool json = false;

// The median and the worst of `runs` timings of `step`, in microseconds; the median counts
// against the goal.
void measure(const char *what, double goalUs, int runs, const std::function<void(int)> &step)
{
    std::vector<double> micros;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        step(i);
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    rows.push_back({QStringLiteral("basic page: %1").arg(QLatin1String(what)), goalUs, micros[micros.size() / 2],
                    QStringLiteral("us")});
    if (json)
        return;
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
    json = wantsJson(argc, argv);
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../bin");
    qSetMessagePattern("%{if-debug}%{endif}");
    Commrt link;

    measure("build the page", kBuildGoalUs, 20, [&](int) { BasicSettingPage page(nullptr, &link, LanguageEnglish); });

    BasicSettingPage page(nullptr, &link, LanguageEnglish);
    page.show();
    // Alternate two blocks, so that every control changes on every refresh.
    measure("refresh from the block", kRefreshGoalUs, 500, [&](int i) {
        {
            const std::lock_guard<std::mutex> lock(gimbalParamMutex);
            for (int b = 0; b < GimbalParam::kSize; ++b)
                gimbalParam[b] = quint8(i % 2 ? 1 : 2);
        }
        page.updatePage();
    });
    measure("telemetry update", kTelemetryGoalUs, 2000, [&](int i) {
        gimbalTelemetry.rcTilt = qint8(i % 200 - 100);
        gimbalTelemetry.rcMode = qint8(-(i % 200) + 100);
        gimbalTelemetry.rcPan = qint8(i % 256 - 128);
        page.updateTelemetryInfo();
    });

    auto *speed = page.findChild<QGroupBox *>("groupBoxRCSensitivity");
    auto *limit = page.findChild<QGroupBox *>("groupBoxAngleLimit");
    measure("hover to another help document", kHoverGoalUs, 200, [&](int i) { moveOver(i % 2 ? speed : limit); });
    measure("hover within the same group", kHoverSameGoalUs, 200, [&](int) { moveOver(limit); });
    if (json)
        printRows(rows, true);
    return 0;
}
