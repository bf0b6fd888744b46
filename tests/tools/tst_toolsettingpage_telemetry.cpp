// The tools page as the user meets it: its help, its buttons and its read-only fields, and the
// telemetry fields, with the simulated gimbal connected and without.

#include "gimbalstore.h"
#include "helppane.h"
#include "languagecode.h"
#include "toolpagefixture.h"
#include "toolsettingpage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QTextBrowser>

// Checks what the tools page shows by finding its widgets under their object names and reading
// their text back. Telemetry takes one path here: values land in the shared gimbalTelemetry,
// updateTelemetryInfo() turns them into text, and field() reads that text. Two tests write
// gimbalTelemetry themselves and call the update directly, while another waits for real readings
// from the simulated gimbal. livePage stands for the connected case and idlePage for the
// unconnected one, where an update must leave the fields as they are.
class tst_ToolSettingPageTelemetry : public ToolPageFixture
{
    Q_OBJECT

private slots:
    void pageShowsToolsHelpAndReadOnlyFields();
    void telemetryTexts_data();
    void telemetryTexts();
    void telemetryFromTheGimbalReachesThePage();
    void telemetryWithoutConnectionChangesNothing();

private:
    QString field(ToolSettingPage *page, const char *name) const
    {
        // The result of findChild is used unchecked, so the name must match a line edit on that
        // page exactly.
        return page->findChild<QLineEdit *>(name)->text();
    }
};

void tst_ToolSettingPageTelemetry::pageShowsToolsHelpAndReadOnlyFields()
{
    auto *help = idlePage->findChild<QTextBrowser *>("webView");
    QCOMPARE(help->source(), HelpPane::documentUrl(HelpPane::helpBase(LanguageEnglish), "tools.html"));
    QCOMPARE(help->size(), QSize(251, 381));
    for (const char *name : {"lineEditGyroX", "lineEditGyroY", "lineEditGyroZ", "lineEditGyroMod",
                             "lineEditAccX", "lineEditAccY", "lineEditAccZ", "lineEditAccMod",
                             "lineEditPitch", "lineEditRoll", "lineEditHeading"})
        QVERIFY2(idlePage->findChild<QLineEdit *>(name)->isReadOnly(), name);
    QCOMPARE(button(idlePage.get(), "pushButtonExportParameters")->text(), QString("Export Parameters"));
    QCOMPARE(button(idlePage.get(), "pushButtonImportParameters")->text(), QString("Import Parameters"));
    QCOMPARE(button(idlePage.get(), "pushButtonCalibSensor")->text(), QString("Calibrate Sensors"));
    QCOMPARE(button(idlePage.get(), "pushButtonCalibAngle")->text(), QString("Calibrate Gimbal Angles"));
}

void tst_ToolSettingPageTelemetry::telemetryTexts_data()
{
    QTest::addColumn<QList<float>>("gyro");
    QTest::addColumn<QList<float>>("accel");
    QTest::addColumn<QList<float>>("attitude");  // pitch, roll, heading
    // gyro X, Y, Z, Mod, accel X, Y, Z, Mod, tilt, roll, pan
    QTest::addColumn<QStringList>("texts");
    // The fourth number is the length of the vector: 9 + 16 + 0 = 25, whose root is 5.0.
    QTest::newRow("3, 4, 0 gives 5.0") << QList<float>{3, 4, 0} << QList<float>{0, 0, 9.81f}
                                       << QList<float>{-12.34f, 2, 0}
                                       << QStringList{"3.0", "4.0", "0.0", "5.0", "0.0", "0.0", "9.8", "9.8",
                                                      "-12.3", "2.0", "0.0"};
    // sqrt(1.5376 + 4 + 4) is about 3.09, shown as 3.1. -179.99 rounds to -180.0 and is not
    // wrapped to the positive side.
    QTest::newRow("negative axes") << QList<float>{-1.24f, 2, -2} << QList<float>{-6, 0, -8}
                                   << QList<float>{45.06f, -0.5f, -179.99f}
                                   << QStringList{"-1.2", "2.0", "-2.0", "3.1", "-6.0", "0.0", "-8.0", "10.0",
                                                  "45.1", "-0.5", "-180.0"};
    // A reading that rounds to zero must lose its minus sign. The length comes from the unrounded
    // axes: sqrt(0.0016 + 0.0016 + 0.000001) is about 0.057, so 0.1 appears beside three zeros.
    QTest::newRow("noise around zero") << QList<float>{-0.04f, 0.04f, -0.001f} << QList<float>{0, 0, -0.02f}
                                       << QList<float>{-0.04f, 0, -0.0f}
                                       << QStringList{"0.0", "0.0", "0.0", "0.1", "0.0", "0.0", "0.0", "0.0",
                                                      "0.0", "0.0", "0.0"};
}

