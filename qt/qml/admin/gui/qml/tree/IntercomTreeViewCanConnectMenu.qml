// A menu of the intercom tree view whose Connect entry connects the view's
// selection; its closing tells the view's menus, so that the row is no
// longer drawn pressed.
import QtQuick
import admin.gui

BaseMenu {
    id: menu

    // The IntercomTreeViewMenus holding the menu, and their view. Untyped:
    // the menus make this one, and a property of their own type would make a
    // cycle of types, which the type loader refuses.
    required property var menus
    required property var view

    onCreateIcomConnection: menu.view.createIcomConnection()
    onClosed: menu.menus.onContextMenuClosed()
}
