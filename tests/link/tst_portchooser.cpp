// What the port selector shows and selects as the port list changes, without the widget: the
// start-up list, a plugged adapter, a pulled one, and a line held by a connection.

#include "portchooser.h"

#include <QTest>

namespace {

// Each description carries a name and nothing else, so the cases below rest on names and their
// order. The fields left alone keep the defaults of PortDescription.
QList<PortDescription> ports(const QStringList &names)
{
    QList<PortDescription> list;
    for (const QString &name : names) {
        PortDescription port;
        port.name = name;
        list.append(port);
    }
    return list;
}

QStringList names(const QList<PortDescription> &list)
{
    QStringList out;
    for (const PortDescription &port : list)
        out.append(port.name);
    return out;
}

} // namespace

class TestPortChooser : public QObject
{
    Q_OBJECT

private slots:
    void choiceFollowsTheList_data();
    void choiceFollowsTheList();
    void heldPortIsReleasedWithTheLine();
};

void TestPortChooser::choiceFollowsTheList_data()
{
    // "before" goes to the first take(); "selected", "held" and "after" go to the second, whose
    // result must match "shown", "chosen" and "plugged". An empty "plugged" means that no adapter
    // is announced.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("plugged");

    // ttyUSB0 is in the second list and not in the first. With the line free it is announced and
    // takes the selection from ttyS0.
    QTest::newRow("plugged, line free") << QStringList{"ttyS0"} << "ttyS0" << false
                                        << QStringList{"ttyUSB0", "ttyS0"} << QStringList{"ttyUSB0", "ttyS0"}
                                        << "ttyUSB0" << "ttyUSB0";
    // The same two lists with the line held: the new adapter is shown, but the selection stays on
    // ttyS0 and nothing is announced.
    QTest::newRow("plugged, line held") << QStringList{"ttyS0"} << "ttyS0" << true
                                        << QStringList{"ttyUSB0", "ttyS0"} << QStringList{"ttyUSB0", "ttyS0"}
                                        << "ttyS0" << "";
    QTest::newRow("plugged, held with nothing selected")
        << QStringList{} << "" << true << QStringList{"ttyUSB0"} << QStringList{"ttyUSB0"} << "" << "";
    QTest::newRow("another pulled") << QStringList{"ttyUSB0", "ttyUSB1"} << "ttyUSB1" << false
                                    << QStringList{"ttyUSB1"} << QStringList{"ttyUSB1"} << "ttyUSB1" << "";
    QTest::newRow("selected pulled, line free") << QStringList{"ttyUSB0", "ttyS0"} << "ttyUSB0" << false
                                                << QStringList{"ttyS0"} << QStringList{"ttyS0"} << "ttyS0" << "";
    // A held port that is gone from the list goes back in at the end: {"ttyS0"} is shown as ttyS0,
    // ttyUSB0, although ttyUSB0 came first before it was pulled.
    QTest::newRow("selected pulled, line held") << QStringList{"ttyUSB0", "ttyS0"} << "ttyUSB0" << true
                                                << QStringList{"ttyS0"} << QStringList{"ttyS0", "ttyUSB0"}
                                                << "ttyUSB0" << "";
    // Both lists have one entry, so comparing their lengths would miss the change: names have to
    // be compared.
    QTest::newRow("replaced by another") << QStringList{"ttyUSB0"} << "ttyUSB0" << false << QStringList{"ttyUSB1"}
                                         << QStringList{"ttyUSB1"} << "ttyUSB1" << "ttyUSB1";
    QTest::newRow("the last one pulled") << QStringList{"ttyUSB0"} << "ttyUSB0" << false << QStringList{}
                                         << QStringList{} << "" << "";
}

void TestPortChooser::choiceFollowsTheList()
{
    QFETCH(QStringList, before);
    QFETCH(QString, selected);
    QFETCH(bool, held);
    QFETCH(QStringList, after);
    QFETCH(QStringList, shown);
    QFETCH(QString, chosen);
    QFETCH(QString, plugged);
    PortChooser chooser;
    // This call must come first: it gives the chooser the list that the second call is compared
    // with, as that one passes only the new list.
    const PortChoice first = chooser.take(ports(before), QString(), false);
    QVERIFY2(!first.plugged, "the list at start-up announced an adapter");
    // value(0) gives an empty string for an empty list, which is the selection expected when there
    // is no port at the start.
    QCOMPARE(first.selected, before.value(0));
    const PortChoice choice = chooser.take(ports(after), selected, held);
    QCOMPARE(names(choice.shown), shown);
    QCOMPARE(choice.selected, chosen);
    QCOMPARE(choice.plugged ? choice.plugged->name : QString(), plugged);
}

void TestPortChooser::heldPortIsReleasedWithTheLine()
{
    PortChooser chooser;
    chooser.take(ports({"ttyUSB0", "ttyS0"}), QString(), false);
    const PortChoice held = chooser.take(ports({"ttyS0"}), "ttyUSB0", true);
    QCOMPARE(names(held.shown), (QStringList{"ttyS0", "ttyUSB0"}));
    // Still gone in the next list: still shown.
    QCOMPARE(names(chooser.take(ports({"ttyS0"}), "ttyUSB0", true).shown), (QStringList{"ttyS0", "ttyUSB0"}));

    // The 2 matches the two entries last shown, ttyS0 and the held ttyUSB0. One port is really
    // there, so the release has a shorter list to give and moves the selection to ttyS0.
    const std::optional<PortChoice> released = chooser.release("ttyUSB0", 2);
    QVERIFY(released.has_value());
    QCOMPARE(names(released->shown), QStringList{"ttyS0"});
    QCOMPARE(released->selected, QString("ttyS0"));
    // Nothing to change when the selector shows the list already.
    QVERIFY(!chooser.release("ttyS0", 1).has_value());
}

QTEST_APPLESS_MAIN(TestPortChooser)
#include "tst_portchooser.moc"
