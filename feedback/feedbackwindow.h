#pragma once

// The feedback program's window: the user describes the problem and saves the report, one zip
// archive, where they choose; the window says where it went. Nothing is sent anywhere.

#include "reportcontents.h"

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

    explicit FeedbackWindow(const ReportContents::Sources &sources = ReportContents::Sources::standard(),
                            QWidget *parent = nullptr);

    // The toolkit's save dialog and message box until replaced.
    void setFileChooser(const FileChooser &chooser) { chooseFile = chooser; }
    void setMessenger(const Messenger &messenger) { tell = messenger; }

public slots:
    void onSaveReport();

private:
    ReportContents::Sources sources;
    QPlainTextEdit *description = nullptr;
    QLabel *status = nullptr;
    FileChooser chooseFile;
    Messenger tell;
};
