#pragma once

// The feedback program's window: the user describes the problem and saves the report, one zip
// archive, where they choose; the window says where it went. Nothing is sent anywhere. It opens
// centred over the main window the first time, and where the user left it after that.

#include "reportcontents.h"
#include "windowplacement.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class FeedbackWindow : public QWidget
{
    Q_OBJECT

public:
    // Asks the user where to save the report; empty when they cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;
    // Tells the user why the report was not saved.
    using Messenger = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

    // The name its place is kept under (WindowPlacement).
    static constexpr char kPlacementName[] = "Feedback";

    explicit FeedbackWindow(const ReportContents::Sources &sources = ReportContents::Sources::standard(),
                            QWidget *parent = nullptr);
    ~FeedbackWindow() override;

    // Shows the window where the user left it, or centred over this rectangle of the screen.
    void openOver(const QRect &over);

    // The toolkit's save dialog and message box until replaced.
    void setFileChooser(const FileChooser &chooser) { chooseFile = chooser; }
    void setMessenger(const Messenger &messenger) { tell = messenger; }

public slots:
    void onSaveReport();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    ReportContents::Sources sources;
    WindowPlacement placement{QLatin1String(kPlacementName)};
    QPlainTextEdit *description = nullptr;
    QLabel *status = nullptr;
    FileChooser chooseFile;
    Messenger tell;
};
