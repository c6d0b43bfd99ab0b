// The operator's button field of one matrix layout: a grid of large buttons,
// each bound to an abonent (or one channel slot of it), with the toolbar
// above. The operator selects buttons and connects, blocks or disconnects
// them; the administrator creates and edits layouts in the same view. An
// empty `currentLayoutId` makes a new layout.
//
// The operator's selection rules live in `MatrixLayoutSelection`, the
// editing controls in `MatrixLayoutEditBar` and `MatrixLayoutEditMenu`, the
// operator's toolbar group, context menu and properties column in their
// own files; the view holds the state they share and forwards its
// functions to them.
//
// Reads the root-context name `_icom_data_manager` and the window's
// `generalSettings`, `textFound`, `resetSelection`; writes the window's
// `toolBarHelpTextOperator` while it exists.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    required property bool isCurrent
    property bool onlyOperatorMode: false
    property bool forcedOperatorFullscreen: false
    property string currentLayoutId: ""

    enum GroupCreateMode {
        None,
        WithReplicationMaster,
        WithoutReplicationMaster
    }
    enum EffectState {
        WithoutEffect,
        Static,
        Flashing
    }
    enum SearchState {
        NoSearch,
        SearchNotFound,
        SearchFound
    }

    readonly property bool layoutsListExpanded: layouts_toggle.checked
    readonly property bool propertiesExpanded: properties_toggle.checked && !root.isEditingLayout
    property bool editLocked: true
    readonly property bool inLayoutCreateMode: root.currentLayoutId === ""
    readonly property bool canCreateLayout: root.inLayoutCreateMode && buttons_model.layoutTitle !== ""
    readonly property bool isEditingLayout: (root.inLayoutCreateMode || !root.editLocked) && !root.onlyOperatorMode

    property string currentConnectionId: ""
    readonly property var currentConnectionObject: ctx.manager && root.currentConnectionId !== ""
                                                   ? ctx.manager.getIcomConnectionObjectById(root.currentConnectionId)
                                                   : null
    property int connectUpdateCounter: 0
    readonly property bool canConnect: selection.canConnect
    property int groupCreateMode: MatrixLayoutButtonsArea.GroupCreateMode.None
    property var groupReplicationMasterButtonPersistentIndex: null
    readonly property bool canBeginCreateGroup: selection.canBeginCreateGroup

    readonly property int managerMatrixButtonsHeight: Style.managerMatrixButtonsHeight
    property color iconColor: Style.managerMatrixButtonsIconColor

    property var buttonPersistentIndexForProperties: null
    property var abonentObjectForProperties: null
    property var icomAbonentObjectForProperties: null

    property int currentHoveredButtonIndexNumber: -1
    property string currentHoveredButtonDescription: ""

    // The shared pieces the helper files reach through the view.
    readonly property MatrixButtonsTableModel buttonsModel: buttons_model
    readonly property ItemSelectionModel selectionModel: selection_model
    readonly property TableView table: buttons_table
    // The table's automatic cell size (before the user's sizes apply); the
    // size fields show it while their boxes are unchecked.
    readonly property int autoColumnWidth: 80
    readonly property int autoRowHeight: 80

    // Settles unsaved edits of the shown layout (and the properties shown),
    // then calls `then_cb`.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        edit_bar.resolveUnsavedChangesAndThen(then_cb)
    }
    function assignToButton(button_model_index: var, target_entry_ptr: var) {
        buttons_model.assignToButton(button_model_index, target_entry_ptr)
    }
    function checkConnect(check_only: bool): bool {
        return selection.checkConnect(check_only)
    }
    function doConnect() {
        selection.doConnect()
    }
    function resetGroupCreateMode() {
        selection.resetGroupCreateMode()
    }
    function clearSelection() {
        selection.clearSelection()
    }
    function clearAndSelectAllButtonsFromConnection(conn_id: string) {
        selection.clearAndSelectAllButtonsFromConnection(conn_id)
    }
    function updateTimer() {
        selection.updateTimer()
    }
    function updateAbonentObjectForProperties(abo_e_ptr: var) {
        selection.updateAbonentObjectForProperties(abo_e_ptr)
    }
    function updateIcomAbonentObjectForProperties(iabo_e_ptr: var) {
        selection.updateIcomAbonentObjectForProperties(iabo_e_ptr)
    }
    function updatePropertiesObjects() {
        selection.updatePropertiesObjects()
    }
    function checkUnsavedProperties() {
        selection.checkUnsavedProperties()
    }
    // Opens the properties column (the properties toggle checked).
    function showProperties() {
        properties_toggle.checked = true
    }
    // Back to no selection and no properties button.
    function reset() {
        root.clearSelection()
        root.buttonPersistentIndexForProperties = null
    }
    // A left click on a cell that has a button (`cell_index`: its model
    // index).
    function buttonLeftClicked(cell_index: var) {
        selection.buttonLeftClicked(cell_index)
    }
    // A right click at (x, y) of `item`: the edit menu while editing, the
    // operator menu otherwise.
    function buttonRightClicked(cell_index: var, item: Item, x: real, y: real) {
        const entry_ptr = buttons_model.data(cell_index, MatrixButtonsTableModel.EntryPtr)
        const pindex = buttons_model.getPersistentModelIndex(entry_ptr)
        if (root.isEditingLayout) {
            edit_menu.openFor(pindex, item, x, y)
            return
        }
        const title = buttons_model.data(cell_index, MatrixButtonsTableModel.AbonentTitleOrId)
        if (title)
            operator_menu.openFor(pindex, item, x, y)
    }

    onCurrentLayoutIdChanged: root.reset()
    onButtonPersistentIndexForPropertiesChanged: root.updatePropertiesObjects()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var manager: _icom_data_manager
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    MatrixButtonsTableModel {
        id: buttons_model
        intercomDataManager: ctx.manager
        layoutId: root.currentLayoutId

        onModelReset: root.reset()
    }

    ItemSelectionModel {
        id: selection_model
        model: buttons_model
    }

    MatrixLayoutSelection {
        id: selection
        area: root
    }

    MatrixLayoutEditMenu {
        id: edit_menu
        area: root
    }

    MatrixLayoutOperatorMenu {
        id: operator_menu
        area: root
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: toolbar
            objectName: "matrixLayoutToolbar"
            Layout.fillWidth: true

            ManagerMatrixButton {
                id: layouts_toggle
                objectName: "matrixLayoutsToggle"
                checkable: true
                visible: !root.onlyOperatorMode
                implicitHeight: root.managerMatrixButtonsHeight
                Layout.preferredHeight: root.managerMatrixButtonsHeight
                Layout.preferredWidth: root.managerMatrixButtonsHeight
            }

            ManagerMatrixButton {
                id: edit_toggle
                objectName: "matrixLayoutEditToggle"
                visible: !root.inLayoutCreateMode && !root.onlyOperatorMode
                checked: !root.editLocked
                implicitHeight: root.managerMatrixButtonsHeight
                Layout.preferredHeight: root.managerMatrixButtonsHeight
                Layout.preferredWidth: root.managerMatrixButtonsHeight

                onClicked: edit_bar.toggleEditLock()
            }

            MatrixLayoutEditBar {
                id: edit_bar
                area: root
                visible: root.isEditingLayout
                Layout.fillWidth: true
            }

            MatrixLayoutOperatorBar {
                id: operator_bar
                area: root
                visible: !root.isEditingLayout
                Layout.fillWidth: true
            }

            ManagerMatrixButton {
                id: properties_toggle
                objectName: "matrixLayoutPropertiesToggle"
                checkable: true
                visible: !root.isEditingLayout && !root.onlyOperatorMode
                implicitHeight: root.managerMatrixButtonsHeight
                Layout.preferredHeight: root.managerMatrixButtonsHeight
                Layout.preferredWidth: root.managerMatrixButtonsHeight
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true

            TableView {
                id: buttons_table
                objectName: "matrixLayoutButtonsTable"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: buttons_model
                selectionModel: selection_model
                interactive: true
                keyNavigationEnabled: false
                pointerNavigationEnabled: false
                columnSpacing: 2
                rowSpacing: 2

                delegate: Item {
                    id: cell

                    required property int row
                    required property int column
                    required property var entryPtr
                    required property string abonentTitleOrId

                    readonly property bool hasButton: !!cell.entryPtr

                    implicitWidth: 80
                    implicitHeight: 80

                    Text {
                        anchors.centerIn: parent
                        text: cell.abonentTitleOrId
                    }

                    TapHandler {
                        enabled: cell.hasButton
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        onTapped: (point, button) => {
                            const index = buttons_model.index(cell.row, cell.column)
                            if (button === Qt.RightButton)
                                root.buttonRightClicked(index, cell, point.position.x, point.position.y)
                            else
                                root.buttonLeftClicked(index)
                        }
                    }
                }
            }

            MatrixLayoutPropertiesColumn {
                id: properties_column
                area: root
                visible: root.propertiesExpanded
                Layout.fillHeight: true
            }
        }
    }
}
