// The whole window, as the program builds it: its shape and its picture, every button's text in
// either language, the page list and the page signals the container relays, and the status bar's
// answers when the manual or the feedback program is missing, the message when no program opens
// the manual, the feedback program started over the window, and a second start's raise request.

#include "contentwidget.h"
#include "instancechannel.h"
#include "mainwidget.h"
#include "mainwidgetfixture.h"
#include "siblingfiles.h"
#include "singleinstanceguard.h"
#include "sysbutton.h"
#include "toolsettingpage.h"
#include "toolwidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_MainWidgetWindow : public MainWidgetFixture
{
    Q_OBJECT

private slots:
    void windowShape();
    void windowPictureLooksAsTheWholePicture();
    void everyButtonTextFits_data();
    void everyButtonTextFits();

    void pageListSwitchesAndRefreshes();
    void containerRelaysPageSignals();

    void missingManualAndFeedbackProgram();
#ifdef Q_OS_UNIX
    void manualThatNoProgramOpensIsReported_data();
    void manualThatNoProgramOpensIsReported();
    void feedbackProgramIsToldWhereTheWindowIs();
#endif
    void secondStartRaisesTheWindow();
};

void tst_MainWidgetWindow::windowShape()
{
    makeWindow({});
    QCOMPARE(window->size(), QSize(850, 600));
    QCOMPARE(window->minimumSize(), QSize(850, 600));
    QCOMPARE(window->maximumSize(), QSize(850, 600));
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // The corners are cut off, the rest stays.
    QTRY_VERIFY2(!window->mask().isEmpty(), "the window got no rounded mask");
    const QRegion mask = window->mask();
    for (const QPoint corner : {QPoint(0, 0), QPoint(849, 0), QPoint(0, 599), QPoint(849, 599)})
        QVERIFY(!mask.contains(corner));
    for (const QPoint inside : {QPoint(5, 0), QPoint(0, 5), QPoint(425, 300), QPoint(844, 599)})
        QVERIFY(mask.contains(inside));

    QTest::mouseClick(window->findChild<sysButton *>("minButton"), Qt::LeftButton);
    QVERIFY(window->isMinimized());
}

void tst_MainWidgetWindow::windowPictureLooksAsTheWholePicture()
{
    makeWindow({});
    // The window's own painting, without the pieces on it, against the whole picture drawn as
    // the window's outline; the rows the pages cover and the cut-off corners are left out.
    QImage drawn(window->size(), QImage::Format_RGB32);
    drawn.fill(Qt::red);
    window->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QImage whole(window->size(), QImage::Format_RGB32);
    {
        QPainter painter(&whole);
        painter.fillRect(whole.rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QBrush(QPixmap(":/images/frame.png")));
        painter.setPen(Qt::black);
        painter.drawRoundedRect(whole.rect(), mainWidget::kCornerRadiusPx, mainWidget::kCornerRadiusPx,
                                Qt::AbsoluteSize);
    }
    const QRect pages = window->findChild<contentWidget *>()->geometry();
    QCOMPARE(pages, QRect(0, 125, 850, 435));
    QTRY_VERIFY2(!window->mask().isEmpty(), "the window got no rounded mask");
    const QRegion unseen = QRegion(pages) + (QRegion(window->rect()) - window->mask());
    for (QImage *image : {&drawn, &whole}) {
        QPainter painter(image);
        painter.setClipRegion(unseen);
        painter.fillRect(image->rect(), Qt::black);
    }
    QVERIFY2(drawn == whole, "the window's picture differs from the whole picture outside the pages");
}

void tst_MainWidgetWindow::everyButtonTextFits_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "0";
    QTest::newRow("Chinese") << "1";
}

