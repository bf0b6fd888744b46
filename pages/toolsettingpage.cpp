/*
 * Fills the page with widgets from a generated form that the page owns.
 */
#include "toolsettingpage.h"

#include "ui_toolsettingpage.h"

ToolSettingPage::ToolSettingPage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , link(link)
    , form(new Ui::ToolSettingPage)
    , languageCode(language)
{
    form->setupUi(this);
}

ToolSettingPage::~ToolSettingPage()
{
    // The form has no Qt parent that would delete it.
    delete form;
}

void ToolSettingPage::updatePage()
{
}

void ToolSettingPage::updateTelemetryInfo()
{
}
