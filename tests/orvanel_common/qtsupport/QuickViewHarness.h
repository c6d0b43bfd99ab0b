// One shown Qt Quick view for a test of QML components, in a given controls
// style: QML texts loaded as its content, items found by name and driven with
// keys and clicks, expressions evaluated in their scope, and every Qt or QML
// warning recorded so that the test fails on one it did not expect. The
// administrator's tests put their main-window stand-in under it
// (tests/admin/gui/support/QmlViewHarness.h).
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
class QQuickWindow;

namespace qttest
{
// Lets queued work run in turns (deferred deletes, queued calls, bindings,
// `Qt.callLater`) and lays out every shown Qt Quick window before the next
// turn. A window lays out its items (layouts, positioners, a resized view)
// on its next frame, which the platform asks for a few milliseconds after
// the change: without waiting for it, a test that reads a position or
// clicks an item would see the places from before the change on a fast
// machine and the new ones on a slow one.
void SettleShownWindows();

class QuickViewHarness
{
public:
    // The view is 800 x 600, finds the statically linked modules, and is
    // shown once the first item is loaded; one harness at a time (it owns
    // the process's message handler). `style` is the controls style of the
    // process, set before the first QML that imports the controls.
    explicit QuickViewHarness(const char* style);
    // Fails the test on a warning it did not declare, or on a declared one
    // that never came; puts the application's colour-scheme hint back to
    // Unknown.
    ~QuickViewHarness();
    QuickViewHarness(const QuickViewHarness&) = delete;
    QuickViewHarness& operator=(const QuickViewHarness&) = delete;

    // A root-context name the loaded QML reads (before Load).
    void SetContextProperty(const QString& name, QObject* object);
    // Creates the QML text (with its imports) as the view's content (beside
    // the items of the view's source, when it has one), shows the view and
    // waits until it is exposed and active. Fails the test and returns null
    // when the text does not load.
    QQuickItem* Load(const QString& qml);

    QQuickView& View();
    QQmlEngine& Engine();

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

    // A click in the middle of the item (or at `at`, in its coordinates),
    // placed where the item is once the window is laid out.
    void Click(QQuickItem* item, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
    void ClickAt(QQuickItem* item, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = {});
    // Keys go to the view, so the item with the active focus gets them.
    void Key(int key, Qt::KeyboardModifiers mods = {});
    void Type(const QString& text);
    // Replaces the text of `field` as a user does: the focus, all selected,
    // then the text typed (or deleted for an empty one); settled after.
    void ReplaceText(QQuickItem* field, const QString& text);
    // Lets queued work (deferred calls, bindings, `Qt.callLater`) run and
    // lays out the shown windows (SettleShownWindows).
    void Settle();
    QImage Grab();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A left click in the middle of `item` of `window` as a person sees the
// window: what moved since the last frame (a group just expanded, a page
// just shown) is laid out first (a grab polishes the window), or the click
// could land on an item still lying over the target. Queued work is left
// to the caller.
void ClickAsShown(QQuickWindow& window, QQuickItem* item);
} // namespace qttest
