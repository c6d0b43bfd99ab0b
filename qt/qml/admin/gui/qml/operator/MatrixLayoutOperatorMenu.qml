// The operator's context menu of a button of the matrix layout view: the
// abonent's entries of the configuration menu, its matrix group, the
// intercom entries of the abonent's own channel and its properties. Built
// afresh for each button it opens on; closing it lets the button go.
//
// In an operator-only window the group and the properties are left out.
//
// Reads the root-context names `_icom_data_manager` (the objects of the
// button) and `_matrix_group_sort_model` (the groups offered).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

BaseMenu {
    id: menu

    required property var area
    // The button the menu is open for (a persistent index of the buttons
    // model), null while closed.
    property var button: null

    objectName: "matrixLayoutOperatorMenu"

    // Opens the menu for the button at `pindex` at (x, y) of `item`.
    function openFor(pindex: var, item: Item, x: real, y: real) {
        // Open already (another button's click): built again in place, since
        // a close would only empty it once its exit has run.
        if (menu.visible)
            menu.removeAll()
        menu.button = pindex
        if (!menu.buildItems()) {
            menu.button = null
            return
        }
        menu.popup(item, x, y)
    }

    // Fills the menu for its button; false when there is nothing to show.
    function buildItems(): bool {
        const pindex = menu.button
        if (!pindex || !pindex.valid || !ctx.manager)
            return false
        const model = menu.area.buttonsModel
        const index = model.index(pindex.row, pindex.column)
        const abo_e_ptr = model.data(index, MatrixButtonsTableModel.Role.AbonentEntryPtr)
        const iabo_e_ptr = model.data(index, MatrixButtonsTableModel.Role.SelfIcomAbonentEntryPtr)
        const abonent = abo_e_ptr ? ctx.manager.getObject(abo_e_ptr) : null
        const icom_abonent = iabo_e_ptr ? ctx.manager.getObject(iabo_e_ptr) : null
        const full = !menu.area.onlyOperatorMode
        if (abonent) {
            menu.appendAbonentMenuItems(abonent)
            if (full)
                menu.appendItem({object: menu.objectFromComponent(group_menu_component, {abonent: abonent}), isMenu: true})
        }
        if (abonent && icom_abonent)
            menu.appendSeparator()
        if (icom_abonent)
            menu.appendIcomAbonentMenuItems(icom_abonent)
        if (abonent && full) {
            menu.appendSeparator()
            const record = menu.actionRecord(qsTranslate("MatrixLayoutButtonsArea", "Properties..."), () => {
                menu.area.checkUnsavedProperties()
                menu.area.buttonPersistentIndexForProperties = pindex
                menu.area.showProperties()
            })
            record.object.objectName = "matrixLayoutPropertiesItem"
            menu.appendItem(record)
        }
        return menu.menuItems.length > 0
    }

    Connections {
        target: menu

        function onClosed() {
            menu.button = null
        }
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var manager: _icom_data_manager
        readonly property var groups: _matrix_group_sort_model
        // qmllint enable unqualified
    }

    // The matrix groups, one entry each in the list's order, following its
    // rows while the menu exists; a choice puts the abonent into the group.
    Component {
        id: group_menu_component

        Menu {
            id: group_menu

            required property var abonent

            objectName: "matrixLayoutGroupMenu"
            title: qsTranslate("MatrixLayoutButtonsArea", "Group")
            delegate: CommonContextMenuItem {}

            Instantiator {
                model: ctx.groups

                onObjectAdded: (index, object) => group_menu.insertItem(index, object)
                onObjectRemoved: (index, object) => group_menu.removeItem(object)

                CommonContextMenuItem {
                    id: entry

                    required property var model

                    text: entry.model.name
                    onTriggered: {
                        if (group_menu.abonent)
                            group_menu.abonent.setAndApplyMatrixGroupId(entry.model.id)
                    }

                    contentItem: Row {
                        spacing: 6

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            color: entry.model.color
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.text
                            font: entry.font
                            color: entry.highlighted ? entry.palette.light : entry.palette.text
                        }
                    }
                }
            }
        }
    }
}
