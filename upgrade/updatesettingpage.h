#pragma once

// The third page: the connected gimbal, its firmware, flashing a new image, the software version.

#include <QWidget>

class Commrt;

namespace Ui {
class updatesettingpage;
}

class updatesettingpage : public QWidget
{
    Q_OBJECT

public:
    updatesettingpage(QWidget *parent, Commrt *link, quint8 language);
    ~updatesettingpage() override;

    // Refreshes what the page shows of the gimbal and its firmware.
    void updatePage();

signals:
    // The page has closed the link's port to hand the line to the flashing library.
    void displayCloseCOMPort();

private:
    Commrt *link;
    Ui::updatesettingpage *form;
    quint8 languageCode;
};
