#pragma once

// The program's only window: frameless, 850 × 600, rounded. It owns the gimbal link and the four
// pieces of the interface, wires them together, and carries out the title bar's and the tool
// bar's requests. It remembers the language and the port in "sys.ini".

#include "portsource.h"
#include "portwatch.h"
#include "systemsettings.h"
#include "userdialogs.h"

#include <QWidget>

#include <functional>
#include <memory>

class Commrt;
class contentWidget;
class statusWidget;
class titleWidget;
class toolWidget;

class mainWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidthPx = 850;
    static constexpr int kHeightPx = 600;
    static constexpr int kCornerRadiusPx = 5;
    // The frame's picture, and the same without the rows the pages cover.
    static constexpr char kFramePicture[] = "://images/frame.png";
    static constexpr char kFrameEdgesPicture[] = "://images/frame_edges.png";
    // Where the language menu opens, just below the title bar's language button.
    static constexpr int kLanguageMenuX = 78;
    static constexpr int kLanguageMenuY = 30;

    // The running program's window: its files beside it, the system's ports in the list, which
    // follows the adapters as they are plugged in and pulled out.
    explicit mainWidget(QWidget *parent = nullptr);
    // A window whose "sys.ini", translations, manuals and sibling programs are in this folder,
    // listing these ports, looked at again when the watch, if any, says so.
    mainWidget(const QString &programFolder, PortSource ports, QWidget *parent = nullptr);
    mainWidget(const QString &programFolder, PortSource ports, std::unique_ptr<PortWatch> watch,
               QWidget *parent = nullptr);
    ~mainWidget() override;

    quint8 languageCode() const { return langCode; }
    // The dialogs the window and its pages ask the user through; the toolkit's until replaced.
    void setDialogs(const UserDialogs &replacement);
    // What "Restart Now" does after a change of language: closes the window as its close button
    // does and has main start the program again, until replaced.
    void setRestart(const std::function<void()> &replacement) { restart = replacement; }
    // Whether the port selector shows the system's ports yet: they are listed on the first turn
    // of the event loop after the window is first painted.
    bool portsListed() const { return listed; }

public slots:
    void changeListWidget(int index);
    // The system or the session ends the program (SIGTERM, SIGINT, SIGHUP, logout): it closes as
    // by the title bar's close and keeps sys.ini, but asks nothing; an upgrade under way is
    // stopped as by a cancel.
    void closeForShutdown(const QString &reason);
    // Another start of the program asks for this window: shown again if minimised, raised and
    // made active.
    void bringToFront();

protected:
    void paintEvent(QPaintEvent *event) override;
    // The title bar's close button quits the application, which closes this window first.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void showHelp();
    void showMin();
    void showLanguage();
    void showFeedback();
    void setPicName(QString name);
    void langChangeToEn();
    void langChangeToZh();
    void onWriteFlash();
    void onRunGimbal();
    void onStopGimbal();

private:
    void installTranslator();
    void installToolkitTranslations();
    void connectTitleBar();
    void connectLink();
    void layOutPieces();
    void connectPages();
    // Cuts off the four corners.
    void installRoundedMask();
    // Keeps the window's picture without the rows the pages cover across the whole width:
    // they paint every pixel of their own, so those rows are never seen.
    void keepFramePicture();
    void fillPortSelector();
    void showPorts(const QStringList &names);
    // The box after a choice of language, with "Restart Now" beside OK when the chosen language
    // is not the one in force.
    void showRestartNotice(const QString &text, quint8 chosen);
    void restartProgram();
    // True with a gimbal connected; otherwise says so.
    bool gimbalConnected();

    QString programFolder;
    SystemSettings settings;
    UserDialogs dialogs = UserDialogs::toolkit();
    std::function<void()> restart = [this] { restartProgram(); };
    QSize maskSize;
    QString picName;
    // The picture kept for picName with the rows of framePictureGap taken out; an empty gap
    // when nothing could be.
    QPixmap framePicture;
    QString framePictureName;
    QRect framePictureGap;
    Commrt *commrt;
    std::unique_ptr<PortWatch> portWatch;
    quint8 langCode = LanguageEnglish;
    bool shuttingDown = false;
    bool portListAsked = false;
    bool listed = false;
    toolWidget *tool;
    statusWidget *status;
    contentWidget *content;
    titleWidget *title;
};
