// The menu of one intercom group of the intercom tree view: replacing the
// replication master of a referenced multiabonent, properties and Delete.
pragma ComponentBehavior: Bound

import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

IntercomTreeViewObjectMenu {
    id: menu

    required property var window

    onObjectChanged: {
        const group = menu.object
        if (!group || !group.valid)
            return
        if (group.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
                && group.subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced) {
            menu.appendItem({object: menu.objectFromComponent(menu.entries.replaceRm, {group: group}),
                             isMenu: false})
            // Between the built entries and Delete, never at either end.
            menu.appendSeparator()
        }
        menu.appendPropertiesItem(false)
    }

    CommonContextMenuItem {
        text: qsTranslate("IntercomTreeView", "Delete")
        onTriggered: {
            if (menu.object)
                menu.window.deleteGroupsWithConfirm([menu.object])
        }
    }
}
