#include "QuickViewHarness.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubator>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtQuickTest/quicktest.h>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace qttest
{
namespace
{
// The Qt Quick windows on the screen.
std::vector<QQuickWindow*> ShownQuickWindows()
{
    std::vector<QQuickWindow*> shown;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick != nullptr && quick->isExposed())
            shown.push_back(quick);
    return shown;
}

// Waits for the frame of each shown window that has items to lay out. One
// frame is enough: a running animation asks for another layout at every
// frame, and waiting for none to be asked would never end.
void LayOutShownWindowsOnce()
{
    for (QQuickWindow* quick : ShownQuickWindows())
    {
        if (!QQuickTest::qIsPolishScheduled(quick))
            continue;
        bool framed = false;
        const QMetaObject::Connection connection =
            QObject::connect(quick, &QQuickWindow::afterAnimating, quick, [&framed] { framed = true; });
        // The frame comes by a timer of the platform: sleep in the event
        // loop until it, or this wake-up, comes.
        QTimer wake;
        wake.start(1);
        const QDeadlineTimer deadline(2000);
        while (!framed && QQuickTest::qIsPolishScheduled(quick) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QObject::disconnect(connection);
    }
}

// Finishes the delegates a view creates ahead of need, in the windows'
// spare time between frames: a view whose model is reset while one is still
// being created warns that it cancels a row that is no longer there.
void FinishShownWindowsDelegates()
{
    for (QQuickWindow* quick : ShownQuickWindows())
    {
        QQmlEngine* engine = nullptr;
        for (QQuickItem* item : quick->contentItem()->childItems())
            if ((engine = qmlEngine(item)) != nullptr)
                break;
        QQmlIncubationController* controller = engine != nullptr ? engine->incubationController() : nullptr;
        const QDeadlineTimer deadline(2000);
        while (controller != nullptr && controller->incubatingObjectCount() > 0 && !deadline.hasExpired())
            controller->incubateFor(10);
    }
}
} // namespace

void SettleShownWindows()
{
    // Deferred deletes and queued calls, then whatever they queued; the
    // windows laid out after each turn, as what a layout changes can queue
    // work of its own.
    for (int round = 0; round < 3; ++round)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        FinishShownWindowsDelegates();
        LayOutShownWindowsOnce();
    }
}

struct QuickViewHarness::State
{
    // Declared first, so it checks what it recorded after the view has gone.
    QmlWarningRecorder warnings;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQuickItem> loaded;
    int loads = 0;
};

QuickViewHarness::QuickViewHarness(const char* style) : m_state(std::make_unique<State>())
{
    if (QQuickStyle::name() != QLatin1String(style))
        QQuickStyle::setStyle(QString::fromLatin1(style));
    m_state->view = std::make_unique<QQuickView>();
    m_state->view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_state->view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_state->view->resize(800, 600);
}

QuickViewHarness::~QuickViewHarness()
{
    // The loaded item goes before the view, while its engine still exists.
    m_state->loaded.reset();
    m_state->view.reset();
    // The colour scheme is the process's: a test that switched it leaves
    // none behind.
    OrvanelCommon::Ui::ColorSchemeHint::Application()->setColorScheme(OrvanelCommon::Ui::ColorSchemeHint::Unknown);
}

void QuickViewHarness::SetContextProperty(const QString& name, QObject* object)
{
    m_state->view->rootContext()->setContextProperty(name, object);
}

QQuickItem* QuickViewHarness::Load(const QString& qml)
{
    QQuickView& view = *m_state->view;
    QQuickItem* const parent = view.rootObject() ? view.rootObject() : view.contentItem();
    QQmlComponent component(view.engine());
    // Each load at a URL of its own: the engine caches components by URL.
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/qml_view_tests/Loaded%1.qml").arg(++m_state->loads)));
    QObject* created = component.beginCreate(view.rootContext());
    auto* item = qobject_cast<QQuickItem*>(created);
    if (!item)
    {
        delete created;
        ADD_FAILURE() << "the QML does not load as an item: " << component.errorString().toStdString();
        return nullptr;
    }
    item->setParentItem(parent);
    component.completeCreate();
    m_state->loaded.reset(item);
    if (!view.isVisible())
    {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view)) << "the view is never shown";
    }
    view.requestActivate();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view)) << "the view never becomes active";
    Settle();
    return item;
}

QQuickView& QuickViewHarness::View()
{
    return *m_state->view;
}

QQmlEngine& QuickViewHarness::Engine()
{
    return *m_state->view->engine();
}

void QuickViewHarness::ExpectWarning(const QString& pattern)
{
    m_state->warnings.ExpectWarning(pattern);
}

QStringList QuickViewHarness::Warnings() const
{
    return m_state->warnings.Warnings();
}

QQuickItem* QuickViewHarness::Find(const QString& objectName) const
{
    QQuickItem* const loaded = m_state->loaded.get();
    if (!loaded)
    {
        ADD_FAILURE() << "nothing loaded";
        return nullptr;
    }
    if (loaded->objectName() == objectName)
        return loaded;
    auto* found = loaded->findChild<QQuickItem*>(objectName);
    if (!found)
        ADD_FAILURE() << "no item named " << objectName.toStdString();
    return found;
}

QVariant QuickViewHarness::Eval(QObject* scope, const QString& expression)
{
    return Evaluate(*m_state->view->engine(), scope, expression);
}

void QuickViewHarness::Click(QQuickItem* item, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    ASSERT_NE(item, nullptr);
    ClickAt(item, QPointF(item->width() / 2, item->height() / 2), button, mods);
}

void QuickViewHarness::ClickAt(QQuickItem* item, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    ASSERT_NE(item, nullptr);
    LayOutShownWindowsOnce();
    const QPoint point = item->mapToScene(at).toPoint();
    QTest::mouseClick(m_state->view.get(), button, mods, point);
    Settle();
}

void ClickAsShown(QQuickWindow& window, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    (void)window.grabWindow();
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

void QuickViewHarness::Key(int key, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(m_state->view.get(), static_cast<Qt::Key>(key), mods);
    Settle();
}

void QuickViewHarness::Type(const QString& text)
{
    // One key event per character (a surrogate pair is one character), with
    // the character as its text, as a keyboard layout would send it.
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, m_state->view.get(), Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
    Settle();
}

void QuickViewHarness::ReplaceText(QQuickItem* field, const QString& text)
{
    field->forceActiveFocus();
    Key(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        Key(Qt::Key_Delete);
    else
        Type(text);
    Settle();
}

void QuickViewHarness::Settle()
{
    SettleShownWindows();
}

QImage QuickViewHarness::Grab()
{
    return m_state->view->grabWindow();
}
} // namespace qttest
