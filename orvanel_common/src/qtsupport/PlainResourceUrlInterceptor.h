#pragma once
// Resources resolved without the application engine's file selector where it
// has nothing to choose.
//
// A QQmlApplicationEngine passes every URL it resolves (each QML file, each
// picture of every delegate a view makes) through a file selector, which
// looks beside the file for a "+<selector>" folder for each of about ten
// selectors: a walk down the resource tree for every one of them, every
// time, and the tree views' cells have many pictures. A file whose folder
// has no "+" folder is always its own selection, and the resources do not
// change while the program runs: so each resource folder is looked at once,
// and a URL in a folder without such folders is handed on as it is. Every
// other URL (files on disk, Qt's own dialogs, which choose their style's
// files so) still goes through the interceptors the engine had.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QQmlAbstractUrlInterceptor>

class QQmlEngine;

namespace QtCommon
{
// The engine's child: the engine keeps only a pointer to its interceptors,
// and its children go after its last resolution.
class PlainResourceUrlInterceptor final : public QObject, public QQmlAbstractUrlInterceptor
{
public:
    // Puts one interceptor in place of those `engine` has now, which it
    // asks, in their order, about the URLs it does not hand on itself. An
    // application engine makes its file selector at its first load, so this
    // comes after that. The new interceptor lives as long as the engine.
    static void Install(QQmlEngine& engine);

    QUrl intercept(const QUrl& url, DataType type) override;

private:
    PlainResourceUrlInterceptor(QQmlEngine& engine, QList<QQmlAbstractUrlInterceptor*> replaced);

    // Whether `url` is a resource in a folder without selector folders.
    bool NeedsNoSelection(const QUrl& url);

    QList<QQmlAbstractUrlInterceptor*> m_replaced;
    // The engine's type loader resolves from its own thread too.
    QMutex m_mutex;
    // Resource folder (":/a/b") -> whether it holds a "+" folder.
    QHash<QString, bool> m_hasSelectorFolder;
};
} // namespace QtCommon
