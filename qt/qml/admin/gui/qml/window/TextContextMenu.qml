// The window's one context menu of text fields: the right-button area of a
// field sets the flags and the `target` it acts on, places and opens it.
import QtQuick.Controls
import admin.gui

Menu {
    id: menu

    property bool enableSelectAll: true
    property bool enableCut: true
    property bool enableCopy: true
    property bool enablePaste: true
    property var target: null

    onClosed: target = null

    CommonContextMenuItem {
        objectName: "textMenuSelectAll"
        text: qsTranslate("Main", "Select All")
        enabled: menu.enableSelectAll
        onTriggered: if (menu.target) menu.target.selectAll()
    }
    CommonContextMenuItem {
        objectName: "textMenuCut"
        text: qsTranslate("Main", "Cut")
        enabled: menu.enableCut
        onTriggered: if (menu.target) menu.target.cut()
    }
    CommonContextMenuItem {
        objectName: "textMenuCopy"
        text: qsTranslate("Main", "Copy")
        enabled: menu.enableCopy
        onTriggered: if (menu.target) menu.target.copy()
    }
    CommonContextMenuItem {
        objectName: "textMenuPaste"
        text: qsTranslate("Main", "Paste")
        enabled: menu.enablePaste
        onTriggered: if (menu.target) menu.target.paste()
    }
}
