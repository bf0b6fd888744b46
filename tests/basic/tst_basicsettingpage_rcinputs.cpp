// The basic settings page's live RC inputs: the sliders show what the gimbal reports, clamped to
// their range and never editable, each looks as the style draws a slider over its group box, and
// the screen shows them moving as the page drawn whole does, in the toolkit's look and in the
// program's.

#include "basicpagefixture.h"
#include "gimbalstore.h"
#include "shelllook.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <QString>
#include <QTest>

namespace {

const char *const kSliders[] = {"horizontalSliderTilt", "horizontalSliderMode", "horizontalSliderPan"};

// The page style sheet the program's window gives its pages.
QString programLook()
{
    QString problem;
    const QString sheet = ShellLook::pageStyleSheet(&problem);
    if (!problem.isEmpty())
        qFatal("the page style sheet did not open: %s", qPrintable(problem));
    return sheet;
}

// A slider at its value as the style draws it, over its group box as the group box draws itself.
QImage drawnByTheStyle(const QSlider *slider)
{
    QWidget *groupBox = slider->parentWidget();
    QPixmap picture(slider->size());
    picture.fill(Qt::transparent);
    groupBox->render(&picture, QPoint(), QRegion(slider->geometry()), QWidget::DrawWindowBackground);
    QSlider plain(slider->orientation(), groupBox);
    plain.setObjectName(slider->objectName());
    plain.setGeometry(slider->geometry());
    plain.setRange(slider->minimum(), slider->maximum());
    plain.setValue(slider->value());
    plain.setEnabled(slider->isEnabled());
    plain.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_BasicSettingPageRcInputs : public BasicPageFixture
{
    Q_OBJECT

private slots:
    void rcInputsAreClamped_data();
    void rcInputsAreClamped();
    void rcInputsLookAsTheStyleDrawsThem_data();
    void rcInputsLookAsTheStyleDrawsThem();
    void movingRcInputsLeaveNoTraceOnScreen_data();
    void movingRcInputsLeaveNoTraceOnScreen();

private:
    void addLooks();
    void setRcInputs(int input);
};

void tst_BasicSettingPageRcInputs::addLooks()
{
    QTest::addColumn<bool>("programLook");
    QTest::newRow("toolkit's look") << false;
    QTest::newRow("program's look") << true;
}

void tst_BasicSettingPageRcInputs::setRcInputs(int input)
{
    gimbalTelemetry.rcTilt = qint8(input);
    gimbalTelemetry.rcMode = qint8(-input);
    gimbalTelemetry.rcPan = qint8(input / 2);
    page->updateTelemetryInfo();
}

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
    for (const char *name : kSliders)
        QVERIFY(!child<QSlider>(name)->isEnabled());
}

void tst_BasicSettingPageRcInputs::rcInputsLookAsTheStyleDrawsThem_data()
{
    addLooks();
}

void tst_BasicSettingPageRcInputs::rcInputsLookAsTheStyleDrawsThem()
{
    QFETCH(bool, programLook);
    if (programLook)
        page->setStyleSheet(::programLook());
    // Each slider is drawn from pictures of its groove and its handle; at every value, and after
    // a value it was drawn at before, it must look as a slider the style draws whole.
    for (int input : {0, -100, 100, -99, 37, 38, 0, 100}) {
        setRcInputs(input);
        for (const char *name : kSliders) {
            QSlider *slider = child<QSlider>(name);
            QVERIFY2(slider->grab().toImage().convertToFormat(QImage::Format_RGB32) == drawnByTheStyle(slider),
                     qPrintable(QString("%1 at %2 does not look as the style draws it").arg(name).arg(slider->value())));
        }
    }
}

void tst_BasicSettingPageRcInputs::movingRcInputsLeaveNoTraceOnScreen_data()
{
    addLooks();
}

void tst_BasicSettingPageRcInputs::movingRcInputsLeaveNoTraceOnScreen()
{
    QFETCH(bool, programLook);
    if (programLook)
        page->setStyleSheet(::programLook());
    // The sliders are repainted alone, only where a handle was and is; the screen must still show
    // what drawing the whole page shows, for a step of one, a step that leaves the handle where
    // it was, a jump across the groove, and two inputs in a row before the screen is repainted.
    const auto onScreen = [this] {
        return page->screen()->grabWindow(page->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto drawnWhole = [this] { return page->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QList<QList<int>> steps = {{-100}, {-99}, {-98}, {-37}, {0}, {1}, {58}, {100}, {99}, {-60, 20}, {21, -100}};
    for (const QList<int> &inputs : steps) {
        for (int input : inputs)
            setRcInputs(input);
        QTRY_VERIFY2_WITH_TIMEOUT(onScreen() == drawnWhole(),
                                  qPrintable(QString("the screen never showed the sliders at %1 as the page drawn "
                                                     "whole does").arg(inputs.last())),
                                  kGimbalTimeoutMs);
    }
}

QTEST_MAIN(tst_BasicSettingPageRcInputs)
#include "tst_basicsettingpage_rcinputs.moc"
