#pragma once
// A shown window over one QML text for the view benchmarks: the program's
// controls style, its compiled modules, the context names the view reads,
// and the root standing in for the main window (`appWindow`).

#include "GuiController.h"
#include "QmlCall.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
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
