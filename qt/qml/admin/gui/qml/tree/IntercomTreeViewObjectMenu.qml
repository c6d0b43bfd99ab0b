// A menu of the intercom tree view on one object, which it forgets when it
// closes; it can end with the entry that opens the object's properties.
import QtQuick
import admin.gui

IntercomTreeViewCanConnectMenu {
    id: menu

    required property IntercomTreeViewMenuEntries entries
    property var object: null

    // Open properties, unless the other half shows them already.
    function appendPropertiesItem(add_separator: bool) {
        if (menu.view.oppositeAreaType === menu.menus.propertiesAreaType)
            return
        if (add_separator)
            menu.appendSeparator()
        menu.appendItem({object: menu.objectFromComponent(menu.entries.propertiesEntry, {object: menu.object}),
                         isMenu: false})
    }

    onClosed: menu.object = null
}
