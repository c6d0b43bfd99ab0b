/*
 * Answers each URL the engine resolves in one of two ways: a qrc URL whose folder holds no "+"
 * folder comes back unchanged, and the rest run through the interceptors that were there before.
 * Install makes the swap, and from then on the list of replaced interceptors is only read. The
 * folder answers gather in a hash behind a mutex, one entry per folder.
 */
#include "PlainResourceUrlInterceptor.h"

#include <QtCore/QDir>
#include <QtCore/QMutexLocker>
#include <QtCore/QUrl>
#include <QtQml/QQmlEngine>

namespace QtCommon
{
namespace
{
bool HoldsSelectorFolder(const QString& folder)
{
    const QStringList folders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders)
        if (name.startsWith(QLatin1Char('+')))
            return true;
    return false;
}
} // namespace

void PlainResourceUrlInterceptor::Install(QQmlEngine& engine)
{
    const QList<QQmlAbstractUrlInterceptor*> replaced = engine.urlInterceptors();
    for (QQmlAbstractUrlInterceptor* interceptor : replaced)
        engine.removeUrlInterceptor(interceptor);
    engine.addUrlInterceptor(new PlainResourceUrlInterceptor(engine, replaced));
}

PlainResourceUrlInterceptor::PlainResourceUrlInterceptor(QQmlEngine& engine,
                                                         QList<QQmlAbstractUrlInterceptor*> replaced)
    : QObject(&engine), m_replaced(std::move(replaced))
{
}

bool PlainResourceUrlInterceptor::NeedsNoSelection(const QUrl& url)
{
    if (url.scheme() != QLatin1String("qrc"))
        return false;
    const QString path = url.path();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    // ":/a/b/" for "qrc:/a/b/c.png", as the selector looks for it.
    const QString folder = QLatin1Char(':') + path.left(slash + 1);
    // The lock stays held over the folder listing, so two threads asking about one folder cannot
    // both list it or change the hash together.
    QMutexLocker lock(&m_mutex);
    auto known = m_hasSelectorFolder.constFind(folder);
    if (known == m_hasSelectorFolder.cend())
        known = m_hasSelectorFolder.insert(folder, HoldsSelectorFolder(folder));
    return !known.value();
}

QUrl PlainResourceUrlInterceptor::intercept(const QUrl& url, DataType type)
{
    if (NeedsNoSelection(url))
        return url;
    QUrl result = url;
    // Each interceptor gets the result of the one before it, so the order matters.
    for (QQmlAbstractUrlInterceptor* interceptor : m_replaced)
        result = interceptor->intercept(result, type);
    return result;
}
} // namespace QtCommon
