// The basic settings page's live RC inputs: the sliders show what the gimbal reports, clamped to
// their range and never editable, and the screen shows them moving as the page drawn whole does.

#include "basicpagefixture.h"
#include "gimbalstore.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QString>
#include <QTest>

class tst_BasicSettingPageRcInputs : public BasicPageFixture
{
    Q_OBJECT

private slots:
    void rcInputsAreClamped_data();
    void rcInputsAreClamped();
    void movingRcInputsLeaveNoTraceOnScreen();
};

void tst_BasicSettingPageRcInputs::rcInputsAreClamped_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("shown");
    QTest::newRow("-128") << -128 << -100;
    QTest::newRow("-100") << -100 << -100;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("37") << 37 << 37;
    QTest::newRow("127") << 127 << 100;
}

void tst_BasicSettingPageRcInputs::rcInputsAreClamped()
{
    QFETCH(int, input);
    QFETCH(int, shown);
    gimbalTelemetry.rcTilt = qint8(input);
    gimbalTelemetry.rcMode = qint8(-input / 2);
    gimbalTelemetry.rcPan = qint8(input);
    page->updateTelemetryInfo();
    QCOMPARE(child<QSlider>("horizontalSliderTilt")->value(), shown);
    QCOMPARE(child<QSlider>("horizontalSliderMode")->value(), -input / 2);
    QCOMPARE(child<QSlider>("horizontalSliderPan")->value(), shown);
    for (const char *name : {"horizontalSliderTilt", "horizontalSliderMode", "horizontalSliderPan"})
        QVERIFY(!child<QSlider>(name)->isEnabled());
}

void tst_BasicSettingPageRcInputs::movingRcInputsLeaveNoTraceOnScreen()
{
    // The sliders are repainted alone, over a copy of their group box; the screen must still
    // show what drawing the whole page shows.
    const auto onScreen = [this] {
        return page->screen()->grabWindow(page->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnWhole = [this] { return page->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (int input : {-100, -37, 0, 58, 100}) {
        gimbalTelemetry.rcTilt = qint8(input);
        gimbalTelemetry.rcMode = qint8(-input);
        gimbalTelemetry.rcPan = qint8(input / 2);
        page->updateTelemetryInfo();
        QTRY_VERIFY2_WITH_TIMEOUT(onScreen() == drawnWhole(),
                                  qPrintable(QString("the screen never showed the sliders at %1 as the page drawn "
                                                     "whole does").arg(input)),
                                  kGimbalTimeoutMs);
    }
}

QTEST_MAIN(tst_BasicSettingPageRcInputs)
#include "tst_basicsettingpage_rcinputs.moc"
