// The interchannel echo canceller page: the items in a table on the left,
// with the buttons that add, activate or deactivate and remove them, and on
// the right the editor of the selected item or of a new one, with its
// buttons. Every change goes to the model, which sends the whole list to
// the server; the table follows when the server's list comes back and the
// model names the row to select.
//
// Reads the root-context names `_interchannel_echo_canceller_config_model`,
// `_dev_abo_slot_tree_model` and `_icom_data_manager`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // A new item is being entered.
    property bool inCreateMode: false
    // The row selected when create mode began, and its item: Cancel goes
    // back to the item, wherever a new list has put it meanwhile.
    property int lastSelectedRow: -1
    property var lastSelectedItem: null

    readonly property alias tableView: table_view
    readonly property alias propertiesArea: properties
    readonly property alias removeDialog: remove_dialog

    QtObject {
        id: ctx

        // A window that publishes none of them (a stand-in) shows an empty
        // page.
        // qmllint disable unqualified
        readonly property var model: typeof _interchannel_echo_canceller_config_model !== "undefined"
                                     ? _interchannel_echo_canceller_config_model : null
        readonly property var deviceTree: typeof _dev_abo_slot_tree_model !== "undefined"
                                          ? _dev_abo_slot_tree_model : null
        readonly property var dataManager: typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        // qmllint enable unqualified
    }

    function setInCreateMode(mode: bool) {
        root.inCreateMode = mode
        if (mode) {
            root.lastSelectedRow = table_view.currentTableRow
            root.lastSelectedItem = table_view.echoCancellerItem
            table_view.selectRow(-1)
        }
    }

    function createItem() {
        if (!ctx.model)
            return
        ctx.model.set(-1, properties.abonentId, properties.abonentIn, properties.refAbonentId,
                      properties.refAbonentIn, properties.echoDelayMs, properties.echoCancellerEnabled)
    }

    function applyChanges() {
        if (!ctx.model)
            return
        ctx.model.set(table_view.currentTableRow, properties.abonentId, properties.abonentIn,
                      properties.refAbonentId, properties.refAbonentIn, properties.echoDelayMs,
                      properties.echoCancellerEnabled)
    }

    function createOrApply() {
        if (root.inCreateMode) {
            root.setInCreateMode(false)
            root.createItem()
        } else {
            root.applyChanges()
        }
    }

    function cancelOrReset() {
        if (root.inCreateMode) {
            root.setInCreateMode(false)
            table_view.selectRow(root.lastSelectedItem === null
                                 ? -1 : table_view.rowFollowing(root.lastSelectedItem, root.lastSelectedRow))
        } else {
            properties.reset()
        }
    }

    function askRemoval() {
        if (table_view.currentTableRow < 0)
            return
        remove_dialog.keptRow = table_view.currentTableRow
        remove_dialog.keptItem = ctx.model.get(table_view.currentTableRow)
        remove_dialog.open()
    }

    // The item asked about, not the row: a new list from the server may
    // have moved it, or taken it away, while the question was open.
    function removeKeptItem() {
        const row = table_view.rowOfItem(remove_dialog.keptItem, remove_dialog.keptRow)
        remove_dialog.keptItem = null
        remove_dialog.keptRow = -1
        if (row >= 0)
            ctx.model.remove(row)
    }

    CommonConfirmDialog {
        id: remove_dialog
        objectName: "removeEchoCancellerDialog"

        property var keptItem: null
        property int keptRow: -1

        title: qsTranslate("AudioProcessingTabArea", "Remove echo canceller item")
        message: qsTranslate("AudioProcessingTabArea", "Please confirm removing echo canceller item")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: root.removeKeptItem()
        onRejected: {
            remove_dialog.keptItem = null
            remove_dialog.keptRow = -1
        }
    }

    SplitView {
        id: split_view

        objectName: "echoCancellerSplitView"
        anchors.fill: parent
        orientation: Qt.Horizontal

        ColumnLayout {
            id: left_panel

            SplitView.minimumWidth: 460
            SplitView.preferredWidth: split_view.width - 300
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 2

                Button {
                    objectName: "addButton"
                    text: qsTranslate("AudioProcessingTabArea", "Add")
                    enabled: !root.inCreateMode
                    onClicked: root.setInCreateMode(true)
                }
                Button {
                    objectName: "activateButton"
                    text: table_view.echoCancellerItem?.enabled === true
                          ? qsTranslate("AudioProcessingTabArea", "Deactivate")
                          : qsTranslate("AudioProcessingTabArea", "Activate")
                    enabled: table_view.currentTableRow >= 0
                    onClicked: ctx.model.activateEchoCanceller(table_view.currentTableRow,
                                                               !(table_view.echoCancellerItem?.enabled === true))
                }
                Button {
                    objectName: "removeButton"
                    text: qsTranslate("AudioProcessingTabArea", "Remove")
                    enabled: table_view.currentTableRow >= 0
                    onClicked: root.askRemoval()
                }
                Item { Layout.fillWidth: true }
            }

            InterchannelEchoCancellerTableView {
                id: table_view

                objectName: "echoCancellerTableView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: ctx.model
                onCellClicked: root.setInCreateMode(false)
            }
        }

        ColumnLayout {
            id: right_panel

            SplitView.minimumWidth: 300
            SplitView.preferredWidth: 300
            SplitView.fillWidth: true
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                spacing: 2

                Label {
                    objectName: "echoCancellerPaneTitle"
                    text: qsTranslate("AudioProcessingTabArea", "Properties")
                    Layout.leftMargin: 6
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "createApplyButton"
                    text: root.inCreateMode ? qsTranslate("AudioProcessingTabArea", "Create")
                                            : qsTranslate("AudioProcessingTabArea", "Apply")
                    enabled: (properties.hasUnsavedChanges || root.inCreateMode) && properties.abonentIdsValid
                    onClicked: root.createOrApply()
                }
                Button {
                    objectName: "cancelResetButton"
                    text: root.inCreateMode ? qsTranslate("AudioProcessingTabArea", "Cancel")
                                            : qsTranslate("AudioProcessingTabArea", "Reset")
                    enabled: properties.hasUnsavedChanges || root.inCreateMode
                    onClicked: root.cancelOrReset()
                }
            }

            // While no item is edited the pane keeps its height, so that the
            // title row above stays at the top.
            Item {
                visible: !properties_scroll.visible
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            Flickable {
                id: properties_scroll

                objectName: "propertiesScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: properties.contentHeight
                visible: table_view.currentTableRow >= 0 || root.inCreateMode

                ScrollBar.vertical: ScrollBar {
                    id: properties_bar
                    policy: properties_scroll.contentHeight > properties_scroll.height ? ScrollBar.AlwaysOn
                                                                                       : ScrollBar.AsNeeded
                }

                InterchannelEchoCancellerPropertiesArea {
                    id: properties

                    objectName: "echoCancellerProperties"
                    x: 6
                    width: Math.min(400, properties_scroll.width - 6 - properties_bar.width)
                    height: properties.contentHeight
                    deviceTree: ctx.deviceTree
                    dataManager: ctx.dataManager
                    echoCancellerItem: table_view.echoCancellerItem
                }
            }
        }
    }
}
