// One shown Qt Quick view for a test of QML components: the program's QML
// modules, a recording stand-in for the main window (`appWindow`), and every
// Qt or QML warning recorded so that the test fails on one it did not expect.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QImage>

#include <memory>

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickView;

namespace guitest
{
class QmlViewHarness
{
public:
    // The view is 800 x 600 and shown once the first item is loaded; one
    // harness at a time (it owns the process's message handler).
    QmlViewHarness();
    // Fails the test on a warning it did not declare, or on a declared one
    // that never came.
    ~QmlViewHarness();
    QmlViewHarness(const QmlViewHarness&) = delete;
    QmlViewHarness& operator=(const QmlViewHarness&) = delete;

    // A root-context name the loaded QML reads (before Load).
    void SetContextProperty(const QString& name, QObject* object);
    // Creates the QML text (with its imports) as the view's content, beside
    // the stand-in's items, shows the view and waits until it is exposed.
    // Fails the test and returns null when the text does not load.
    QQuickItem* Load(const QString& qml);

    QQuickView& View();
    QQmlEngine& Engine();
    // The main window's stand-in: `generalSettings.autoApplyChanges`
    // (writable), `globalTextContextMenu` (a menu with `enableSelectAll`,
    // `enableCut`, `enableCopy`, `enablePaste`, `target`) and the window's
    // functions, each call of which is recorded.
    QObject* AppWindow();
    // "name(arg, ...)" per recorded call of a stand-in function, in order.
    QStringList AppWindowCalls() const;

    // Declares the one warning (a regular expression) this test expects;
    // it must come.
    void ExpectWarning(const QString& pattern);
    // Warnings recorded so far that were not expected.
    QStringList Warnings() const;

    // An item below the loaded one by its objectName; fails the test when
    // there is none.
    QQuickItem* Find(const QString& objectName) const;
    // A QML expression evaluated in the scope of an object (its context).
    QVariant Eval(QObject* scope, const QString& expression);

    // A click in the middle of the item (or at `at`, in its coordinates).
    void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
    void ClickAt(QQuickItem* item, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = {});
    // Keys go to the view, so the item with the active focus gets them.
    void Key(int key, Qt::KeyboardModifiers mods = {});
    void Type(const QString& text);
    // Lets queued work (deferred calls, bindings, `Qt.callLater`) run.
    void Settle();
    QImage Grab();

private:
    struct State;
    std::unique_ptr<State> m_state;
};
} // namespace guitest
