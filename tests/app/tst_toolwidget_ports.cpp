// The tool bar's port selector as the port list changes under it: what an entry shows, a plugged
// adapter selected and named while nothing is connected, and a selection that stays while a
// connection or an upgrade holds the line.

#include "portdescription.h"
#include "toolwidget.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

PortDescription adapter(const QString &name, const QString &description = QString(),
                        const QString &serialNumber = QString(), const QString &manufacturer = QString())
{
    PortDescription port;
    port.name = name;
    port.description = description;
    port.serialNumber = serialNumber;
    port.manufacturer = manufacturer;
    port.usb = !description.isEmpty() || !manufacturer.isEmpty();
    return port;
}

const PortDescription kCp2102 = adapter("ttyUSB0", "CP2102 USB to UART Bridge Controller", "0001", "Silicon Labs");
const PortDescription kFtdi = adapter("ttyUSB1", "FT232R USB UART", "A50285BI", "FTDI");
const PortDescription kBuiltIn = adapter("ttyS0");

QStringList entryNames(const toolWidget &bar)
{
    QStringList names;
    for (int i = 0; i < bar.portSelector()->count(); ++i)
        names.append(bar.portSelector()->itemData(i).toString());
    return names;
}

} // namespace

Q_DECLARE_METATYPE(PortDescription)

class tst_ToolWidgetPorts : public QObject
{
    Q_OBJECT

private slots:
    void entryShowsDescriptionAndSerialNumber_data();
    void entryShowsDescriptionAndSerialNumber();
    void firstListSelectsItsFirstPortAndSaysNothing();
    void pluggedAdapterIsSelectedAndNamedWhileDisconnected();
    void pulledAdapterLeavesTheOthersSelectionAlone();
    void pulledSelectedAdapterSelectsTheFirstPort();
    void selectionStaysWhileConnected();
    void selectionStaysWhileTheLineIsLent();
    void userChoiceNamesThePortNotItsText();
    void longEntryMovesNoButton_data();
    void longEntryMovesNoButton();
    void longEntryIsCutInItsMiddleAndWholeInItsToolTip_data();
    void longEntryIsCutInItsMiddleAndWholeInItsToolTip();
};

void tst_ToolWidgetPorts::entryShowsDescriptionAndSerialNumber_data()
{
    QTest::addColumn<PortDescription>("port");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");

    QTest::newRow("adapter with a serial number")
        << kCp2102 << "CP2102 USB to UART Bridge Controller, S/N 0001 (ttyUSB0)"
        << "CP2102 USB to UART Bridge Controller (ttyUSB0)";
    QTest::newRow("adapter without one") << adapter("ttyACM0", "STM32 Virtual ComPort")
                                         << "STM32 Virtual ComPort (ttyACM0)" << "STM32 Virtual ComPort (ttyACM0)";
    QTest::newRow("only the maker known") << adapter("ttyUSB2", "", "", "FTDI") << "FTDI (ttyUSB2)" << "FTDI (ttyUSB2)";
    QTest::newRow("built-in port") << kBuiltIn << "ttyS0" << "ttyS0";
    PortDescription path = adapter("/tmp/sim/gimbal");
    path.description = "device path, a link to /dev/pts/3";
    path.fromEnvironment = true;
    QTest::newRow("device path") << path << "/tmp/sim/gimbal" << "/tmp/sim/gimbal";
}

void tst_ToolWidgetPorts::entryShowsDescriptionAndSerialNumber()
{
    QFETCH(PortDescription, port);
    QFETCH(QString, text);
    QFETCH(QString, label);
    toolWidget bar;
    bar.showPorts({port});
    QCOMPARE(bar.portSelector()->itemText(0), text);
    QCOMPARE(bar.portSelector()->itemData(0).toString(), port.name);
    QCOMPARE(toolWidget::adapterLabel(port), label);
}

void tst_ToolWidgetPorts::firstListSelectsItsFirstPortAndSaysNothing()
{
    toolWidget bar;
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    bar.showPorts({kCp2102, kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));
    QCOMPARE(notices.count(), 0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QString("ttyUSB0"));
}

