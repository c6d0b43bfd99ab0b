// The context menu of a button while a matrix layout is edited: "Add
// button" (an empty one after it), "Remove" (after confirmation), and
// "Clear" for a button with an abonent or "Assign..." for an empty one,
// which opens the abonent pick menu over the main window. The entries are
// made anew for each button the menu opens on, and each keeps the button it
// was made for: the menu forgets its button as it closes.
//
// Reads the root-context name `_dev_abo_slot_tree_model` (the entries the
// pick menu offers) and the window's `globalDragParentItem` (where the pick
// menu is shown).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: root

    // The view (`MatrixLayoutButtonsArea`): its buttons model, its layout id
    // and `assignToButton`.
    required property var area

    // The button (a persistent index of the buttons model) the menu is open
    // for; null while it is closed.
    property var button: null
    // The button the pick menu assigns to, null while it is closed.
    property var pickButton: null
    // The pick menu, made at the first "Assign...".
    property AbonentSearchMenu pickMenu: null
    readonly property alias menu: edit_menu
    readonly property alias removeDialog: remove_dialog

    // Opens the menu for the button at `pindex` at (x, y) of `item`.
    function openFor(pindex: var, item: Item, x: real, y: real) {
        root.setButton(pindex)
        if (root.button)
            edit_menu.popup(item, x, y)
    }

    // The menu's entries follow the button it gets: rebuilt for a button,
    // removed for none.
    function setButton(pindex: var) {
        root.button = pindex && pindex.valid ? pindex : null
        while (edit_menu.count > 0)
            edit_menu.removeItem(edit_menu.itemAt(0))
        if (!root.button)
            return
        const props = {button: root.button}
        edit_menu.addItem(add_entry.createObject(edit_menu.contentItem, props))
        edit_menu.addItem(remove_entry.createObject(edit_menu.contentItem, props))
        if (root.titleOf(root.button) !== "")
            edit_menu.addItem(clear_entry.createObject(edit_menu.contentItem, props))
        else
            edit_menu.addItem(assign_entry.createObject(edit_menu.contentItem, props))
    }

    // The model's cell of a persistent index: its invokables take a model
    // index.
    function cellOf(pindex: var): var {
        return root.area.buttonsModel.index(pindex.row, pindex.column)
    }
    function titleOf(pindex: var): string {
        const title = root.area.buttonsModel.data(root.cellOf(pindex), MatrixButtonsTableModel.Role.AbonentTitleOrId)
        return title ? String(title) : ""
    }

    // Opens the pick menu for the button with its top-left corner at the
    // top-left corner of `item`.
    function openPickMenu(pindex: var, item: Item) {
        // qmllint disable unqualified
        const host = appWindow.globalDragParentItem
        // qmllint enable unqualified
        if (!root.pickMenu)
            root.pickMenu = pick_component.createObject(host) as AbonentSearchMenu
        root.pickMenu.parent = host
        root.pickButton = pindex
        const at = item.mapToItem(host, 0, 0)
        root.pickMenu.setCoordinates(at.x, at.y)
        root.pickMenu.open()
    }

    Menu {
        id: edit_menu
        objectName: "matrixLayoutEditMenu"

        onClosed: root.setButton(null)
    }

    // The entries; each acts on the button it was made for.
    component Entry: CommonContextMenuItem {
        required property var button
    }

    Component {
        id: add_entry

        Entry {
            id: add_item
            objectName: "matrixLayoutAddButtonItem"
            text: qsTranslate("MatrixLayoutButtonsArea", "Add button")
            onTriggered: {
                if (add_item.button.valid)
                    root.area.buttonsModel.insertButtonAfter(root.cellOf(add_item.button))
            }
        }
    }
    Component {
        id: remove_entry

        Entry {
            id: remove_item
            objectName: "matrixLayoutRemoveButtonItem"
            text: qsTranslate("MatrixLayoutButtonsArea", "Remove")
            onTriggered: {
                remove_dialog.button = remove_item.button
                remove_dialog.open()
            }
        }
    }
    Component {
        id: clear_entry

        Entry {
            id: clear_item
            objectName: "matrixLayoutClearButtonItem"
            text: qsTranslate("MatrixLayoutButtonsArea", "Clear")
            onTriggered: {
                if (clear_item.button.valid)
                    root.area.assignToButton(root.cellOf(clear_item.button), 0)
            }
        }
    }
    Component {
        id: assign_entry

        Entry {
            id: assign_item
            objectName: "matrixLayoutAssignButtonItem"
            text: qsTranslate("MatrixLayoutButtonsArea", "Assign...")
            onTriggered: root.openPickMenu(assign_item.button, assign_item)
        }
    }

    CommonConfirmDialog {
        id: remove_dialog
        objectName: "matrixLayoutRemoveButtonDialog"

        property var button: null

        title: qsTranslate("MatrixLayoutButtonsArea", "Remove button")
        message: qsTranslate("MatrixLayoutButtonsArea", "Please confirm removing the selected button")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            const button = remove_dialog.button
            if (button && button.valid)
                root.area.buttonsModel.removeButton(root.cellOf(button))
        }
        onClosed: remove_dialog.button = null
    }

    Component {
        id: pick_component

        AbonentSearchMenu {
            objectName: "matrixLayoutPickMenu"
            useSlots: true
            // qmllint disable unqualified
            sourceModel: _dev_abo_slot_tree_model
            // qmllint enable unqualified
            layoutIdForCheckAlreadyAssignedToButton: root.area.currentLayoutId
            onSourceModelIdxSelected: idx => {
                const button = root.pickButton
                if (idx && idx.valid && button && button.valid)
                    root.area.assignToButton(root.cellOf(button), idx.internalId)
            }
            onClosed: root.pickButton = null
        }
    }
}
