// Resources resolved without the engine's file selector where it has nothing
// to choose: a resource in a folder without "+" folders comes back as it is
// and the replaced interceptors are never asked; every other URL goes through
// those interceptors in their order, and an application engine's file
// selector still chooses a "+<selector>" file.

#include "qtsupport/PlainResourceUrlInterceptor.h"

#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlEngine>

#include <gtest/gtest.h>

namespace
{
using QtCommon::PlainResourceUrlInterceptor;

// The test's resources: "plain/View.qml", and "selected/View.qml" beside
// "selected/+extra/View.qml".
const char* const kPlain = "qrc:/url_interceptor_test/plain/View.qml";
const char* const kSelectable = "qrc:/url_interceptor_test/selected/View.qml";
const char* const kSelected = "qrc:/url_interceptor_test/selected/+extra/View.qml";

// Appends its mark to every path it is given and counts the calls.
struct MarkingInterceptor : QQmlAbstractUrlInterceptor
{
    explicit MarkingInterceptor(QString mark) : mark(std::move(mark)) {}
    QUrl intercept(const QUrl& url, DataType) override
    {
        ++calls;
        QUrl marked = url;
        marked.setPath(url.path() + mark);
        return marked;
    }
    QString mark;
    int calls = 0;
};

TEST(PlainResourceUrlInterceptorTest, PlainFoldersPassUnaskedAndOthersGoThroughTheReplacedInOrder)
{
    QQmlEngine engine;
    MarkingInterceptor first(QStringLiteral("-1"));
    MarkingInterceptor second(QStringLiteral("-2"));
    engine.addUrlInterceptor(&first);
    engine.addUrlInterceptor(&second);
    PlainResourceUrlInterceptor::Install(engine);
    ASSERT_EQ(engine.urlInterceptors().size(), 1);

    struct Case
    {
        const char* url;
        bool handedOn;
    };
    const Case cases[] = {
        {kPlain, true},
        // Asked again: the folder's answer is kept.
        {kPlain, true},
        // Either spelling of the scheme; a missing file is its own selection too.
        {"qrc:///url_interceptor_test/plain/Missing.qml", true},
        // A folder with a selector's folder, a file on disk, and paths
        // without a folder.
        {kSelectable, false},
        {"file:///url_interceptor_test/plain/View.qml", false},
        {"qrc:View.qml", false},
    };
    int asked = 0;
    for (const Case& c : cases)
    {
        const QUrl url(QString::fromLatin1(c.url));
        const QUrl result = engine.interceptUrl(url, QQmlAbstractUrlInterceptor::QmlFile);
        if (c.handedOn)
        {
            EXPECT_EQ(result, url) << c.url;
        }
        else
        {
            ++asked;
            EXPECT_EQ(result.path(), url.path() + QStringLiteral("-1-2")) << c.url;
        }
        EXPECT_EQ(first.calls, asked) << c.url;
        EXPECT_EQ(second.calls, asked) << c.url;
    }
}

TEST(PlainResourceUrlInterceptorTest, TheApplicationEnginesFileSelectorStillChooses)
{
    QQmlApplicationEngine engine;
    engine.setExtraFileSelectors({QStringLiteral("extra")});
    // The engine makes its file selector at its first load.
    engine.loadData("import QtQml\nQtObject {}\n");
    const QUrl selectable(QString::fromLatin1(kSelectable));
    const QUrl selected(QString::fromLatin1(kSelected));
    ASSERT_EQ(engine.interceptUrl(selectable, QQmlAbstractUrlInterceptor::QmlFile), selected);

    PlainResourceUrlInterceptor::Install(engine);
    EXPECT_EQ(engine.urlInterceptors().size(), 1);
    EXPECT_EQ(engine.interceptUrl(selectable, QQmlAbstractUrlInterceptor::QmlFile), selected);
    const QUrl plain(QString::fromLatin1(kPlain));
    EXPECT_EQ(engine.interceptUrl(plain, QQmlAbstractUrlInterceptor::QmlFile), plain);
    // Files loaded after the change: the selected one, and the plain one.
    engine.load(selectable);
    engine.load(plain);
    ASSERT_EQ(engine.rootObjects().size(), 3);
    EXPECT_EQ(engine.rootObjects().at(1)->property("from").toString(), QStringLiteral("selected"));
    EXPECT_EQ(engine.rootObjects().at(2)->property("from").toString(), QStringLiteral("plain"));
}
} // namespace
