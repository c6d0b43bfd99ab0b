#pragma once
// A shown window over one QML text for the view benchmarks: the program's
// controls style, its compiled modules, the context names the view reads,
// and the root standing in for the main window (`appWindow`).

#include "GuiController.h"
#include "QmlCall.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointF>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <utility>

namespace benchsupport
{

// Everything queued, then a frame of `window`, then the deletion of the
// items the frame let go, as the program's event loop deletes them: outside
// a running loop nothing would, and each later round would pay for all the
// items left over from the earlier ones.
inline void DrawFrame(QQuickWindow& window)
{
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grabWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's controls style, set before the first QML that imports the
// controls.
inline void UseProgramStyle()
{
    if (QQuickStyle::name() != QLatin1String(OrvAdmin::GuiController::kQuickControlsStyle))
        QQuickStyle::setStyle(QString::fromLatin1(OrvAdmin::GuiController::kQuickControlsStyle));
}

class BenchQmlView
{
public:
    // `name` only tells the runs apart in QML messages.
    BenchQmlView(const QString& qml, const QString& name,
                 std::initializer_list<std::pair<const char*, QObject*>> contextNames, QSize size)
    {
        UseProgramStyle();
        m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        for (const auto& [contextName, object] : contextNames)
            m_engine.rootContext()->setContextProperty(QString::fromLatin1(contextName), object);
        QQmlComponent component(&m_engine);
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/admin_gui_bench/%1.qml").arg(name)));
        QObject* created = component.beginCreate(m_engine.rootContext());
        m_root.reset(qobject_cast<QQuickItem*>(created));
        if (!m_root)
        {
            delete created;
            m_error = component.errorString();
            return;
        }
        m_engine.rootContext()->setContextProperty(QStringLiteral("appWindow"), m_root.get());
        m_root->setParentItem(m_window.contentItem());
        component.completeCreate();
        m_window.resize(size);
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            m_error = QStringLiteral("the window is never shown");
        Frame();
    }
    ~BenchQmlView() { m_root.reset(); }
    BenchQmlView(const BenchQmlView&) = delete;
    BenchQmlView& operator=(const BenchQmlView&) = delete;

    const QString& Error() const { return m_error; }
    QQuickWindow& Window() { return m_window; }
    QQuickItem* Root() const { return m_root.get(); }
    // An item the root names by a property; an error when it has none.
    QQuickItem* Member(const char* property)
    {
        auto* item = m_root ? qvariant_cast<QQuickItem*>(m_root->property(property)) : nullptr;
        if (item == nullptr && m_error.isEmpty())
            m_error = QStringLiteral("the view has no %1").arg(QString::fromLatin1(property));
        return item;
    }
    // A function of `target` with no argument or one.
    static QVariant Call(QObject* target, const char* method, const QVariant& argument = {})
    {
        return CallQml(target, method, argument);
    }
    void Frame() { DrawFrame(m_window); }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    QString m_error;
};

// A benchmark's view made and dropped by its root's `shown` flag, the made
// view being the root's `view`: what the rounds of PageRounds.h drive. A
// benchmark derives from it and adds what its own view has.
class ShownViewBench
{
public:
    ShownViewBench(const QString& qml, const QString& name,
                   std::initializer_list<std::pair<const char*, QObject*>> contextNames, QSize size)
        : m_view(qml, name, contextNames, size)
    {
    }

    const QString& Error() const { return m_error.isEmpty() ? m_view.Error() : m_error; }
    void Make() { m_view.Root()->setProperty("shown", true); }
    void Drop()
    {
        m_view.Root()->setProperty("shown", false);
        Frame();
    }
    void Frame() { m_view.Frame(); }
    // Drawn, and drawn again once the view has laid out what it put off to
    // the end of the turn.
    void Relaid()
    {
        Frame();
        Frame();
    }
    QQuickItem* View() const { return qvariant_cast<QQuickItem*>(m_view.Root()->property("view")); }
    // The item of that object name in the made view, or null.
    QQuickItem* InView(const QString& name) const
    {
        QQuickItem* view = View();
        return view ? view->findChild<QQuickItem*>(name) : nullptr;
    }

protected:
    BenchQmlView m_view;
    QString m_error;
};

// Where an item lies in the bench's window, and its size: a plain reference
// is made at the measured view's table's place.
struct ItemPlace
{
    QPointF place;
    double width = 0;
    double height = 0;
};

inline ItemPlace PlaceOf(QQuickItem* item, QQuickItem* root)
{
    ItemPlace place;
    if (item != nullptr)
    {
        place.place = item->mapToItem(root, QPointF(0, 0));
        place.width = item->width();
        place.height = item->height();
    }
    return place;
}

// The delegates a table or list holds now (in view and kept for reuse).
inline double ItemsMadeIn(QQuickItem* view)
{
    auto* content = view ? view->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? static_cast<double>(content->childItems().size()) : 0;
}

// A view whose root names, by a property, the one item a benchmark drives:
// calls of that item and of the window (the root), and the window's height.
class MemberBenchView : public BenchQmlView
{
public:
    MemberBenchView(const QString& qml, const QString& name, const char* member,
                    std::initializer_list<std::pair<const char*, QObject*>> contextNames, QSize size)
        : BenchQmlView(qml, name, contextNames, size), m_member(Member(member))
    {
    }

    QVariant Call(const char* method, const QVariant& argument = {})
    {
        return BenchQmlView::Call(m_member, method, argument);
    }
    QVariant CallWindow(const char* method, const QVariant& argument = {})
    {
        return BenchQmlView::Call(Root(), method, argument);
    }
    double Height() { return Window().height(); }

private:
    QQuickItem* m_member;
};

} // namespace benchsupport
