#include "dialogdriver.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int kPollIntervalMs = 10;
constexpr int kGiveUpAfterPolls = 500;

template <typename Widget>
void pollFor(std::function<Widget *()> find, std::function<void(Widget *)> handle, int pollsLeft)
{
    QTimer::singleShot(kPollIntervalMs, qApp, [=] {
        if (Widget *widget = find()) {
            handle(widget);
            return;
        }
        if (pollsLeft > 0)
            pollFor<Widget>(find, handle, pollsLeft - 1);
    });
}

} // namespace

void DialogDriver::onNextMenu(std::function<void(QMenu *)> handle)
{
    pollFor<QMenu>([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); },
                   [handle](QMenu *menu) {
                       handle(menu);
                       if (menu->isVisible())
                           menu->close();
                   },
                   kGiveUpAfterPolls);
}

void DialogDriver::onNextMessageBox(std::function<void(QMessageBox *)> handle)
{
    pollFor<QMessageBox>([] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); },
                         [handle](QMessageBox *box) {
                             QPointer<QMessageBox> guard(box);
                             handle(box);
                             if (guard && guard->isVisible())
                                 guard->accept();
                         },
                         kGiveUpAfterPolls);
}
