// The settings page "Table columns": which columns the abonents table, the
// devices table and the selector table may offer. Each list ticks, among
// every column its table's model can show, the columns that table makes
// available; the page edits copies of the data manager's three sets and
// writes them back on Apply. Nothing goes to the server: the main window
// keeps the sets in its settings file. The page lives in the Settings tab,
// after login as well as in the login form's pre-session view, where the
// models offer only their built-in columns.
//
// A list follows its set: when the set changes (this page's Apply, the
// general settings put back to their defaults) and the list's ticks differ
// from it, the ticks take the new set and unapplied edits of that list are
// dropped. The offered rows follow the models' columns (custom attributes,
// the devices' diagnostic mode) while the ticks stay as they are; a ticked
// role that is not offered stays in the selection until "Select all" or
// "Clear all" replaces it.
//
// Reads the root-context names `_icom_data_manager` (the three sets, read
// and written), `_dev_abo_slot_tree_model` and `_icom_conns_tree_model`
// (their `allColumns`), and the main window's `appWindow.nonDisabledColumns`
// (the column every table keeps).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    // The width of each list's pane.
    property int columnsWidth: 320

    readonly property bool modifiedByUser: abonents_pane.modified || devices_pane.modified || selector_pane.modified

    // Every modified list to its set, in a fixed order.
    function applyChanges() {
        for (const pane of [abonents_pane, devices_pane, selector_pane]) {
            if (pane.modified)
                pane.apply()
        }
    }

    function resetChanges() {
        for (const pane of [abonents_pane, devices_pane, selector_pane]) {
            if (pane.modified)
                pane.reset()
        }
    }

    // The root-context names and the window, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        // A window may publish them only with loaded data (a test's may not
        // at all): the lists then offer nothing.
        readonly property var manager: typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        readonly property var devAboTree: typeof _dev_abo_slot_tree_model !== "undefined" ? _dev_abo_slot_tree_model
                                                                                          : null
        readonly property var connsTree: typeof _icom_conns_tree_model !== "undefined" ? _icom_conns_tree_model : null
        readonly property var alwaysSelected: appWindow.nonDisabledColumns
        // qmllint enable unqualified

        readonly property var devAboColumns: ctx.devAboTree ? ctx.devAboTree.allColumns ?? [] : []
        readonly property var connsColumns: ctx.connsTree ? ctx.connsTree.allColumns ?? [] : []
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.settingsLeftMargin
        spacing: 0

        SettingsTitleRow {
            text: qsTr("Table columns")
            paneWidth: root.columnsWidth

            Button {
                objectName: "tableColumnsApplyButton"
                text: qsTr("Apply")
                enabled: root.modifiedByUser
                onClicked: root.applyChanges()
            }
            Button {
                objectName: "tableColumnsResetButton"
                text: qsTr("Reset")
                enabled: root.modifiedByUser
                onClicked: root.resetChanges()
            }
        }

        CommonScrollFlickableHorizontal {
            objectName: "tableColumnsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                spacing: 0

                ColumnsPane {
                    id: abonents_pane

                    objectName: "abonentsColumnsPane"
                    title: qsTr("Abonents")
                    manager: ctx.manager
                    setName: "abonentsAvailableColumns"
                    offeredItems: ctx.devAboColumns.filter(column => column.usedInDevAboSlotTree === true)
                    alwaysSelected: ctx.alwaysSelected
                    Layout.preferredWidth: root.columnsWidth
                    Layout.fillHeight: true
                }
                ColumnsPane {
                    id: devices_pane

                    objectName: "devicesColumnsPane"
                    title: qsTr("Devices")
                    manager: ctx.manager
                    setName: "devicesAvailableColumns"
                    offeredItems: ctx.devAboColumns.filter(column => column.usedInDevicesTable === true)
                    alwaysSelected: ctx.alwaysSelected
                    Layout.preferredWidth: root.columnsWidth
                    Layout.fillHeight: true
                    Layout.leftMargin: 10
                }
                ColumnsPane {
                    id: selector_pane

                    objectName: "selectorColumnsPane"
                    title: qsTr("Selector")
                    manager: ctx.manager
                    setName: "selectorAvailableColumns"
                    offeredItems: ctx.connsColumns.filter(column => column.usedInIcomAbonentsSelectorTable === true)
                    alwaysSelected: ctx.alwaysSelected
                    Layout.preferredWidth: root.columnsWidth
                    Layout.fillHeight: true
                    Layout.leftMargin: 10
                }
                Item {
                    Layout.fillWidth: true
                }
            }
        }
    }

    // One table's list: its title, "Select all" and "Clear all", and a check
    // row per offered column. The ticks are an edit copy of the manager's
    // set named `setName`.
    component ColumnsPane: Pane {
        id: pane

        required property string title
        required property var manager
        required property string setName
        required property var offeredItems
        required property var alwaysSelected

        // The manager's set, as roles in no particular order.
        readonly property var storedValues: pane.manager ? Array.from(pane.manager[pane.setName] ?? []) : []
        property alias selectedValues: list.selectedValues
        readonly property bool modified: !pane.equalArray(pane.selectedValues, pane.storedValues)

        // The same roles, whatever their order: as many, and every stored
        // one among the selected.
        function equalArray(selected: var, stored: var): bool {
            const chosen = selected ?? []
            const kept = stored ?? []
            return chosen.length === kept.length && kept.every(role => chosen.includes(role))
        }

        function apply() {
            if (pane.manager)
                pane.manager[pane.setName] = Array.from(pane.selectedValues)
        }

        function reset() {
            pane.selectedValues = Array.from(pane.storedValues)
        }

        // The set changed under the list: the ticks follow it.
        onStoredValuesChanged: {
            if (!pane.equalArray(pane.selectedValues, pane.storedValues))
                pane.reset()
        }
        Component.onCompleted: pane.reset()

        padding: 1
        // The lint does not resolve the pieces of SettingsCommon.
        // qmllint disable
        background: SettingsCommon.SettingsBackgroundRectangle {}
        // qmllint enable

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ColumnCtrlBar {
                Layout.fillWidth: true
                Layout.minimumWidth: 140

                ColumnLabel {
                    objectName: "columnsTitle"
                    text: pane.title
                    Layout.minimumWidth: 80
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "selectAllButton"
                    text: qsTr("Select all")
                    onPressed: list.changeAllSelection(true)
                }
                Button {
                    objectName: "clearAllButton"
                    text: qsTr("Clear all")
                    onPressed: list.changeAllSelection(false)
                }
            }

            ColumnsScrollView {
                id: scroll

                Layout.fillWidth: true
                Layout.fillHeight: true

                ItemSelectListView {
                    id: list

                    objectName: "columnsList"
                    allItems: pane.offeredItems
                    alwaysSelectedValues: pane.alwaysSelected
                    textRole: "name"
                    valueRole: "role"
                    header: Item {}
                }
            }
        }
    }

    // The row of a list's title and its two buttons.
    component ColumnCtrlBar: RowLayout {
        spacing: 0
    }

    // The title of a list.
    component ColumnLabel: Label {
        id: label

        Layout.preferredHeight: 25
        padding: 4
        wrapMode: Text.NoWrap
        background: Rectangle {
            color: label.palette.window
        }
    }

    // The scrolling area of a list: no sideways bar, the upright one shown
    // while the list is taller than the area.
    component ColumnsScrollView: ScrollView {
        id: view

        rightPadding: 10
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        ScrollBar.vertical.policy: view.contentHeight > view.availableHeight ? ScrollBar.AlwaysOn
                                                                             : ScrollBar.AsNeeded
    }
}
