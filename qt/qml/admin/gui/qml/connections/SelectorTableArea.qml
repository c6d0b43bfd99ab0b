// The Selector groups page of a Connections side: the intercom groups (group
// connections of intercom commutation without a subtype) as a row of
// buttons, and for the current group a table of its members, whose role,
// operation mode, input gain and noise gate are edited in the table. An
// edit goes into the member's row, which hands it to the data manager; the
// row shows the new value once the server's notification has come. Devices
// and abonents dropped on the page join the current group. The side stores
// the table's column order and widths.
//
// The table's cells are SelectorTableCells.
//
// Reads the root-context names `_icom_data_manager` and
// `_icom_conns_tree_model`, and of the main window its connect, group
// deletion rule and status row width.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

FocusScope {
    id: root

    readonly property int type: ConnectionsSideArea.AreaType.Selector
    // The current group's row in the connections tree; invalid without one.
    readonly property var currentConnectionIndex: root.currentGroupEntryPtr
        ? ctx.treeModel.getPersistentModelIndex(root.currentGroupEntryPtr) : ctx.treeModel.index(-1, -1)
    readonly property var currentGroupObject: root.currentGroupEntryPtr
        ? ctx.dataManager.getObject(root.currentGroupEntryPtr) : null
    // The current button, untyped: a cast to this file's own inline
    // component gives null.
    readonly property var currentGroupButton: groups_list.currentItem
    readonly property var currentGroupEntryPtr: root.currentGroupButton ? root.currentGroupButton.entryPtr : 0
    // The operation modes and roles a member can be given here.
    // qmllint disable
    readonly property var selectorOperationModes: [OrvCommonUi.Enums.IntercomOperationMode.ForcedOff,
                                                   OrvCommonUi.Enums.IntercomOperationMode.ForcedListen,
                                                   OrvCommonUi.Enums.IntercomOperationMode.ForcedDialog,
                                                   OrvCommonUi.Enums.IntercomOperationMode.ListenDialog,
                                                   OrvCommonUi.Enums.IntercomOperationMode.Vox]
    readonly property var selectorRoles: [OrvCommonUi.Enums.IntercomRole.Default,
                                          OrvCommonUi.Enums.IntercomRole.Master,
                                          OrvCommonUi.Enums.IntercomRole.ReplicationMaster]
    // qmllint enable
    readonly property int rowHeight: 36
    readonly property color listenBackgroundColor: Style.highlightBaseGreen
    readonly property color speakBackgroundColor: Style.highlightBaseRed
    property alias objectSelectionForProperties: table.objectSelection
    // The current group, for the checks of the tab's Connect.
    property alias objectSelectionForCheckConnect: check_connect_selection
    property alias tableView: table
    property alias model: members_model

    signal createGroupRequested(bool is_selector)
    signal deleteGroupRequested(var group_obj)
    // The members to disconnect from their group.
    signal disconnectRequested(var objects)

    // A member that listens only shows green, one that can speak red.
    function getBackgroundColor(op_mode: int): color { return cells.backgroundColorOf(op_mode) }
    function getDefaultColumnsOrder(): var {
        return [Enums.Role.TreeId, Enums.Role.TreeTitleOrId, Enums.Role.IcomSelfRole,
                Enums.Role.IcomSelfOperationMode, Enums.Role.IcomSelfConnectState, Enums.Role.AbonentInLevel,
                Enums.Role.AbonentInGain, Enums.Role.NoiseGate, Enums.Role.Status]
    }
    function getDefaultColumnWidths(): var {
        const widths = table.getDefaultTextColumnWidths()
        widths[Enums.Role.IcomSelfOperationMode] = 170
        widths[Enums.Role.IcomSelfRole] = 160
        widths[Enums.Role.IcomSelfConnectState] = 170
        widths[Enums.Role.AbonentInLevel] = 220
        widths[Enums.Role.AbonentInGain] = 65
        widths[Enums.Role.NoiseGate] = 100
        widths[Enums.Role.Status] = ctx.window.getStatusRowWidth(20) + 10
        return widths
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        readonly property var treeModel: _icom_conns_tree_model
        readonly property var window: appWindow
        // qmllint enable unqualified

        // The objects a drag brings, without the empty ones.
        function draggedObjects(source: var): var {
            const objects = source ? source.draggedObjects : null
            return Array.from(objects ?? []).filter(object => !!object)
        }
        // Whether every one of the objects can join the current group.
        function canConnectAll(objects: var): bool {
            const group = root.currentGroupObject
            if (!group || objects.length === 0)
                return false
            return ctx.dataManager.canConnect(objects.map(object => object.entryPtr), group.entryPtr)
        }
        function drop(source: var) {
            const objects = ctx.draggedObjects(source)
            if (ctx.canConnectAll(objects))
                ctx.window.connectObjects(objects, root.currentGroupObject, false, false)
        }
        // The menu of the clicked cell: the selection's aggregate on a
        // selected row of several members, else the row's own member.
        function openMenu(at: point, model_idx: var) {
            const selection = table.objectSelection
            if (table.isSelected(table.model.index(model_idx.row, 0))
                    && selection.selectionState === ObjectSelection.State.MultipleIntercomAbonents
                    && selection.multiIntercomAbonentObject) {
                multiple_menu.icomAbonentObject = selection.multiIntercomAbonentObject
                multiple_menu.popup(root, at)
                return
            }
            const object = ctx.dataManager.getObject(table.model.data(model_idx, Enums.Role.EntryPtr))
            if (!object || object.type !== Enums.EntryType.IcomAbonent)
                return
            single_menu.icomAbonentObject = object
            single_menu.popup(root, at)
        }
    }

    ObjectSelection {
        id: check_connect_selection
        selectedObjects: root.currentGroupObject ? [root.currentGroupObject] : []
    }

    // The lint of Qt 6.4 knows nothing of the proxies' base class and takes
    // the enumerator None for a keyword.
    // qmllint disable
    IcomConnectionsSortFilterModel {
        id: groups_model

        sourceIcomConnectionsTreeModel: ctx.treeModel
        connectionTypeFilter: [OrvCommonUi.Enums.IntercomConnectionType.GroupConnection]
        subtypeFilter: [OrvCommonUi.Enums.IntercomConnectionSubtype.None]
        commutationTypeFilter: [OrvCommonUi.Enums.IntercomCommutationType.Intercom]
    }
    IcomConnectionAbonentsTableModel {
        id: members_table

        sourceIcomConnectionsTreeModel: ctx.treeModel
        rootIndex: root.currentConnectionIndex
    }
    BaseSortFilterProxyModel {
        id: members_model

        sourceBaseItemModel: members_table
        allRowsHidden: !root.currentConnectionIndex.valid
        columnsFilter: ctx.dataManager.selectorAvailableColumns
        Component.onCompleted: members_model.columnsOrder = root.getDefaultColumnsOrder()
    }
    // qmllint enable

    IntercomAbonentContextMenu {
        id: multiple_menu
        objectName: "selectorMultipleMenu"
    }
    IntercomAbonentContextMenu {
        id: single_menu
        objectName: "selectorSingleMenu"

        icomAbonentObjectChangeHandler: () => {
            if (!single_menu.initIcomAbonentMenu())
                return
            const member = single_menu.icomAbonentObject
            const abonent = member.getSelfAbonentObject()
            if (!abonent)
                return
            single_menu.appendSeparator()
            single_menu.appendAbonentMenuItems(abonent)
            single_menu.appendSeparator()
            single_menu.appendItem(single_menu.actionRecord(qsTr("Disconnect"), () => {
                if (member.getSelfAbonentObject())
                    root.disconnectRequested([member])
            }))
        }
    }

    // Under the whole page: devices and abonents dropped here join the
    // current group.
    DropArea {
        id: drop_area
        objectName: "selectorDropArea"

        property bool validDrag: false

        anchors.fill: parent
        onEntered: drag => drop_area.validDrag = ctx.canConnectAll(ctx.draggedObjects(drag.source))
        onExited: drop_area.validDrag = false
        onDropped: drop => {
            drop_area.validDrag = false
            ctx.drop(drop.source)
        }
    }

    ColumnLayout {
        anchors.fill: parent

        RowLayout {
            Layout.fillWidth: true

            ListView {
                id: groups_list
                objectName: "selectorGroupsList"

                readonly property bool barNeeded: groups_list.contentWidth > groups_list.width - groups_bar.height

                Layout.fillWidth: true
                implicitHeight: 35
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                bottomMargin: groups_list.barNeeded ? groups_bar.height : 0
                model: groups_model
                delegate: GroupButton {}

                // Off while the buttons fit: there is nothing to scroll, and a
                // bar shown while the list is touched would be all handle.
                ScrollBar.horizontal: ScrollBar {
                    id: groups_bar
                    policy: groups_list.barNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
            }
            CommonOrvButton {
                objectName: "selectorCreateButton"
                Layout.alignment: Qt.AlignTop
                text: qsTr("Create") + "..."
                onClicked: root.createGroupRequested(true)
            }
            CommonOrvButton {
                objectName: "selectorDeleteButton"
                Layout.alignment: Qt.AlignTop
                text: qsTr("Delete")
                enabled: ctx.window.canDeleteGroup(root.currentGroupObject)
                onClicked: root.deleteGroupRequested(root.currentGroupObject)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                objectName: "selectorTableFrame"
                anchors.fill: table
                anchors.margins: -border.width
                border.width: drop_area.containsDrag && drop_area.validDrag ? 2 : 1
                border.color: table.tableView.focus && table.activeFocus ? root.palette.highlight : root.palette.dark
                color: root.palette.window
            }
            BaseTableArea {
                id: table
                objectName: "selectorTable"

                anchors.fill: parent
                focus: true
                model: members_model
                rowHeight: root.rowHeight
                tableHeader.resizeDisabledRoles: [Enums.Role.Status, Enums.Role.AbonentInGain, Enums.Role.AbonentInLevel]
                tableHeader.sortDisabledRoles: [Enums.Role.Status, Enums.Role.AbonentInGain, Enums.Role.AbonentInLevel]
                tableView.delegate: cells

                onDelegateRightClicked: (at, model_idx) => ctx.openMenu(table.mapToItem(root, at), model_idx)
                Component.onCompleted: {
                    table.defaultColumnWidths = {
                        [Enums.Role.AbonentInLevel]: 220,
                        [Enums.Role.AbonentInGain]: 65,
                        [Enums.Role.Status]: 210
                    }
                    table.updateColumnWidthsLater()
                }
            }
        }
    }

    SelectorTableCells {
        id: cells

        page: root
        table: table
        dataManager: ctx.dataManager
        rowHeight: root.rowHeight
        selectorOperationModes: root.selectorOperationModes
        selectorRoles: root.selectorRoles
        listenBackgroundColor: root.listenBackgroundColor
        speakBackgroundColor: root.speakBackgroundColor
    }

    // A group of the row of buttons; a click makes it current.
    component GroupButton: ItemDelegate {
        id: group_button

        required property int index
        required property var entryPtr
        // The row's roles (`display` names the button's own property here).
        required property var model

        objectName: "selectorGroupButton"
        implicitHeight: 24
        rightInset: 10
        text: group_button.model.display === undefined || group_button.model.display === null
              ? "" : String(group_button.model.display)
        highlighted: ListView.isCurrentItem
        onClicked: {
            groups_list.currentIndex = group_button.index
            group_button.forceActiveFocus()
        }
    }
}
