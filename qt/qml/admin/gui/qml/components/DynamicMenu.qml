// A menu whose entries and submenus are made at run time and removed again,
// so that one context menu is filled anew for each object it opens on.
// `menuItems` mirrors the menu's entries: one record {object, isMenu} per
// created entry, in menu order (the menus built on this one hold created
// entries only). With `clearOnClose` every created entry goes each time the
// menu closes; that runs on a connection of its own, so a user's closing
// handler still runs too.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

Menu {
    id: root

    property bool clearOnClose: false
    // The records of the created entries, in menu order.
    property var menuItems: []

    delegate: CommonContextMenuItem {}

    // An object made from `comp` inside the menu, with `props` as its initial
    // properties.
    function objectFromComponent(comp: Component, props: var): var {
        return comp.createObject(root.contentItem, props ?? {})
    }

    // A new record holding a separator line.
    function createSeparatorItem(): var {
        return {object: separatorComponent.createObject(root.contentItem), isMenu: false}
    }

    // Inserts the records one after another from position `idx`; a record
    // without object is skipped and the next one takes its place.
    function insertItems(items: var, idx: int) {
        const records = root.menuItems.slice()
        let at = idx
        for (const item of items ?? []) {
            if (!item || !item.object)
                continue
            if (item.isMenu)
                root.insertMenu(at, item.object)
            else
                root.insertItem(at, item.object)
            records.splice(at, 0, item)
            ++at
        }
        root.menuItems = records
    }
    function insertDynamicItem(item: var, idx: int) {
        root.insertItems([item], idx)
    }
    function appendItems(items: var) {
        root.insertItems(items, root.menuItems.length)
    }
    function appendItem(item: var) {
        root.insertItems([item], root.menuItems.length)
    }
    function appendSeparator() {
        root.appendItem(root.createSeparatorItem())
    }
    function insertSeparator(idx: int) {
        root.insertDynamicItem(root.createSeparatorItem(), idx)
    }

    // Removes the created entries from the last one back (the menu destroys
    // them); a missing record stops it.
    function removeAll() {
        const records = root.menuItems.slice()
        while (records.length > 0) {
            const item = records[records.length - 1]
            if (!item)
                break
            if (item.object) {
                if (item.isMenu)
                    root.removeMenu(item.object)
                else
                    root.removeItem(item.object)
            }
            records.pop()
        }
        if (records.length !== root.menuItems.length)
            root.menuItems = records
    }

    Connections {
        target: root

        function onClosed() {
            if (root.clearOnClose)
                root.removeAll()
        }
    }

    Component {
        id: separatorComponent

        MenuSeparator {
            contentItem: Rectangle {
                implicitWidth: 188
                implicitHeight: 1
                color: root.palette.mid
            }
        }
    }
}
