// Items found by objectName in the item tree (not the object tree, which
// misses what Repeaters and Loaders make), below a given item.
#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

namespace qttest
{
// The first item below `root` of that objectName, depth first; null when
// there is none (or no root).
inline QQuickItem* ItemNamed(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems())
    {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = ItemNamed(child, name))
            return found;
    }
    return nullptr;
}
} // namespace qttest