void tst_MainWidgetWindow::everyButtonTextFits()
{
    // A text is cut, or touches the frame, with less room than this on either side.
    constexpr int kRoomPx = 4;
    QFETCH(QString, language);
    writeSysIni("System/lang", language);
    makeWindow({});
    QStringList cut;
    for (int row = 0; row < 3; ++row) {
        window->findChild<toolWidget *>()->pageList()->setCurrentRow(row);
        for (QPushButton *b : window->findChildren<QPushButton *>()) {
            if (!b->isVisible() || b->text().isEmpty())
                continue;
            const int needed = b->fontMetrics().horizontalAdvance(b->text()) + 2 * kRoomPx;
            if (needed > b->contentsRect().width())
                cut << QString("%1 \"%2\" needs %3 px, has %4").arg(b->objectName(), b->text()).arg(needed)
                           .arg(b->contentsRect().width());
        }
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

void tst_MainWidgetWindow::pageListSwitchesAndRefreshes()
{
    makeWindow({});
    auto *content = window->findChild<contentWidget *>();
    QListWidget *pages = window->findChild<QListWidget *>("pageList");
    QCOMPARE(content->currentPage(), 0);

    const QRegularExpression refreshed("^basic updatePage:\\d+$");
    QTest::ignoreMessage(QtDebugMsg, refreshed);
    pages->setCurrentRow(1);
    QCOMPARE(content->currentPage(), 1);

    QTest::ignoreMessage(QtDebugMsg, refreshed);
    pages->setCurrentRow(2);
    QCOMPARE(content->currentPage(), 2);

    // The container asks for a row; the list switches the page.
    QTest::ignoreMessage(QtDebugMsg, refreshed);
    emit content->changeListWidgetSignal(0);
    QCOMPARE(pages->currentRow(), 0);
    QCOMPARE(content->currentPage(), 0);

    // The list lost its current item: the previous one's page is shown.
    QTest::ignoreMessage(QtDebugMsg, refreshed);
    content->changePage(nullptr, pages->item(1));
    QCOMPARE(content->currentPage(), 1);
}

void tst_MainWidgetWindow::containerRelaysPageSignals()
{
    makeWindow({});
    window->findChild<QListWidget *>("pageList")->setCurrentRow(contentWidget::kToolsPage);
    auto *tools = window->findChild<ToolSettingPage *>();
    emit tools->noticeStatusChanged("Calibrate Sensor Now...");
    QCOMPARE(statusText(), QString("Calibrate Sensor Now..."));

    // The port was closed for an upgrade while the toggle was off: no disconnect is asked for.
    auto *content = window->findChild<contentWidget *>();
    QSignalSpy disconnects(window->findChild<toolWidget *>(), &toolWidget::serialDisconnect);
    emit content->displayCloseCOMPort();
    QCOMPARE(statusText(), QString("Unconnected"));
    QCOMPARE(button("connectButton")->text(), QString("Connect"));
    QCOMPARE(disconnects.count(), 0);
}

void tst_MainWidgetWindow::missingManualAndFeedbackProgram()
{
    makeWindow({});
    QTest::mouseClick(window->findChild<sysButton *>("helpButton"), Qt::LeftButton);
    QVERIFY2(statusText().contains("Manual/LUM-K-4R-en.pdf"), qPrintable(statusText()));
    QTest::mouseClick(window->findChild<sysButton *>("feedbackButton"), Qt::LeftButton);
    QVERIFY2(statusText().contains(QDir::toNativeSeparators(folder->path())),
             qPrintable(statusText()));
    QVERIFY2(statusText().contains("Voxline"), qPrintable(statusText()));

    // A stored 257 is English: Help looks for the English manual.
    window.reset();
    writeSysIni("System/lang", "257");
    makeWindow({});
    QTest::mouseClick(window->findChild<sysButton *>("helpButton"), Qt::LeftButton);
    QVERIFY2(statusText().contains("Manual/LUM-K-4R-en.pdf"), qPrintable(statusText()));
}

#ifdef Q_OS_UNIX
namespace {

// A program of this name in the folder: a shell script, run with the arguments it is given.
bool writeScript(const QString &folder, const QString &name, const QString &body)
{
    QFile script(QDir(folder).filePath(name));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    script.close();
    return script.setPermissions(script.permissions() | QFile::ExeOwner);
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void tst_MainWidgetWindow::manualThatNoProgramOpensIsReported_data()
{
    QTest::addColumn<QString>("opener");  // the body of the xdg-open found on the path; none when empty
    QTest::addColumn<bool>("reported");
    QTest::newRow("no xdg-open") << QString() << true;
    QTest::newRow("xdg-open finds no PDF viewer") << "printf '%s' \"$1\" > \"$0.asked\"; exit 3" << true;
    QTest::newRow("the viewer fails") << "printf '%s' \"$1\" > \"$0.asked\"; exit 4" << true;
    QTest::newRow("a viewer opens it") << "printf '%s' \"$1\" > \"$0.asked\"; exit 0" << false;
}

void tst_MainWidgetWindow::manualThatNoProgramOpensIsReported()
{
    QFETCH(QString, opener);
    QFETCH(bool, reported);
    QVERIFY(QDir(folder->path()).mkpath("Manual"));
    const QString manual = QDir(folder->path()).filePath("Manual/LUM-K-4R-en.pdf");
    QFile pdf(manual);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    QTemporaryDir bin;
    if (!opener.isEmpty())
        QVERIFY(writeScript(bin.path(), "xdg-open", opener));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    makeWindow({});
    QTest::mouseClick(window->findChild<sysButton *>("helpButton"), Qt::LeftButton);
    qputenv("PATH", path);

    const QString asked = bin.filePath("xdg-open.asked");
    if (!opener.isEmpty())
        QTRY_VERIFY2(QFileInfo(asked).size() > 0, "xdg-open was not asked to open the manual");
    if (!opener.isEmpty())
        QCOMPARE(readAll(asked), manual);
    if (!reported) {
        QCOMPARE(answers->messagesAsked.size(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers->messagesAsked.size(), 1, 10000);
    const DialogAnswers::AskedMessage &box = answers->messagesAsked.first();
    QCOMPARE(box.parent.data(), static_cast<QWidget *>(window.get()));
    QCOMPARE(box.request.icon, QMessageBox::Warning);
    QVERIFY2(box.request.text.contains("could not be opened"), qPrintable(box.request.text));
    QVERIFY2(box.request.informativeText.contains(QDir::toNativeSeparators(manual)),
             qPrintable(box.request.informativeText));
}

void tst_MainWidgetWindow::feedbackProgramIsToldWhereTheWindowIs()
{
    // The feedback program beside the program says where it was asked to open.
    QVERIFY(writeScript(folder->path(), QFileInfo(SiblingFiles::feedbackProgramPath(folder->path())).fileName(),
                        "printf '%s\\n' \"$@\" > \"$0.asked\""));
    makeWindow({});
    window->move(120, 80);
    QTest::mouseClick(window->findChild<sysButton *>("feedbackButton"), Qt::LeftButton);
    const QString asked = SiblingFiles::feedbackProgramPath(folder->path()) + ".asked";
    QTRY_VERIFY2(QFileInfo(asked).size() > 0, "the feedback program did not start");
    const QStringList arguments = readAll(asked).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(SiblingFiles::centreOver(QStringList{"Voxline"} + arguments), window->frameGeometry());
}
#endif

void tst_MainWidgetWindow::secondStartRaisesTheWindow()
{
    QTemporaryDir lockFolder;
    const QString program = lockFolder.filePath("lumk4r");
    SingleInstanceGuard first(program);
    QVERIFY(!first.isRunning());
    makeWindow({});
    const InstanceChannel channel(first.lockFilePath());
    QVERIFY(channel.isListening());
    connect(&channel, &InstanceChannel::raiseRequested, window.get(), &mainWidget::bringToFront);
    window->showMinimized();
    QTRY_VERIFY2(window->isMinimized(), "the window was not minimised");

    // What a second start does before its notice.
    const SingleInstanceGuard second(program);
    QVERIFY(second.isRunning());
    QVERIFY(InstanceChannel::askToRaise(second.lockFilePath()));
    QTRY_VERIFY2(!window->isMinimized() && window->isVisible(), "the running window was not brought back");
    QTRY_VERIFY2(window->isActiveWindow(), "the running window was not made active");

    // Another program's start reaches no window.
    QVERIFY(!InstanceChannel::askToRaise(SingleInstanceGuard::lockFilePathFor(program + "-other")));
}

QTEST_MAIN(tst_MainWidgetWindow)
#include "tst_mainwidget_window.moc"