void tst_ToolWidgetPorts::pluggedAdapterIsSelectedAndNamedWhileDisconnected()
{
    toolWidget bar;
    bar.showPorts({kBuiltIn});
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    bar.showPorts({kCp2102, kBuiltIn});
    QCOMPARE(entryNames(bar), (QStringList{"ttyUSB0", "ttyS0"}));
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.last().first().toString(), QString("New adapter: CP2102 USB to UART Bridge Controller (ttyUSB0)"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QString("ttyUSB0"));

    // The same list again is no plug.
    bar.showPorts({kCp2102, kBuiltIn});
    QCOMPARE(notices.count(), 1);
    QCOMPARE(chosen.count(), 1);
}

void tst_ToolWidgetPorts::pulledAdapterLeavesTheOthersSelectionAlone()
{
    toolWidget bar;
    bar.showPorts({kCp2102, kFtdi, kBuiltIn});
    bar.portSelector()->setCurrentIndex(1);
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    bar.showPorts({kFtdi, kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB1"));
    QCOMPARE(notices.count(), 0);
    QCOMPARE(chosen.count(), 0);
}

void tst_ToolWidgetPorts::pulledSelectedAdapterSelectsTheFirstPort()
{
    toolWidget bar;
    bar.showPorts({kCp2102, kBuiltIn});
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    bar.showPorts({kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyS0"));
    QCOMPARE(chosen.last().first().toString(), QString("ttyS0"));
    bar.showPorts({});
    QCOMPARE(bar.portSelector()->count(), 0);
    QCOMPARE(chosen.last().first().toString(), QString());
}

void tst_ToolWidgetPorts::selectionStaysWhileConnected()
{
    toolWidget bar;
    bar.showPorts({kCp2102, kBuiltIn});
    QTest::mouseClick(bar.findChild<QPushButton *>("connectButton"), Qt::LeftButton);
    QVERIFY(bar.isConnectRequested());
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);

    // Another adapter plugged in: listed, not selected, not announced.
    bar.showPorts({kCp2102, kFtdi, kBuiltIn});
    QCOMPARE(entryNames(bar), (QStringList{"ttyUSB0", "ttyUSB1", "ttyS0"}));
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));

    // The connected adapter pulled out: still shown and selected, as the link loses it.
    bar.showPorts({kFtdi, kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));
    QCOMPARE(bar.portSelector()->currentText(), QString("CP2102 USB to UART Bridge Controller, S/N 0001 (ttyUSB0)"));
    QCOMPARE(entryNames(bar), (QStringList{"ttyUSB1", "ttyS0", "ttyUSB0"}));
    bar.showPorts({kFtdi, kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));
    QCOMPARE(notices.count(), 0);
    QCOMPARE(chosen.count(), 0);

    // Disconnected, the port that has gone goes from the list too.
    QTest::mouseClick(bar.findChild<QPushButton *>("connectButton"), Qt::LeftButton);
    QCOMPARE(entryNames(bar), (QStringList{"ttyUSB1", "ttyS0"}));
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB1"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QString("ttyUSB1"));
}

void tst_ToolWidgetPorts::selectionStaysWhileTheLineIsLent()
{
    toolWidget bar;
    bar.showPorts({kBuiltIn, kFtdi});
    bar.portSelector()->setCurrentIndex(1);
    bar.setLineLent(true);
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    bar.showPorts({kCp2102, kBuiltIn, kFtdi});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB1"));
    QCOMPARE(notices.count(), 0);
    bar.setLineLent(false);
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB1"));
}

void tst_ToolWidgetPorts::userChoiceNamesThePortNotItsText()
{
    toolWidget bar;
    bar.showPorts({kBuiltIn, kCp2102});
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    bar.portSelector()->setCurrentIndex(1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QString("ttyUSB0"));
}

namespace {

// A 60-character device path, and an adapter whose entry is longer still.
PortDescription longPath()
{
    return adapter("/dev/serial/by-id/usb-Silicon_Labs_CP2102_UART_Bridge_0001-0");
}

PortDescription longAdapter()
{
    return adapter("ttyUSB3", "CP2102N USB to UART Bridge Controller with a long name", "8a3c57bd40e9",
                   "Silicon Labs");
}

// The tool bar across an 850-pixel-wide window, as the main window holds it.
struct ToolBarWindow {
    QWidget window;
    toolWidget *bar;

    ToolBarWindow()
    {
        window.setFixedSize(850, 600);
        bar = new toolWidget(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        layout->addStretch();
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Where each control of the bar sits.
    QStringList geometry()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QStringList places;
        for (QWidget *control : bar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = control->geometry();
            places << QString("%1 at x %2, y %3, %4 wide").arg(control->objectName()).arg(r.x()).arg(r.y()).arg(r.width());
        }
        return places;
    }
};

} // namespace

void tst_ToolWidgetPorts::longEntryMovesNoButton_data()
{
    QTest::addColumn<PortDescription>("port");
    QTest::newRow("60-character device path") << longPath();
    QTest::newRow("adapter with a long description") << longAdapter();
}

void tst_ToolWidgetPorts::longEntryMovesNoButton()
{
    QFETCH(PortDescription, port);
    QCOMPARE(longPath().name.size(), 60);
    ToolBarWindow shortFirst;
    shortFirst.bar->showPorts({kBuiltIn});
    QVERIFY2(shortFirst.show(), "the tool bar was not shown");
    const QStringList withShortName = shortFirst.geometry();

    // The long entry plugged while the bar shows, and the bar shown with it from the start.
    shortFirst.bar->showPorts({port, kBuiltIn});
    QCOMPARE(shortFirst.bar->selectedPortName(), port.name);
    QCOMPARE(shortFirst.geometry(), withShortName);
    ToolBarWindow longFirst;
    longFirst.bar->showPorts({port});
    QVERIFY2(longFirst.show(), "the tool bar was not shown");
    QCOMPARE(longFirst.geometry(), withShortName);
}

void tst_ToolWidgetPorts::longEntryIsCutInItsMiddleAndWholeInItsToolTip_data()
{
    QTest::addColumn<PortDescription>("port");
    QTest::addColumn<QString>("tip");
    QTest::newRow("60-character device path") << longPath() << longPath().name;
    QTest::newRow("adapter with a long description")
        << longAdapter() << "CP2102N USB to UART Bridge Controller with a long name, S/N 8a3c57bd40e9 (ttyUSB3)";
    PortDescription found = longAdapter();
    found.devicePath = "/dev/serial/by-id/usb-Silicon_Labs_CP2102N-if00";
    QTest::newRow("adapter found by another path")
        << found << "CP2102N USB to UART Bridge Controller with a long name, S/N 8a3c57bd40e9 (ttyUSB3)\n"
                    "/dev/serial/by-id/usb-Silicon_Labs_CP2102N-if00";
}

void tst_ToolWidgetPorts::longEntryIsCutInItsMiddleAndWholeInItsToolTip()
{
    QFETCH(PortDescription, port);
    QFETCH(QString, tip);
    ToolBarWindow w;
    w.bar->showPorts({kBuiltIn, port});
    QVERIFY2(w.show(), "the tool bar was not shown");
    PortSelector *selector = w.bar->portSelector();
    QCOMPARE(selector->shownText(), QString("ttyS0"));
    QCOMPARE(selector->toolTip(), QString("ttyS0"));

    selector->setCurrentIndex(1);
    const QString entry = selector->currentText();
    const QString shown = selector->shownText();
    QVERIFY2(shown.contains(QChar(0x2026)) && shown.size() < entry.size(), qPrintable(shown));
    // Both ends stay: what the adapter is, and the port's own name at the end.
    const qsizetype kept = shown.indexOf(QChar(0x2026));
    QVERIFY2(kept >= 4 && entry.startsWith(shown.left(kept)), qPrintable(shown));
    QVERIFY2(shown.size() - kept - 1 >= 4 && entry.endsWith(shown.mid(kept + 1)), qPrintable(shown));
    QCOMPARE(selector->toolTip(), tip);
    QCOMPARE(selector->itemData(1, Qt::ToolTipRole).toString(), tip);
    QCOMPARE(selector->itemData(0, Qt::ToolTipRole).toString(), QString("ttyS0"));
}

QTEST_MAIN(tst_ToolWidgetPorts)
#include "tst_toolwidget_ports.moc"
