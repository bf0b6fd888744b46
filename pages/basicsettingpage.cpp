#include "basicsettingpage.h"

#include "gimbalstore.h"
#include "ui_basicsettingpage.h"

#include <QDebug>

BasicSettingPage::BasicSettingPage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , form(new Ui::BasicSettingPage)
    , link(link)
    , languageCode(language)
{
    form->setupUi(this);
}

BasicSettingPage::~BasicSettingPage()
{
    delete form;
}

void BasicSettingPage::updatePage()
{
    quint8 tiltChannel = 0;
    {
        const std::lock_guard<std::mutex> lock(gimbalParamMutex);
        tiltChannel = gimbalParam.index[1];
    }
    qDebug().noquote() << QStringLiteral("basic updatePage:%1").arg(tiltChannel);
}

void BasicSettingPage::updateTelemetryInfo()
{
}
