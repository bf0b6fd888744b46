#pragma once

// The help column at each page's left edge: a text browser showing local HTML documents from
// "doc/en_US" or "doc/zh_CN" under the working directory, in the interface language; where the
// working directory has none, the ones beside the program or in its installed data folder.

#include <QString>
#include <QUrl>

class QTextBrowser;

namespace HelpPane {

// The folder URL of the help documents for a language code, from the current working
// directory (see FileLocator::inWorkingFolder): ".../doc/zh_CN/" for 1, ".../doc/en_US/" for
// 0 and for every other code.
QString helpBase(quint8 language);

// A document's URL under a help base.
QUrl documentUrl(const QString &helpBase, const QString &document);

// Makes the browser transparent with "Arial" as its font and shows the first document.
void setUp(QTextBrowser *view, const QString &helpBase, const QString &firstDocument);

// Shows a document in the browser.
void show(QTextBrowser *view, const QString &helpBase, const QString &document);

} // namespace HelpPane
