/*
 * Polls from the event loop for an open menu or message box, because the code that opens one waits
 * in a loop of its own until it closes. Ask for the next one before running that code. Each
 * request is a chain of single-shot timers that ends at the first match or by giving up.
 */
#include "dialogdriver.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr int kPollIntervalMs = 10;
// At 10 ms a poll, this is about 5 seconds.
constexpr int kGiveUpAfterPolls = 500;

// When the awaited one never opens, whatever else holds the test up is closed, so that the test
// fails on its own checks instead of hanging.
void giveUp()
{
    qWarning("DialogDriver: the awaited menu or message box did not open");
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

template <typename Widget>
void pollFor(std::function<Widget *()> find, std::function<void(Widget *)> handle, int pollsLeft)
{
    QTimer::singleShot(kPollIntervalMs, qApp, [=] {
        // A popup or modal window of another type gives null from the cast, so the polling goes on
        // past it.
        if (Widget *widget = find()) {
            handle(widget);
            return;
        }
        if (pollsLeft > 0)
            pollFor<Widget>(find, handle, pollsLeft - 1);
        else
            giveUp();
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
                             // The callback may close the box and so let its owner destroy it; the
                             // guard is null then and the box is not touched again.
                             QPointer<QMessageBox> guard(box);
                             handle(box);
                             if (guard && guard->isVisible())
                                 guard->accept();
                         },
                         kGiveUpAfterPolls);
}
