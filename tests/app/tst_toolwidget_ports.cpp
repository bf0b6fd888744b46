// The tool bar's port selector as the port list changes under it: what an entry shows, a plugged
// adapter selected and named while nothing is connected, and a selection that stays while a
// connection or an upgrade holds the line.

#include "portdescription.h"
#include "toolwidget.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Derives usb from the texts: a description or a manufacturer makes it true, a serial number alone
// does not. So adapter("ttyS0") is a built-in port, and adapter("ttyUSB2", "", "", "FTDI") a USB
// one.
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

// The three ports the tests plug and pull: two USB adapters with all their texts, and a port with
// nothing but a name.
const PortDescription kCp2102 = adapter("ttyUSB0", "CP2102 USB to UART Bridge Controller", "0001", "Silicon Labs");
const PortDescription kFtdi = adapter("ttyUSB1", "FT232R USB UART", "A50285BI", "FTDI");
const PortDescription kBuiltIn = adapter("ttyS0");

// Gives the port names in the order shown. They come from the entries' data, since the visible
// text also holds the description and serial number.
QStringList entryNames(const toolWidget &bar)
{
    QStringList names;
    for (int i = 0; i < bar.portSelector()->count(); ++i)
        names.append(bar.portSelector()->itemData(i).toString());
    return names;
}

} // namespace

// Lets a PortDescription be a column of test data. It has to stand at global scope and before the
// first addColumn that uses the type.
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
};

// The text is what the list shows and the label what a notice says. They differ by the serial
// number, which appears in the text alone.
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
    // With an empty description the manufacturer takes its place.
    QTest::newRow("only the maker known") << adapter("ttyUSB2", "", "", "FTDI") << "FTDI (ttyUSB2)" << "FTDI (ttyUSB2)";
    QTest::newRow("built-in port") << kBuiltIn << "ttyS0" << "ttyS0";
    // adapter() settles usb before the description is given, so it stays false here. The
    // description set afterwards must show neither in the entry nor in the label.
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
    // The entry's data is the bare port name, which the bar works with whatever the text says.
    QCOMPARE(bar.portSelector()->itemData(0).toString(), port.name);
    QCOMPARE(toolWidget::adapterLabel(port), label);
}

void tst_ToolWidgetPorts::firstListSelectsItsFirstPortAndSaysNothing()
{
    toolWidget bar;
    // The spies are in place before the first list, so anything it sets off is counted.
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    bar.showPorts({kCp2102, kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));
    // With no earlier list to compare with, an adapter found at the start is not a new one. Its
    // selection is still reported through portChosen, once.
    QCOMPARE(notices.count(), 0);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QString("ttyUSB0"));
}

void tst_ToolWidgetPorts::pluggedAdapterIsSelectedAndNamedWhileDisconnected()
{
    toolWidget bar;
    // Given before the spies exist, so that the selection of ttyS0 is not among the signals
    // counted below.
    bar.showPorts({kBuiltIn});
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    // The new adapter comes in at index 0 and pushes ttyS0 to 1. The selection must move to it
    // with a single portChosen, however many steps the rebuilding of the list takes.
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
    // Picks ttyUSB1, so that the adapter pulled next is another one.
    bar.portSelector()->setCurrentIndex(1);
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    // ttyUSB1 moves from index 1 to 0. The selection goes by name and not by position, and as the
    // chosen port is the same, nothing is reported.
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
    // The selected port is no longer in the list, so the choice falls to its first entry.
    bar.showPorts({kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyS0"));
    QCOMPARE(chosen.last().first().toString(), QString("ttyS0"));
    // An empty list leaves nothing to select, and this is reported as an empty name.
    bar.showPorts({});
    QCOMPARE(bar.portSelector()->count(), 0);
    QCOMPARE(chosen.last().first().toString(), QString());
}

void tst_ToolWidgetPorts::selectionStaysWhileConnected()
{
    toolWidget bar;
    bar.showPorts({kCp2102, kBuiltIn});
    // The click on the button, found by its object name, puts the bar into the state that holds
    // the selection; the next line makes sure it worked.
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
    // A kept port that the new list lacks goes to the end, behind the ports that are there.
    QCOMPARE(entryNames(bar), (QStringList{"ttyUSB1", "ttyS0", "ttyUSB0"}));
    // A second list without the port must not drop it either: the entry is kept for as long as the
    // connection is asked for, not just for one update.
    bar.showPorts({kFtdi, kBuiltIn});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB0"));
    QCOMPARE(notices.count(), 0);
    QCOMPARE(chosen.count(), 0);

    // Disconnected, the port that has gone goes from the list too.
    QTest::mouseClick(bar.findChild<QPushButton *>("connectButton"), Qt::LeftButton);
    // No new list is given after the second click. The bar itself drops the kept entry and selects
    // the first port left, and portChosen tells of it once.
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
    // Lending the line holds the selection as a connection does, without the connect button.
    bar.setLineLent(true);
    QSignalSpy notices(&bar, &toolWidget::noticeStatus);
    // The new adapter takes index 0 and ttyUSB1 moves from 1 to 2, still selected.
    bar.showPorts({kCp2102, kBuiltIn, kFtdi});
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB1"));
    QCOMPARE(notices.count(), 0);
    // The held port is still listed, so the end of the loan changes nothing; the adapter that came
    // meanwhile is not selected afterwards.
    bar.setLineLent(false);
    QCOMPARE(bar.selectedPortName(), QString("ttyUSB1"));
}

void tst_ToolWidgetPorts::userChoiceNamesThePortNotItsText()
{
    toolWidget bar;
    bar.showPorts({kBuiltIn, kCp2102});
    QSignalSpy chosen(&bar, &toolWidget::portChosen);
    // The entry's text has the description and serial number in it, yet the signal must carry the
    // plain port name.
    bar.portSelector()->setCurrentIndex(1);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().first().toString(), QString("ttyUSB0"));
}

// Real widgets are made here, so the tests need a full QApplication.
QTEST_MAIN(tst_ToolWidgetPorts)
#include "tst_toolwidget_ports.moc"
