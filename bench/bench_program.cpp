// The whole program as the user runs it, offscreen: the main window with its real widgets,
// connected through the tool bar to the simulated gimbal paced at 115200 baud, with live
// telemetry. Reports the process's CPU time as a share of one core while each of the three
// pages is shown, the resident memory once connected, and, with --first-paint-child, how long a
// fresh process takes from its start to the first paint of the window.
//
// Under valgrind --tool=callgrind --instr-atstart=no, only the measured windows are counted;
// --page N measures one page only, --no-first-paint leaves out the start-up figure.

#include "benchrows.h"
#include "gimbalsim.h"
#include "mainwidget.h"
#include "toolwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

constexpr int kSettleMs = 1500;
constexpr int kConnectTimeoutMs = 10000;
constexpr double kProgramCpuGoalPercent = 1.0;
constexpr double kFirstPaintGoalMs = 150;
constexpr double kResidentGoalMiB = 40;
const char *const kPageNames[] = {"basic", "tools", "upgrade"};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A loop of its own: quitting the application's would close the window.
void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Prints the time of the window's first paint, once it has been painted, and ends.
class FirstPaintWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            watched->removeEventFilter(this);
            // Let the paint finish, then report.
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool painted = false;
};

int firstPaintChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../bin");
    mainWidget window;
    FirstPaintWatch watch;
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}

double firstPaintMs(const QString &self)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 startNs = monotonicNs();
    child.start(self, {QStringLiteral("--first-paint-child")});
    if (!child.waitForFinished(20000))
        return -1;
    const qint64 paintedNs = child.readAllStandardOutput().trimmed().toLongLong();
    return paintedNs > 0 ? double(paintedNs - startNs) / 1e6 : -1;
}

// The user's commands after the measurement: run the gimbal, change the receiver type (an
// upload), save to flash and disconnect. Then the simulator's trace of the whole run as lines
// without times, one per frame: what the program sent and what the gimbal answered, with
// telemetry repeats folded, for comparing two builds of the program.
bool writeRequestSequence(mainWidget &window, GimbalSim &sim, const QString &path)
{
    const auto button = [&window](const char *name) {
        return window.findChild<QPushButton *>(QLatin1String(name));
    };
    window.findChild<toolWidget *>()->pageList()->setCurrentRow(0);
    button("runButton")->click();
    runEventLoopFor(1000);
    auto *receiverType = window.findChild<QComboBox *>(QStringLiteral("comboBoxReceiverType"));
    receiverType->setCurrentIndex(receiverType->currentIndex() == 0 ? 1 : 0);
    runEventLoopFor(1000);
    button("writeFlashButton")->click();
    runEventLoopFor(1000);
    button("connectButton")->click();
    runEventLoopFor(500);

    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray previous;
    int repeats = 0;
    const auto emitLine = [&](const QByteArray &line) {
        if (line == previous) {
            ++repeats;
            return;
        }
        if (repeats > 1)
            out.write("  (" + QByteArray::number(repeats) + " times)\n");
        out.write(line + '\n');
        previous = line;
        repeats = 1;
    };
    QByteArray request;
    for (const QJsonObject &e : sim.trace()) {
        if (e.value("proto").toString() != QLatin1String("gimbal"))
            continue;
        const QString dir = e.value("dir").toString();
        if (dir == QLatin1String("rx")) {
            if (!request.isEmpty())
                emitLine(request + " -> none");
            request = "request " + e.value("hex").toString().toLatin1();
        } else if (dir == QLatin1String("tx") && !request.isEmpty()) {
            emitLine(request + " -> reply " + QByteArray::number(e.value("reply").toInt()) + " ack "
                     + QByteArray::number(e.value("ack").toInt()) + " state "
                     + QByteArray::number(e.value("state").toInt()));
            request.clear();
        }
    }
    if (!request.isEmpty())
        emitLine(request + " -> none");
    emitLine(QByteArray());
    return true;
}

// Counts the paint events of every widget, for --count-paints, which also saves each page as
// the screen shows it (LUMK4R_BENCH_SHOTS names the folder) and checks it against the window
// drawn whole, so that a widget that claims to paint all its pixels is seen to do so.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    QMap<QString, int> byName;

