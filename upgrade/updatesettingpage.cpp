#include "updatesettingpage.h"

#include "ui_updatesettingpage.h"

updatesettingpage::updatesettingpage(QWidget *parent, Commrt *link, quint8 language)
    : QWidget(parent)
    , link(link)
    , form(new Ui::updatesettingpage)
    , languageCode(language)
{
    form->setupUi(this);
}

updatesettingpage::~updatesettingpage()
{
    delete form;
}

void updatesettingpage::updatePage()
{
}
