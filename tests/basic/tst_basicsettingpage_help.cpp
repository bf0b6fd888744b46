// The basic settings page's help: the folder its documents are read from, by language and working
// directory, the document the pointer brings up over each control and group, loaded only when it
// changes, and the product picture beside it.

#include "basicpagefixture.h"
#include "basicsettingpage.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

// The tests move the pointer over the fixture's page and read the outcome from the text browser's
// source address, mostly by file name alone.
class tst_BasicSettingPageHelp : public BasicPageFixture
{
    Q_OBJECT

private slots:
    void helpBaseFollowsLanguageAndWorkingDirectory_data();
    void helpBaseFollowsLanguageAndWorkingDirectory();
    void hoverShowsTheSettingsHelp();
    void hoverLoadsOnlyOnChange();
    void productPictureFillsItsLabel();

private:
    QString helpDocument() const { return child<QTextBrowser>("webView")->source().fileName(); }
    // A null position stands for the centre. QPoint counts (0, 0) as null, so the very corner
    // cannot be asked for, while (0, 5) can.
    void hover(const char *name, QPoint position = {})
    {
        QWidget *widget = child<QWidget>(name);
        QTest::mouseMove(widget, position.isNull() ? widget->rect().center() : position);
    }
};

void tst_BasicSettingPageHelp::helpBaseFollowsLanguageAndWorkingDirectory_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::newRow("English") << 0 << "doc/en_US";
    QTest::newRow("Chinese") << 1 << "doc/zh_CN";
    // A code that is neither of the two known languages falls back to the English folder.
    QTest::newRow("unknown code") << 2 << "doc/en_US";
}

void tst_BasicSettingPageHelp::helpBaseFollowsLanguageAndWorkingDirectory()
{
    QFETCH(int, language);
    QFETCH(QString, folder);
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // The working directory is changed only while the page is built, and restored before any
    // comparison, so that a failed check cannot leave the later tests in the temporary folder.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    BasicSettingPage other(nullptr, link.get(), quint8(language));
    QVERIFY(QDir::setCurrent(before));
    // The temporary folder holds no documents, so it is the address that is compared, not the
    // text. It must be absolute: a relative one would no longer point there once the directory is
    // restored.
    const QUrl expected = QUrl::fromLocalFile(QDir(elsewhere.path()).absolutePath() + "/" + folder + "/setting.html");
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->source(), expected);
    QVERIFY(other.findChild<QTextBrowser *>("webView")->source().toString().startsWith("file:///"));
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->styleSheet(), QString("background-color:transparent"));
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->font().family(), QString("Arial"));
    QCOMPARE(other.findChild<QTextBrowser *>("webView")->size(), QSize(251, 381));
}

void tst_BasicSettingPageHelp::hoverShowsTheSettingsHelp()
{
    QCOMPARE(helpDocument(), QString("setting.html"));
    struct Step {
        const char *widget;
        QPoint position;  // in the widget; the centre when null
        const char *document;
    };
    // The order matters, since each step starts from the document the one before it left. The
    // product picture expects init_angle.html only because the label before it brought that up,
    // and the returns to setting.html show that a group's bare area replaces its control's help.
    const QList<Step> steps = {
        {"comboBoxReceiverType", {}, "receiver_type.html"},
        {"groupBoxReceiverType", {2, 2}, "setting.html"},
        // The control's own edge counts as the group's: the comparisons are strict.
        {"comboBoxReceiverType", {1, 5}, "receiver_type.html"},
        {"comboBoxReceiverType", {0, 5}, "setting.html"},
        {"comboBoxDefaultMode", {}, "default_mode.html"},
        {"groupBoxDefaultPanMode", {3, 3}, "setting.html"},
        {"labelPitchArMode", {}, "control_mode.html"},
        {"groupBoxControlMode", {2, 2}, "setting.html"},
        {"comboBoxPitchArMode", {}, "control_mode.html"},
        {"labelRcSensitivityPitch", {}, "max_rotation_speed.html"},
        {"labelInitAngleHeading", {}, "init_angle.html"},
        {"label", {}, "init_angle.html"},  // the product picture keeps the last document
        {"groupBoxAngleLimit", {4, 4}, "angle_limit.html"},
        {"groupBoxMotorTorque", {4, 4}, "motor_torque.html"},
        {"horizontalSliderPan", {}, "ch_pan.html"},  // disabled, yet it shows its help
        {"labelChannelTilt", {}, "ch_tilt.html"},
        {"horizontalSliderMode", {}, "ch_mode.html"},
        {"groupBoxRCMapping", {3, 3}, "ch_mapping.html"},
        {"labelChannelPan", {}, "ch_pan.html"},
    };
    for (const Step &step : steps) {
        hover(step.widget, step.position);
        // The document is compared right after the move, without waiting, so the page has to
        // change it while handling the pointer event.
        QVERIFY2(helpDocument() == QLatin1String(step.document),
                 qPrintable(QString("over %1: %2").arg(step.widget, helpDocument())));
    }
    // The file name alone would not show that the document was read; its text does.
    QCOMPARE(child<QTextBrowser>("webView")->toPlainText(), QString("ch_pan"));
}

void tst_BasicSettingPageHelp::hoverLoadsOnlyOnChange()
{
    auto *view = child<QTextBrowser>("webView");
    // The browser emits sourceChanged when its source is set to another document, so the spy
    // counts loads and not pointer moves.
    QSignalSpy loads(view, &QTextBrowser::sourceChanged);
    auto *group = child<QGroupBox>("groupBoxAngleLimit");
    hover("groupBoxAngleLimit", {4, 4});
    hover("labelAngleLimitPitch");
    hover("groupBoxAngleLimit", group->rect().center());
    hover("labelMin");
    // Four moves between the group's bare area and its labels make one load, the first; the other
    // three find angle_limit.html already shown.
    QCOMPARE(loads.count(), 1);
    QCOMPARE(helpDocument(), QString("angle_limit.html"));
    // A different group brings a different document, hence the second load.
    hover("groupBoxInitialAngle", {4, 4});
    QCOMPARE(loads.count(), 2);
}

void tst_BasicSettingPageHelp::productPictureFillsItsLabel()
{
    auto *label = child<QLabel>("label");
    // The picture and the label have the same size, so it fills the label with no margin and no
    // cropping.
    QCOMPARE(label->pixmap().size(), QSize(220, 130));
    QCOMPARE(label->size(), QSize(220, 130));
}

QTEST_MAIN(tst_BasicSettingPageHelp)
#include "tst_basicsettingpage_help.moc"
