/*
 * Builds the feedback form and carries a save from the button to the status line. onSaveReport
 * asks chooseFile for a path, has the report collected and written, and shows the outcome in the
 * status label or through tell. Both dialogs are function members that the constructor sets to the
 * toolkit's, so they can be swapped before a save. The window's place is restored before it is
 * shown and kept when it hides.
 */
#include "feedbackwindow.h"

#include "reportarchive.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString askForReportFile(QWidget *parent)
{
    // The local time to the second keeps suggested names apart, as in "LUM K-4R report 2024-03-05
    // 140709.zip". It has no colons, which Windows does not allow in file names.
    const QString suggested = QDir::home().filePath(
        QStringLiteral("LUM K-4R report %1.zip").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"))));
    QString path = QFileDialog::getSaveFileName(parent, FeedbackWindow::tr("Save Report"), suggested,
                                                FeedbackWindow::tr("Zip archives (*.zip)"));
    // Only a name without a suffix is completed: "report" becomes "report.zip", while "report.v2"
    // stays as typed. A cancelled dialog's empty path must stay empty, as onSaveReport tests for
    // it.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".zip");
    return path;
}

void showWarning(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::warning(parent, title, text);
}

} // namespace

FeedbackWindow::FeedbackWindow(const ReportContents::Sources &sources, QWidget *parent)
    : QWidget(parent)
    , sources(sources)
    , chooseFile(askForReportFile)
    , tell(showWarning)
{
    setWindowTitle(tr("LUM K-4R Feedback"));
    resize(560, 420);

    auto *intro = new QLabel(tr("Describe the problem: what you did, what the gimbal did and what you expected."));
    intro->setWordWrap(true);
    description = new QPlainTextEdit;
    description->setObjectName(QStringLiteral("plainTextEditDescription"));
    auto *contents = new QLabel(tr("The report holds your description, the program's and the system's versions, "
                                   "the serial ports, sys.ini, the newest parameter backups and the program's log. "
                                   "It is saved as one file on this computer; nothing is sent anywhere."));
    contents->setWordWrap(true);
    status = new QLabel;
    status->setObjectName(QStringLiteral("labelStatus"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *save = new QPushButton(tr("Save Report…"));
    save->setObjectName(QStringLiteral("pushButtonSaveReport"));
    auto *close = new QPushButton(tr("Close"));
    close->setObjectName(QStringLiteral("pushButtonClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);

    // Installed on this window, the layout makes the window the parent and owner of the widgets
    // added below, which were created without one.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(description, 1);
    layout->addWidget(contents);
    layout->addWidget(status);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &FeedbackWindow::onSaveReport);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// hideEvent cannot do this for a window destroyed while open: by the time the QWidget part hides
// it, virtual calls no longer reach this class.
FeedbackWindow::~FeedbackWindow()
{
    // Still open when the program ends: kept as it stands.
    if (isVisible())
        placement.keep(*this);
}

void FeedbackWindow::openOver(const QRect &over)
{
    placement.place(*this, over);
    show();
}

void FeedbackWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    placement.keep(*this);
}

void FeedbackWindow::onSaveReport()
{
    const QString path = chooseFile(this);
    if (path.isEmpty())
        return;
    // Collected after a path is chosen, so cancelling reads nothing and each save gathers the
    // files afresh.
    const QString problem =
        ReportArchive::write(path, ReportContents::collect(description->toPlainText(), sources));
    if (!problem.isEmpty()) {
        // Otherwise an earlier save's success message would still stand after this failure.
        status->clear();
        // The path and the reason go into one arg call, so a "%2" inside the path is not taken for
        // a placeholder.
        tell(this, tr("Save Report"),
             tr("The report was not saved to %1: %2.").arg(QDir::toNativeSeparators(path), problem));
        return;
    }
    status->setText(tr("The report is saved in %1. Send this file to support yourself; this program sends nothing.")
                        .arg(QDir::toNativeSeparators(path)));
}
