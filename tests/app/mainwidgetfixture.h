#pragma once

// What the whole window's tests share: a program folder of their own with its "sys.ini", the
// window built in it as the program builds it, with its dialogs answered, and the status bar, the
// buttons and the port selector as the tests read them.
// A test class derives from MainWidgetFixture; its init and cleanup run for it.

#include "dialoganswers.h"
#include "mainwidget.h"
#include "testprogramfolder.h"

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

class MainWidgetFixture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    // Builds the window as the program does, in the test's program folder, listing these ports.
    void makeWindow(const QStringList &ports);
    // The same, listing those of these device paths that lead to a device, and looking again
    // whenever one of them is made or removed, as the program does with LUMK4R_PORTS.
    void makeWatchedWindow(const QStringList &paths);
    void showWindow();
    QString sysIniPath() const { return folder->sysIniPath(); }
    void writeSysIni(const QString &key, const QString &value) const
    {
        QSettings(sysIniPath(), QSettings::IniFormat).setValue(key, value);
    }
    QString statusText() const { return window->findChild<QLabel *>("statusLabel")->text(); }
    QPushButton *button(const char *name) const { return window->findChild<QPushButton *>(name); }
    QComboBox *portSelector() const { return window->findChild<QComboBox *>("portSelector"); }

    std::unique_ptr<TestProgramFolder> folder;
    DialogAnswers answers;
    std::unique_ptr<mainWidget> window;
};
