#include "helppane.h"

#include "filelocator.h"
#include "languagecode.h"

#include <QFont>
#include <QTextBrowser>

namespace HelpPane {

QString helpBase(quint8 language)
{
    const QString folder = language == LanguageChinese ? QStringLiteral("doc/zh_CN") : QStringLiteral("doc/en_US");
    // The working directory's documents first; a program started from the desktop menu or from
    // another folder finds the ones beside it or installed with it.
    // fromLocalFile gives "file:///E:/gimbal/..." on Windows and "file:///home/..." elsewhere.
    return QUrl::fromLocalFile(FileLocator().inWorkingFolder(folder) + QLatin1Char('/')).toString();
}

QUrl documentUrl(const QString &helpBase, const QString &document)
{
    return QUrl(helpBase + document);
}

void setUp(QTextBrowser *view, const QString &helpBase, const QString &firstDocument)
{
    view->setStyleSheet(QStringLiteral("background-color:transparent"));
    view->setOpenLinks(true);
    view->setOpenExternalLinks(false);
    show(view, helpBase, firstDocument);
    // The browser hands its font to the document as the standard font.
    QFont font = view->font();
    font.setFamily(QStringLiteral("Arial"));
    view->setFont(font);
}

void show(QTextBrowser *view, const QString &helpBase, const QString &document)
{
    view->setSource(documentUrl(helpBase, document));
    // Only the page chooses the document: no way back through the browser's history.
    view->clearHistory();
}

} // namespace HelpPane
