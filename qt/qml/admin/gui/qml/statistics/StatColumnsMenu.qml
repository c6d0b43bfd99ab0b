// The column menu of the logging pages: one instance is both the context
// menu of a table's header and the menu of the page's settings button. It
// opens the page's column chooser and asks to hide the right-clicked
// column; the page changes the shown columns.
//
// From a header the page sets `hideColumnMenuItem.column` to the clicked
// column's role before opening; every closing puts it back to -1, so an
// opening from the settings button shows no "Hide column".
import QtQuick
import QtQuick.Controls
import admin.gui

Menu {
    id: root

    // The page's column chooser popup.
    property Popup columnsDialog: null
    // The roles that can never be hidden.
    property var nonDisabledColumns: []
    property string changeColumnsText: qsTr("Change columns...")
    property string hideColumnText: qsTr("Hide column")
    readonly property alias hideColumnMenuItem: hide_column_item

    signal hideColumnRequired(int column)

    delegate: CommonContextMenuItem {}

    // The list of a closed menu keeps the content height it had when an
    // entry shows or hides: the menu's own height follows its entries, so
    // that a "Hide column" entry offered again is inside the menu.
    implicitHeight: root.topPadding + root.bottomPadding + change_columns_item.implicitHeight
                    + (hide_column_item.visible ? hide_column_item.implicitHeight : 0)

    // Apart from the page's own closing handler, which comes in addition.
    Connections {
        target: root
        function onClosed() { hide_column_item.column = -1 }
    }

    CommonContextMenuItem {
        id: change_columns_item
        objectName: "changeColumnsItem"
        text: root.changeColumnsText
        // The chooser's top-left corner at this entry's.
        onTriggered: {
            const dialog = root.columnsDialog
            if (!dialog)
                return
            const corner = change_columns_item.mapToItem(dialog.parent, 0, 0)
            dialog.x = corner.x
            dialog.y = corner.y
            dialog.open()
        }
    }
    CommonContextMenuItem {
        id: hide_column_item
        objectName: "hideColumnItem"

        // The role of the column to hide; -1 for none.
        property int column: -1

        text: root.hideColumnText
        visible: hide_column_item.column !== -1 && !root.nonDisabledColumns.includes(hide_column_item.column)
        // A hidden entry takes no room in the menu's list.
        height: hide_column_item.visible ? hide_column_item.implicitHeight : 0
        onTriggered: root.hideColumnRequired(hide_column_item.column)
    }
}
