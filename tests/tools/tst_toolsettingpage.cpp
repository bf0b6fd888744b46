#include <QTest>
class tst_ToolSettingPage : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_ToolSettingPage)
#include "tst_toolsettingpage.moc"
