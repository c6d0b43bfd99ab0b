// One shown Qt Quick view for a test of QML components: the common harness
// (tests/orvanel_common/qtsupport/QuickViewHarness.h: loads, keys and clicks,
// every Qt or QML warning recorded so that the test fails on one it did not
// expect) in the program's controls style, with a recording stand-in for the
// main window (`appWindow`) under the loaded items.
#pragma once

#include "QuickViewHarness.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <vector>

namespace guitest
{
class QmlViewHarness : public qttest::QuickViewHarness
{
public:
    QmlViewHarness();

    // The main window's stand-in: `generalSettings.autoApplyChanges`
    // (writable), `globalTextContextMenu` (a menu with `enableSelectAll`,
    // `enableCut`, `enableCopy`, `enablePaste`, `target`) and the window's
    // functions, each call of which is recorded.
    QObject* AppWindow();
    // "name(arg, ...)" per recorded call of a stand-in function, in order.
    QStringList AppWindowCalls();
};

// The first button (or check box, tab, menu item) below `holder` whose
// text is `text`, depth first; null when there is none.
inline QQuickItem* ButtonBelow(QQuickItem* holder, const QString& text)
{
    if (holder == nullptr)
        return nullptr;
    for (QQuickItem* child : holder->childItems())
    {
        if (child->inherits("QQuickAbstractButton") && child->property("text").toString() == text)
            return child;
        if (QQuickItem* found = ButtonBelow(child, text))
            return found;
    }
    return nullptr;
}

// The items named `name` at and below `root`, in the order of the visual
// tree (the rows a Repeater or a view makes have no object parent to
// search, so findChildren misses them).
inline std::vector<QQuickItem*> ItemsNamed(QQuickItem* root, const QString& name)
{
    std::vector<QQuickItem*> found;
    if (root == nullptr)
        return found;
    if (root->objectName() == name)
        found.push_back(root);
    for (QQuickItem* child : root->childItems())
    {
        const std::vector<QQuickItem*> below = ItemsNamed(child, name);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}
} // namespace guitest