protected:
    bool eventFilter(QObject *o, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++byName[o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName()];
        }

        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--first-paint-child") == 0)
            return firstPaintChild(argc, argv);
    }
    const bool json = wantsJson(argc, argv);
    int measureMs = 10000;
    int onlyPage = -1;
    bool firstPaint = true;
    QString requestsOut;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            measureMs = int(QByteArray(argv[i + 1]).toDouble() * 1000);
        if (qstrcmp(argv[i], "--page") == 0 && i + 1 < argc)
            onlyPage = QByteArray(argv[i + 1]).toInt();
        if (qstrcmp(argv[i], "--no-first-paint") == 0)
            firstPaint = false;
        if (qstrcmp(argv[i], "--requests-out") == 0 && i + 1 < argc)
            requestsOut = QString::fromLocal8Bit(argv[i + 1]);
    }

    QApplication app(argc, argv);
    std::vector<BenchRow> rows;
    if (firstPaint) {
        // Each in a fresh process of its own; the median of three.
        std::vector<double> ms;
        for (int i = 0; i < 3; ++i)
            ms.push_back(firstPaintMs(QCoreApplication::applicationFilePath()));
        std::sort(ms.begin(), ms.end());
        rows.push_back({QStringLiteral("start to first paint of the main window"), kFirstPaintGoalMs, ms[1],
                        QStringLiteral("ms")});
    }

    GimbalSim sim;
    qSetMessagePattern(QStringLiteral("%{if-debug}%{endif}%{if-warning}%{message}%{endif}"));
    QDir::setCurrent(QCoreApplication::applicationDirPath() + "/../bin");
    if (!sim.start({"--baud", "115200"})) {
        std::fprintf(stderr, "gimbal-sim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    qputenv("LUMK4R_PORTS", sim.portPath().toUtf8());

    mainWidget window;
    window.show();
    PaintCounter paintCounter;
    const bool countPaints = QCoreApplication::arguments().contains(QStringLiteral("--count-paints"));
    if (countPaints)
        app.installEventFilter(&paintCounter);
    auto *tool = window.findChild<toolWidget *>();
    auto *connectButton = window.findChild<QPushButton *>(QStringLiteral("connectButton"));
    auto *stateLabel = window.findChild<QLabel *>(QStringLiteral("stateLabel"));
    QComboBox *selector = tool->portSelector();
    selector->setCurrentIndex(selector->findText(sim.portPath()));
    connectButton->click();
    if (!waitFor([&] { return !stateLabel->text().isEmpty(); }, kConnectTimeoutMs)) {
        std::fprintf(stderr, "the window never showed the gimbal's state\n");
        return 1;
    }
    runEventLoopFor(kSettleMs);
    const double residentAfterConnect = residentMiB();

    for (int page = 0; page < 3; ++page) {
        if (onlyPage >= 0 && page != onlyPage)
            continue;
        tool->pageList()->setCurrentRow(page);
        runEventLoopFor(kSettleMs);
        const double before = processCpuSeconds();
        CALLGRIND_START_INSTRUMENTATION;
        runEventLoopFor(measureMs);
        CALLGRIND_STOP_INSTRUMENTATION;
        const double used = processCpuSeconds() - before;
        if (countPaints) {
            std::fprintf(stderr, "page %d: %d paint events in %d ms\n", page, paintCounter.paints, measureMs);
            for (auto it = paintCounter.byName.cbegin(); it != paintCounter.byName.cend(); ++it)
                std::fprintf(stderr, "  %s %d\n", qPrintable(it.key()), it.value());
            paintCounter.byName.clear();
            const QString shots = qEnvironmentVariable("LUMK4R_BENCH_SHOTS", "/tmp");
            // What the screen shows, repainted piece by piece, against the window drawn whole.
            const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            shown.save(QStringLiteral("%1/page%2-screen.png").arg(shots).arg(page));
            whole.save(QStringLiteral("%1/page%2.png").arg(shots).arg(page));
            std::fprintf(stderr, "screen %s the whole drawing\n", shown == whole ? "equals" : "DIFFERS FROM");
            paintCounter.paints = 0;
        }
        rows.push_back({QStringLiteral("program CPU, connected, %1 page").arg(QLatin1String(kPageNames[page])),
                        kProgramCpuGoalPercent, 100.0 * used / (measureMs / 1000.0), QStringLiteral("%")});
    }
    if (stateLabel->text().isEmpty() || !window.isVisible()) {
        std::fprintf(stderr, "the gimbal was lost or the window closed during the run\n");
        return 1;
    }
    rows.push_back({QStringLiteral("program RSS after connecting"), kResidentGoalMiB, residentAfterConnect,
                    QStringLiteral("MiB")});
    if (!requestsOut.isEmpty() && !writeRequestSequence(window, sim, requestsOut))
        return 1;
    printRows(rows, json);
    return 0;
}
