// The tools page's readings under the program's style sheet: whatever text they show, plain,
// too wide or selected, they look as a read-only line edit beside them with the same text, and
// the screen shows what drawing the whole page shows while they change.

#include "commrt.h"
#include "contentwidget.h"
#include "languagecode.h"
#include "toolsettingpage.h"

#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

constexpr int kScreenTimeoutMs = 5000;
const char *const kReadings[] = {"lineEditGyroX", "lineEditGyroY", "lineEditGyroZ", "lineEditGyroMod",
                                 "lineEditAccX",  "lineEditAccY",  "lineEditAccZ",  "lineEditAccMod",
                                 "lineEditPitch", "lineEditRoll",  "lineEditHeading"};

QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class tst_TelemetryReading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readingLooksAsALineEdit_data();
    void readingLooksAsALineEdit();
    void changingReadingsLeaveNoTraceOnScreen();

private:
    // A link that never connects: the readings are set here, not by the gimbal.
    std::unique_ptr<Commrt> link;
    std::unique_ptr<contentWidget> content;
    ToolSettingPage *page = nullptr;
};

void tst_TelemetryReading::initTestCase()
{
    link = std::make_unique<Commrt>();
    content = std::make_unique<contentWidget>(nullptr, link.get(), LanguageEnglish);
    content->showPage(contentWidget::kToolsPage);
    page = content->findChild<ToolSettingPage *>();
    QVERIFY(page);
    content->findChild<QStackedWidget *>()->setCurrentWidget(page);
    content->show();
    QVERIFY2(QTest::qWaitForWindowExposed(content.get()), "the pages were not shown");
}

void tst_TelemetryReading::cleanupTestCase()
{
    content.reset();
    link.reset();
}

void tst_TelemetryReading::readingLooksAsALineEdit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::newRow("zero") << "1.0" << "0.0" << 0;
    QTest::newRow("negative") << "0.0" << "-12.3" << 0;
    QTest::newRow("gravity") << "9.7" << "9.8" << 0;
    QTest::newRow("heading") << "179.9" << "-180.0" << 0;
    QTest::newRow("empty") << "3.3" << "" << 0;
    QTest::newRow("from empty") << "" << "45.1" << 0;
    QTest::newRow("too wide") << "0.5" << "-1234567890123456789.5" << 0;
    QTest::newRow("back from too wide") << "-1234567890123456789.5" << "0.5" << 0;
    QTest::newRow("selected") << "0.0" << "-45.6" << 3;
}

void tst_TelemetryReading::readingLooksAsALineEdit()
{
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(int, selected);
    for (const char *name : kReadings) {
        auto *reading = page->findChild<QLineEdit *>(name);
        QVERIFY2(reading, name);
        // A line edit as the toolkit paints it, in the same place under the same style sheet.
        QLineEdit stock(reading->parentWidget());
        stock.setReadOnly(true);
        stock.setGeometry(reading->geometry());
        stock.setText(text);
        reading->setText(before);
        picture(reading);
        reading->setText(text);
        if (selected) {
            stock.setSelection(0, selected);
            reading->setSelection(0, selected);
        }
        // Twice: the reading paints a text once as a line edit, then from what it kept.
        for (int paint = 1; paint <= 2; ++paint) {
            QVERIFY2(picture(reading) == picture(&stock),
                     qPrintable(QString("%1 showing \"%2\" after \"%3\" does not look as a line edit (paint %4)")
                                    .arg(name, text, before)
                                    .arg(paint)));
        }
        reading->deselect();
    }
}

void tst_TelemetryReading::changingReadingsLeaveNoTraceOnScreen()
{
    const auto onScreen = [this] {
        return content->screen()->grabWindow(content->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const char *text : {"0.0", "-12.3", "-1234567890123456789.5", "9.8", "", "-180.0"}) {
        for (const char *name : kReadings)
            page->findChild<QLineEdit *>(name)->setText(text);
        QTRY_VERIFY2_WITH_TIMEOUT(onScreen() == picture(content.get()),
                                  qPrintable(QString("the screen never showed the readings at \"%1\" as the "
                                                     "pages drawn whole do").arg(text)),
                                  kScreenTimeoutMs);
    }
}

QTEST_MAIN(tst_TelemetryReading)
#include "tst_telemetryreading.moc"