void tst_ToolSettingPageTelemetry::telemetryTexts()
{
    QFETCH(QList<float>, gyro);
    QFETCH(QList<float>, accel);
    QFETCH(QList<float>, attitude);
    QFETCH(QStringList, texts);
    // The gimbal's own telemetry is written in this thread too, only between events.
    for (int axis = 0; axis < 3; ++axis) {
        gimbalTelemetry.gyro[axis] = gyro[axis];
        gimbalTelemetry.accel[axis] = accel[axis];
    }
    gimbalTelemetry.pitch = attitude[0];
    gimbalTelemetry.roll = attitude[1];
    gimbalTelemetry.heading = attitude[2];
    livePage->updateTelemetryInfo();
    // The order must follow the "texts" column, because the two lists are compared index by index.
    const QStringList shown{field(livePage, "lineEditGyroX"),  field(livePage, "lineEditGyroY"),
                            field(livePage, "lineEditGyroZ"),  field(livePage, "lineEditGyroMod"),
                            field(livePage, "lineEditAccX"),   field(livePage, "lineEditAccY"),
                            field(livePage, "lineEditAccZ"),   field(livePage, "lineEditAccMod"),
                            field(livePage, "lineEditPitch"),  field(livePage, "lineEditRoll"),
                            field(livePage, "lineEditHeading")};
    QCOMPARE(shown, texts);
}

void tst_ToolSettingPageTelemetry::telemetryFromTheGimbalReachesThePage()
{
    // The gimbal on the desk feels gravity.
    for (const char *name : {"lineEditAccMod", "lineEditGyroMod"})
        livePage->findChild<QLineEdit *>(name)->clear();
    QTRY_VERIFY2_WITH_TIMEOUT(!field(livePage, "lineEditGyroMod").isEmpty(), "no telemetry reached the page",
                              kGimbalTimeoutMs);
    bool isNumber = false;
    // An unreadable text converts to 0, so isNumber tells that case from a real reading.
    const double gravity = field(livePage, "lineEditAccMod").toDouble(&isNumber);
    QVERIFY(isNumber);
    // The band lies around 9.81, so the field must be in metres per second squared; a value in g,
    // near 1.0, would fail.
    QVERIFY2(gravity > 9.0 && gravity < 10.6, qPrintable(field(livePage, "lineEditAccMod")));
}

void tst_ToolSettingPageTelemetry::telemetryWithoutConnectionChangesNothing()
{
    auto *tilt = idlePage->findChild<QLineEdit *>("lineEditPitch");
    // A marker text: had the page refreshed, it would read -12.3 instead.
    tilt->setText("7.5");
    gimbalTelemetry.pitch = -12.34f;
    gimbalTelemetry.gyro[0] = 3;
    idlePage->updateTelemetryInfo();
    QCOMPARE(tilt->text(), QString("7.5"));
    // A refresh would have put 3.0 here.
    QCOMPARE(field(idlePage.get(), "lineEditGyroX"), QString());
}

QTEST_MAIN(tst_ToolSettingPageTelemetry)
#include "tst_toolsettingpage_telemetry.moc"
