#pragma once

// The basic settings page's help that follows the pointer: each group box is divided into areas,
// and the first area under the pointer names the document that the help pane shows.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QPoint;
class QTextBrowser;
class QWidget;

class HoverHelp : public QObject
{
    Q_OBJECT

public:
    // Shows the first document at once.
    HoverHelp(QTextBrowser *pane, const QString &helpBase, const QString &firstDocument, QObject *parent);

    // A part of a group and its document; an area without controls is the rest of the group.
    // A group's areas are tried in the order they were added.
    void addArea(QWidget *group, QList<const QWidget *> controls, const QString &document);
    // The widgets that report the pointer's moves: the groups, and the controls whose unhandled
    // moves reach their group.
    void track(const QList<QWidget *> &widgets);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Area {
        QList<const QWidget *> controls;  // empty: anywhere in the group
        QString document;
    };

    bool handleMove(QWidget *group, const QPoint &position);
    void show(const QString &document);

    QTextBrowser *pane;
    QString helpBase;
    QString currentDocument;
    QHash<const QWidget *, QList<Area>> areas;
};
