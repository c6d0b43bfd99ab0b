// The control area's menus: the free-space menu, the single-cell menu (the
// abonent's control entries in the extended and simplified modes, then the
// cell's own entries), the multiple-selection menu and the abonent search
// pop-up that "Assign..." opens. Their texts are the control area's
// (context "ControlArea"). Each opens at a point of the area, which this
// item covers.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: menus

    // The control area (its assignment and removal functions). Untyped: the
    // area makes this item.
    required property var area
    required property ControlAreaDialogs dialogs
    // The control model and the device tree.
    required property var cells
    required property var tree
    // The bridge: the user's role and the controller mode. Untyped: its
    // role's enumeration is outside the lint's view.
    required property var bridge
    // The main window: its drag parent and its navigation signal.
    required property var window
    // The window's control mode.
    required property int mode

    // The cell the abonent search pop-up assigns to, and the pop-up once
    // made.
    property int searchRow: -1
    property AbonentSearchMenu search: null

    function openFreeSpace(at: point) { free_menu.popup(at.x, at.y) }
    function openMultipleSelection(at: point) { multiple_menu.popup(at.x, at.y) }
    // The single-cell menu for cell `row`; its entries follow the cell's
    // abonent, and are made afresh for each opening, so that they follow the
    // mode, role and controller mode of that moment too.
    function openCell(row: int, at: point) {
        const object = menus.cells.getAbonentObject(row)
        const same = cell_menu.abonentObject === object
        cell_menu.abonentObject = object
        cell_menu.row = row
        if (same)
            cell_menu.rebuild()
        cell_menu.popup(at.x, at.y)
    }
    // Deletes or clears the selected cells; when some of their abonents
    // are in a test mode, the question decides whether those are reset.
    function forSelection(action: var) {
        if (menus.cells.inMultipleSelectionWithTestModes())
            menus.dialogs.openSelectionQuestion(action)
        else
            action(false)
    }

    anchors.fill: parent

    Menu {
        id: free_menu
        objectName: "controlFreeSpaceMenu"

        CommonContextMenuItem {
            objectName: "addCellItem"
            text: qsTranslate("ControlArea", "Add cell")
            onTriggered: menus.cells.addCells(1)
        }
        CommonContextMenuItem {
            objectName: "addCellsItem"
            text: qsTranslate("ControlArea", "Add cells...")
            onTriggered: menus.dialogs.openAddCells()
        }
        CommonContextMenuItem {
            objectName: "clearAllItem"
            text: qsTranslate("ControlArea", "Clear all")
            onTriggered: menus.dialogs.openClearAll()
        }
        CommonContextMenuItem {
            objectName: "deleteAllCellsItem"
            text: qsTranslate("ControlArea", "Delete all cells")
            onTriggered: menus.dialogs.openDeleteAll()
        }
    }

    ControlMenu {
        id: cell_menu
        objectName: "controlCellMenu"

        // The cell the menu is open for.
        property int row: -1

        function add(component: Component) {
            cell_menu.addEntry(component, {})
        }
        function rebuild() {
            while (cell_menu.count > 0)
                cell_menu.removeItem(cell_menu.itemAt(0))
            if (menus.mode !== Main.ControlMode.Default) {
                cell_menu.addControlMenuItems()
                cell_menu.addSeparator()
            }
            cell_menu.add(remove_entry)
            if (cell_menu.abonentObject) {
                cell_menu.add(clear_entry)
                if (menus.bridge.currentUserRole !== OrvCommonUi.Enums.UserRole.Operator)
                    cell_menu.add(go_to_entry)
            } else if (!menus.bridge.controllerModeEnabled) {
                cell_menu.add(assign_entry)
            }
        }

        extended: menus.mode === Main.ControlMode.Extended
        onAbonentObjectChanged: cell_menu.rebuild()
        onClosed: {
            cell_menu.abonentObject = null
            cell_menu.row = -1
        }
        Component.onCompleted: cell_menu.rebuild()
    }

    // The cell's own entries, aligned with the check marks of the control
    // entries where those are shown.
    component ControlMenuItem: CommonContextMenuItem {
        leftPadding: menus.mode !== Main.ControlMode.Default ? 23 : 3
    }

    Component {
        id: remove_entry

        ControlMenuItem {
            objectName: "removeItem"
            text: qsTranslate("ControlArea", "Remove")
            onTriggered: {
                const row = cell_menu.row
                const object = menus.cells.getAbonentObject(row)
                if (object)
                    menus.area.removeWithCheck(object)
                else
                    menus.cells.deleteCell(row)
            }
        }
    }
    Component {
        id: clear_entry

        ControlMenuItem {
            objectName: "clearItem"
            text: qsTranslate("ControlArea", "Clear")
            onTriggered: menus.area.clearCellWithCheck(cell_menu.row)
        }
    }
    Component {
        id: go_to_entry

        ControlMenuItem {
            objectName: "goToAbonentItem"
            text: qsTranslate("ControlArea", "Go to abonent")
            onTriggered: {
                const object = cell_menu.abonentObject
                if (object)
                    menus.window.navigateToConnectionsAreaRequested(object)
            }
        }
    }
    Component {
        id: assign_entry

        ControlMenuItem {
            id: assign_item
            objectName: "assignItem"
            text: qsTranslate("ControlArea", "Assign...")
            onTriggered: {
                const row = cell_menu.row
                const host = menus.window.globalDragParentItem
                const at = assign_item.mapToItem(host, 0, 0)
                if (!menus.search)
                    menus.search = search_component.createObject(host) as AbonentSearchMenu
                menus.search.parent = host
                menus.searchRow = row
                menus.search.setCoordinates(at.x, at.y)
                menus.search.open()
            }
        }
    }

    Menu {
        id: multiple_menu
        objectName: "controlMultipleSelectionMenu"

        CommonContextMenuItem {
            objectName: "removeSelectedItem"
            text: qsTranslate("ControlArea", "Remove")
            onTriggered: menus.forSelection(reset => menus.cells.deleteSelectedCells(reset))
        }
        CommonContextMenuItem {
            objectName: "clearSelectedItem"
            text: qsTranslate("ControlArea", "Clear")
            onTriggered: menus.forSelection(reset => menus.cells.clearSelectedAbonents(reset))
        }
    }

    // Made at the first "Assign...": it needs the real device tree.
    Component {
        id: search_component

        AbonentSearchMenu {
            id: search_menu
            objectName: "controlAbonentSearchMenu"

            // The cell the chosen abonent goes into.
            property int row: menus.searchRow

            sourceModel: menus.tree
            onSourceModelIdxSelected: idx => {
                const row = search_menu.row
                if (idx && idx.valid)
                    menus.area.assignOrReplace(idx, row)
            }
            onClosed: menus.searchRow = -1
        }
    }
}
