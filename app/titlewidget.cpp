/*
 * Lays out the window's top bar, passes its button clicks on as signals and moves the parent
 * window when the bar is dragged. A press in the drag area records where it fell and offers the
 * move to the window system; if that declines, mouseMoveEvent() moves the window until the
 * release. The bar must therefore be a direct child of the window it moves. Mouse events on the
 * language word are taken by eventFilter() before the label sees them.
 */
#include "titlewidget.h"

#include "shelllook.h"
#include "sysbutton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace {

constexpr int kTitleLabelHeightPx = 20;

// Twelve spaces before each of border, border-radius and color.
const char kTitleLabelStyle[] =
    "QLabel {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,stop: 0 #0066cc, "
    "stop: 1 #0066cc);            border: 0px solid gray;            border-radius: 2px;"
    "            color: #ffffff;}";

} // namespace

titleWidget::titleWidget(QWidget *parent)
    : QWidget(parent)
{
    const QFont font = ShellLook::arial(QFont::Bold);

    titleLabel = new QLabel(tr("    LUM K-4R  "), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(QLatin1String(kTitleLabelStyle));
    titleLabel->setFixedHeight(kTitleLabelHeightPx);
    titleLabel->setFont(font);

    const QPalette whiteText = ShellLook::windowTextPalette(Qt::white);
    const QFont normalFont = ShellLook::arial(QFont::Normal);
    languageLabel = new QLabel(tr(" Language"), this);
    helpLabel = new QLabel(tr("Help "), this);
    for (QLabel *label : {languageLabel, helpLabel}) {
        label->setPalette(whiteText);
        label->setFont(normalFont);
    }

    languageButton = new sysButton(QStringLiteral("title_bar_menu.png"), tr("Language"), this);
    connect(languageButton, &QPushButton::clicked, this, &titleWidget::showMenu);
    feedbackButton = new sysButton(QStringLiteral("title_bar_feedback.png"), tr("Feedback"), this);
    connect(feedbackButton, &QPushButton::clicked, this, &titleWidget::showFeedback);
    minButton = new sysButton(QStringLiteral("sys_button_min.png"), tr("Min"), this);
    connect(minButton, &QPushButton::clicked, this, &titleWidget::showMin);
    closeButton = new sysButton(QStringLiteral("sys_button_close.png"), tr("Close"), this);
    // Unlike the other buttons, this one goes straight to the application and not through a signal
    // of this class.
    connect(closeButton, &QPushButton::clicked, qApp, &QCoreApplication::quit);
    helpButton = new sysButton(QStringLiteral("title_bar_help.png"), tr("Help"), this);
    connect(helpButton, &QPushButton::clicked, this, &titleWidget::showHelp);
    languageButton->setObjectName(QStringLiteral("languageButton"));
    feedbackButton->setObjectName(QStringLiteral("feedbackButton"));
    minButton->setObjectName(QStringLiteral("minButton"));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    helpButton->setObjectName(QStringLiteral("helpButton"));

    // Tab goes through the buttons as they read, left to right.
    setTabOrder(languageButton, helpButton);
    setTabOrder(helpButton, feedbackButton);
    setTabOrder(feedbackButton, minButton);
    setTabOrder(minButton, closeButton);

    // The word beside the globe opens the same menu.
    languageLabel->setObjectName(QStringLiteral("languageLabel"));
    languageLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() makes one out of its mouse events.
    languageLabel->installEventFilter(this);

    auto *languageBox = new QHBoxLayout;
    languageBox->addWidget(languageButton);
    languageBox->addWidget(languageLabel);
    languageBox->setContentsMargins(20, 0, 0, 0);

    titleLabel->setContentsMargins(5, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addWidget(titleLabel, 0, Qt::AlignVCenter);
    bar->addLayout(languageBox);
    // The stretch takes all the spare width, which keeps the widgets after it at the right edge,
    // in the strip that inDragArea() leaves out.
    bar->addStretch();
    bar->addWidget(helpLabel);
    bar->addWidget(helpButton);
    bar->addWidget(feedbackButton);
    bar->addWidget(minButton);
    bar->addWidget(closeButton);
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    setLayout(bar);

    setFixedHeight(kHeightPx);
    dragging = false;
}

// Returning true ends an event here. A label ignores a plain press, which would then pass to this
// bar and start a drag.
bool titleWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != languageLabel)
        return QWidget::eventFilter(watched, event);
    // A press on the word opens the menu at its release and never drags the window.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        // The label keeps receiving the mouse until the release, even outside its edges, so a
        // press that was dragged off the word is dropped here.
        if (languageLabel->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            emit showMenu();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void titleWidget::mousePressEvent(QMouseEvent *event)
{
    // In a bar 800 pixels wide the last x that starts a drag is 800 - 170 - 1 = 629.
    if (!inDragArea(event->position().toPoint().x()))
        return;
    pressPoint = event->position().toPoint();
    dragging = true;
    // Where the window manager moves windows itself, it does so with its own feel and across
    // screens; elsewhere (and for the other buttons) the bar moves the window by the pointer.
    QWidget *window = parentWidget();
    // The flag is set before this and withdrawn only when the system takes the move over;
    // otherwise mouseMoveEvent() would move the window as well. A window without a native handle
    // yet is moved by the bar.
    if (event->button() == Qt::LeftButton && window && window->windowHandle()
        && window->windowHandle()->startSystemMove())
        dragging = false;
}

void titleWidget::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

// Qt sends the second press of a double click here instead of to mousePressEvent(), so it starts
// no new drag.
void titleWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (inDragArea(event->position().toPoint().x()))
        emit showMax();
}

void titleWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !dragging)
        return;
    QWidget *window = parentWidget();
    if (!window)
        return;
    // Positions are relative to the bar, which travels with the window, so pressPoint stays fixed
    // during a drag. Pressed at x = 100 and moved to 107, the window shifts by 7 and the pointer
    // is at 100 of the bar again.
    window->move(window->pos() + (event->position().toPoint() - pressPoint));
}
