// The Automation tab's state machines page: the server's state machines in
// a table on the left (StateMachinesTableView), the properties of the
// selected one on the right (StateMachinesPropertiesArea). Add composes a
// new machine until Create sends it, Cancel drops it (the row current
// before is selected again) or a click on a row leaves it; Activate or
// Deactivate switches the selected machine on the server; Remove deletes it
// after confirmation; Apply and Reset send or drop the edits of the
// selected machine. The table changes only when the server's notifications
// arrive, and a machine this client created is selected as its row comes.
// Unsaved edits, of a machine or of one being composed, are asked about
// before anything leaves them: Add, another row (clicked or reached by the
// keys), a row click that drops a composed machine, the tab leaving the
// page. Escape on the question stays with the edits and their row. The
// split ratios are kept in the settings ("StateMachinesArea").
//
// Reads the root-context names `_automation_state_machine_model` (creation
// and removal) and `_icom_data_manager` (the new machine's object).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // The automation tab's device filter, offered by the entry editors.
    property var includedDeviceIds: []
    // The selected machine; the new one while one is composed.
    readonly property var currentStateMachineObject: root.inSMCreationMode ? root.creationObject
                                                                           : root.shownStateMachine
    // The table's machine the panel shows: it follows the table's selection
    // once the edits of the machine it shows are settled.
    property var shownStateMachine: null
    readonly property bool currentStateMachineEnabled: !!root.currentStateMachineObject
                                                       && root.currentStateMachineObject.activated === true
    readonly property bool modified: !!root.currentStateMachineObject
                                     && root.currentStateMachineObject.modified === true
    property bool inSMCreationMode: false
    // The table row that was current when the creation began, -1 without one.
    property int lastSelectedRow: -1
    // The new machine while one is composed; a new one per creation.
    property var creationObject: null

    // Calls `then_cb` at once without unsaved edits; otherwise asks, applies
    // (Ok) or drops (Cancel) them and calls it afterwards either way.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!root.modified) {
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }
    function applyChanges() { properties_panel.applyChanges() }
    function resetChanges() { properties_panel.resetChanges() }
    function createStateMachine() {
        if (!root.inSMCreationMode)
            return
        ctx.machines.createStateMachine(root.currentStateMachineObject)
        root.setInSMCreationMode(false)
    }
    // Entering leaves the table without selection and composes a new, empty
    // machine; leaving drops it and shows the table's machine again.
    function setInSMCreationMode(in_mode: bool) {
        if (in_mode) {
            const current = sm_table.currentStateMachineIndex
            root.lastSelectedRow = current && current.valid ? current.row : -1
            sm_table.selectRow(-1)
            root.creationObject = ctx.manager.getEmptyAutomationStateMachineObject()
            root.inSMCreationMode = true
            return
        }
        root.inSMCreationMode = false
        root.creationObject = null
        root.shownStateMachine = sm_table.currentStateMachine
    }
    // The table's selection moved (a click, the keys, a created machine's
    // row, a removed row): with unsaved edits the table goes back to the
    // shown machine's row until they are applied or dropped, then to the
    // rows chosen; Escape leaves it on the shown machine with its edits.
    // A shown machine whose row went is left without asking.
    function followTableSelection() {
        const next = sm_table.currentStateMachine
        if (root.inSMCreationMode || next === root.shownStateMachine)
            return
        const shownRow = root.shownStateMachine ? sm_table.rowOf(String(root.shownStateMachine.id)) : -1
        if (!root.modified || shownRow < 0) {
            root.shownStateMachine = next
            return
        }
        const chosen = sm_table.selectedIds()
        sm_table.selectRow(shownRow)
        root.resolveUnsavedChangesAndThen(() => {
            root.shownStateMachine = next
            sm_table.selectIds(chosen)
        })
    }
    function cancelCreation() {
        root.setInSMCreationMode(false)
        sm_table.selectRow(root.lastSelectedRow)
    }
    // A click on a row while a machine is composed: the composed machine is
    // created or dropped as the user answers (no question while nothing is
    // edited), then the clicked row, which the table has selected, shows.
    function leaveCreationForClickedRow() {
        if (!root.inSMCreationMode)
            return
        const clicked = sm_table.currentStateMachineIndex
        const row = clicked && clicked.valid ? clicked.row : -1
        root.resolveUnsavedChangesAndThen(() => {
            if (root.inSMCreationMode)
                root.setInSMCreationMode(false)
            const current = sm_table.currentStateMachineIndex
            if (row >= 0 && !(current && current.valid && current.row === row))
                sm_table.selectRow(row)
        })
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var machines: _automation_state_machine_model
        // A window may run without the data manager: nothing can be added
        // then.
        readonly property var manager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager
        // qmllint enable unqualified
        // Room for the split handle beside the panels' minimum widths.
        readonly property int handleRoom: 10
        // The narrowest split that holds both panels: the left one at its
        // share of the width (or its minimum), the right one at least at
        // its minimum.
        readonly property real splitMinimumWidth: {
            const left = left_panel.SplitView.minimumWidth
            const right = right_panel.SplitView.minimumWidth + ctx.handleRoom
            const share = settings.leftPanelRatio
            const byShare = share > 0 && share < 0.95 ? right / (1 - share) : 0
            return Math.ceil(Math.max(left + right, byShare))
        }
    }

    CommonSettings {
        id: settings
        category: "StateMachinesArea"
        property real leftPanelRatio: 1 / 2
        property real rightPanelRatio: 1 / 2
    }

    // A page narrower than the two panels' minimums together (a small
    // window, a large interface scale) scrolls sideways, so that the
    // properties' buttons stay in reach.
    CommonScrollFlickableHorizontal {
        id: page_scroll
        objectName: "stateMachinesPageScroll"
        anchors.fill: parent

        SplitView {
            id: split_view
            objectName: "stateMachinesSplitView"
            width: Math.max(page_scroll.width, ctx.splitMinimumWidth)

            // A drag of the handle sets the panels' widths; once it ends they
            // become the stored ratios the preferred widths follow again.
            onResizingChanged: {
                if (split_view.resizing || split_view.width <= 0)
                    return
                settings.leftPanelRatio = left_panel.width / split_view.width
                settings.rightPanelRatio = right_panel.width / split_view.width
                left_panel.SplitView.preferredWidth = Qt.binding(() => split_view.width * settings.leftPanelRatio)
                right_panel.SplitView.preferredWidth = Qt.binding(() => split_view.width * settings.rightPanelRatio)
            }

            ColumnLayout {
                id: left_panel
                objectName: "stateMachinesLeftPanel"
                spacing: Style.defaultLayoutSpacing
                SplitView.minimumWidth: 460
                SplitView.preferredWidth: split_view.width * settings.leftPanelRatio
                SplitView.fillHeight: true

                RowLayout {
                    spacing: 2

                    Button {
                        objectName: "smAddButton"
                        text: qsTr("Add")
                        enabled: !root.inSMCreationMode && !!ctx.manager
                        onClicked: root.resolveUnsavedChangesAndThen(() => root.setInSMCreationMode(true))
                    }
                    Button {
                        objectName: "smActivateButton"
                        text: root.currentStateMachineEnabled ? qsTr("Deactivate") : qsTr("Activate")
                        enabled: !!root.currentStateMachineObject && !root.inSMCreationMode
                        onClicked: root.currentStateMachineObject.setActivated(!root.currentStateMachineObject.activated)
                    }
                    Button {
                        objectName: "smRemoveButton"
                        text: qsTr("Remove")
                        enabled: !!root.currentStateMachineObject && !root.inSMCreationMode
                        onClicked: {
                            remove_dialog.stateMachineId = root.currentStateMachineObject.id
                            remove_dialog.open()
                        }
                    }
                }
                StateMachinesTableView {
                    id: sm_table
                    objectName: "stateMachinesTableView"
                    focus: true
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.rightMargin: Style.defaultMargin

                    onCellClicked: root.leaveCreationForClickedRow()
                    onCurrentStateMachineChanged: root.followTableSelection()
                }
            }

            ColumnLayout {
                id: right_panel
                objectName: "stateMachinesRightPanel"
                spacing: Style.defaultLayoutSpacing
                // As wide as the properties' blocks side by side need,
                // so that none of them is cut off.
                SplitView.minimumWidth: Math.max(500, properties_panel.minimumContentWidth + vertical_bar.width + 2)
                SplitView.fillWidth: true
                SplitView.preferredWidth: split_view.width * settings.rightPanelRatio
                SplitView.fillHeight: true

                RowLayout {
                    spacing: 2

                    Label {
                        text: qsTr("State machine properties")
                        font.pixelSize: Style.pageTitlePixelSize
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "smApplyButton"
                        text: root.inSMCreationMode ? qsTr("Create") : qsTr("Apply")
                        enabled: root.inSMCreationMode || (properties_panel.modified && properties_panel.userName !== "")
                        onClicked: {
                            if (root.inSMCreationMode)
                                root.createStateMachine()
                            else
                                root.applyChanges()
                        }
                    }
                    Button {
                        objectName: "smResetButton"
                        text: root.inSMCreationMode ? qsTr("Cancel") : qsTr("Reset")
                        enabled: root.inSMCreationMode || properties_panel.modified
                        onClicked: {
                            if (root.inSMCreationMode)
                                root.cancelCreation()
                            else
                                root.resetChanges()
                        }
                    }
                }
                Flickable {
                    id: properties_flick
                    objectName: "stateMachinePropertiesFlickable"

                    readonly property bool barNeeded: properties_flick.contentHeight > properties_flick.height

                    interactive: false
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    contentWidth: properties_panel.width
                    contentHeight: properties_panel.contentHeight
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    ScrollBar.vertical: ScrollBar {
                        id: vertical_bar
                        policy: properties_flick.barNeeded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                    StateMachinesPropertiesArea {
                        id: properties_panel
                        objectName: "stateMachinesPropertiesArea"
                        width: properties_flick.width - vertical_bar.width - 2
                        stateMachineObject: root.currentStateMachineObject
                        includedDeviceIds: root.includedDeviceIds
                    }
                }
            }
        }
    }

    CommonConfirmDialog {
        id: remove_dialog
        objectName: "smRemoveDialog"

        // The machine asked about; forgotten whenever the dialog closes.
        property string stateMachineId: ""

        title: qsTr("Remove state machine")
        message: qsTr("Please confirm removing state machine")
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            if (remove_dialog.stateMachineId !== "")
                ctx.machines.removeStateMachine(remove_dialog.stateMachineId)
            remove_dialog.stateMachineId = ""
        }
        onClosed: remove_dialog.stateMachineId = ""
    }

    // A composed machine is created by Ok and dropped by Cancel: a change
    // request would find no machine on the server.
    CommonApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "smApplyUnsavedDialog"
        onAccepted: {
            if (root.inSMCreationMode)
                root.createStateMachine()
            else
                root.applyChanges()
        }
        onRejected: {
            if (root.inSMCreationMode)
                root.setInSMCreationMode(false)
            else
                root.resetChanges()
        }
        // Closed without an answer while a machine is composed: the row the
        // click selected is let go, the composed machine stays.
        onClosed: {
            if (root.inSMCreationMode)
                sm_table.selectRow(-1)
        }
    }
}
