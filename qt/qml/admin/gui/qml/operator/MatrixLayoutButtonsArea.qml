// The operator's button field of one matrix layout: a grid of large buttons,
// each bound to an abonent (or one channel slot of it), with the toolbar
// above. The operator selects buttons and connects, blocks or disconnects
// them; the administrator creates and edits layouts in the same view. An
// empty `currentLayoutId` makes a new layout.
//
// The operator's selection rules live in `MatrixLayoutSelection`, the
// toolbar in `MatrixLayoutToolbar`, the editing controls in
// `MatrixLayoutEditBar` and `MatrixLayoutEditMenu`, the operator's toolbar
// group, context menu and properties column in their own files; the view
// holds the state they share and forwards its functions to them. The grid
// itself is drawn here: the cells' sizes, the group bars over runs of one
// group, the button faces by state (`MatrixLayoutFieldButton`), the search
// and the hover description. The cells stay inline, as a file per cell
// would cost a creation context for each.
//
// Reads the root-context name `_icom_data_manager` and the window's
// `generalSettings`, `textFound`, `visibility`, `resetSelection`; writes the
// window's `toolBarHelpTextOperator` while it exists.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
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

    readonly property bool layoutsListExpanded: toolbar.layoutsListChecked
    readonly property bool propertiesExpanded: toolbar.propertiesChecked && !root.isEditingLayout
    property bool editLocked: true
    readonly property bool inLayoutCreateMode: root.currentLayoutId === ""
    readonly property bool canCreateLayout: root.inLayoutCreateMode && buttons_model.layoutTitle !== ""
    readonly property bool isEditingLayout: (root.inLayoutCreateMode || !root.editLocked) && !root.onlyOperatorMode

    property string currentConnectionId: ""
    readonly property var currentConnectionObject: ctx.manager && root.currentConnectionId !== ""
                                                   ? ctx.manager.getIcomConnectionObjectById(root.currentConnectionId)
                                                   : null
    property int connectUpdateCounter: 0
    // Both follow the selection rules; writable so that a host (a test of
    // the faces) can pin them without a selection that would produce them.
    property bool canConnect: selection.canConnect
    property int groupCreateMode: MatrixLayoutButtonsArea.GroupCreateMode.None
    property var groupReplicationMasterButtonPersistentIndex: null
    property bool canBeginCreateGroup: selection.canBeginCreateGroup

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
    // The table's automatic cell size (before the user's sizes apply): the
    // layout's columns and its rows of one screen share the table, less the
    // scroll bars whether they are shown or not, none below 80 pixels, less
    // the spacing. The size fields show it while their boxes are unchecked.
    readonly property int autoColumnWidth: ctx.autoSize(buttons_table.width - vertical_bar.width,
                                                        buttons_model.buttonColumnCount)
    readonly property int autoRowHeight: ctx.autoSize(buttons_table.height - horizontal_bar.height,
                                                      buttons_model.buttonRowCount)

    // A cell the model reported changed, with the roles it named; a change
    // of several cells is reported by its top-left cell only.
    signal buttonDataChanged(var cell_index, var roles)

    // Settles unsaved edits of the shown layout (and the properties shown),
    // then calls `then_cb`.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        toolbar.resolveUnsavedChangesAndThen(then_cb)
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
        toolbar.showProperties()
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
        const entry_ptr = buttons_model.data(cell_index, MatrixButtonsTableModel.Role.EntryPtr)
        const pindex = buttons_model.getPersistentModelIndex(entry_ptr)
        if (root.isEditingLayout) {
            edit_menu.openFor(pindex, item, x, y)
            return
        }
        const title = buttons_model.data(cell_index, MatrixButtonsTableModel.Role.AbonentTitleOrId)
        if (title)
            operator_menu.openFor(pindex, item, x, y)
    }
    // The pointer entered or left the face of the button at `index_number`
    // (row * columns + column). A leave counts only while that button is
    // still the hovered one: moving straight onto a neighbour may report
    // the neighbour's enter before this leave.
    function buttonHoverChanged(index_number: int, entry_ptr: var, hovered: bool) {
        if (hovered) {
            root.currentHoveredButtonIndexNumber = index_number
            root.currentHoveredButtonDescription = buttons_model.getButtonDescription(entry_ptr)
        } else if (root.currentHoveredButtonIndexNumber === index_number) {
            root.currentHoveredButtonIndexNumber = -1
            root.currentHoveredButtonDescription = ""
        }
    }
    // The picture of a button's connection: with a matrix connection the
    // kind of it ("Blocked" in front while blocked), without one the master
    // of a group being composed; "" for none.
    function connectionPicture(conn_id: string, conn_type: var, has_master: bool, blocked: bool,
                               is_master: bool): string {
        const types = OrvCommonUi.Enums.IntercomConnectionType
        let name = ""
        if (conn_id === "")
            name = is_master ? "MasterConference" : ""
        else if (conn_type === types.PartnerConnection)
            name = "Dialogue"
        else if (conn_type === types.GroupConnection)
            name = has_master ? (is_master ? "MasterConference" : "MasterDialogue") : "Conference"
        if (name === "")
            return ""
        return ctx.connectionPictures[(blocked && conn_id !== "" ? "Blocked" : "") + name] + ctx.themeSuffix
    }

    onCurrentLayoutIdChanged: root.reset()
    onButtonPersistentIndexForPropertiesChanged: root.updatePropertiesObjects()

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var manager: _icom_data_manager
        readonly property var window: appWindow
        // qmllint enable unqualified
        readonly property var settings: ctx.window.generalSettings

        property bool alive: true
        readonly property string themeSuffix: Style.isLight() ? "" : "_dark"
        readonly property var connectionPictures: ({
            "Dialogue": Icons.matrixDialogue,
            "MasterConference": Icons.matrixMasterConference,
            "MasterDialogue": Icons.matrixMasterDialogue,
            "Conference": Icons.matrixConference,
            "BlockedDialogue": Icons.matrixBlockedDialogue,
            "BlockedMasterConference": Icons.matrixBlockedMasterConference,
            "BlockedMasterDialogue": Icons.matrixBlockedMasterDialogue,
            "BlockedConference": Icons.matrixBlockedConference
        })
        readonly property int spacing: 2

        readonly property int groupBarHeight: 20

        // Every cell has the user's size while it is enabled, else the
        // automatic one.
        readonly property int columnWidth: ctx.settings.operatorLayoutButtonsUserWidthEnabled
                                           ? ctx.settings.operatorLayoutButtonsUserWidth : root.autoColumnWidth
        readonly property int rowHeight: ctx.settings.operatorLayoutButtonsUserHeightEnabled
                                         ? ctx.settings.operatorLayoutButtonsUserHeight : root.autoRowHeight

        // The table's rows and columns as the model has them now.
        property int tableRows: 0
        property int tableColumns: 0
        readonly property real contentWidth: ctx.extent(ctx.tableColumns, ctx.columnWidth)
        readonly property real contentHeight: ctx.extent(ctx.tableRows, ctx.rowHeight)
        // A bar is needed when the content does not fit beside the other
        // bar; while it is, it is always shown and the content keeps clear
        // of it.
        readonly property bool verticalBarNeeded: ctx.contentHeight > buttons_table.height - horizontal_bar.height
        readonly property bool horizontalBarNeeded: ctx.contentWidth > buttons_table.width - vertical_bar.width

        // The search text in force: the field's while the controls are
        // shown, so hiding them clears every dimming and keeps the text.
        readonly property bool searchShown: toolbar.searchShown
        readonly property string searchText: ctx.searchShown ? toolbar.searchFieldText : ""
        readonly property bool searchContains: !toolbar.searchWholeWord
        readonly property bool searchIgnoreCase: !toolbar.searchCaseSensitive
        // Raised by every change of the model that may change a title.
        property int titlesRevision: 0
        readonly property int searchFoundCount: {
            void ctx.titlesRevision
            return ctx.countFound(ctx.searchText, ctx.searchContains, ctx.searchIgnoreCase)
        }

        function autoSize(room: real, count: int): int {
            return Math.floor(Math.max(room / Math.max(count, 1), 80) - ctx.spacing)
        }
        function extent(count: int, size: int): real {
            return count > 0 ? count * size + (count - 1) * ctx.spacing : 0
        }
        function titleFound(title: var): bool {
            const text = title ?? ""
            return text !== "" && ctx.window.textFound(text, ctx.searchText, ctx.searchContains, ctx.searchIgnoreCase)
        }
        function countFound(text: string, contains: bool, ignore_case: bool): int {
            if (text === "")
                return 0
            let found = 0
            const rows = buttons_model.rowCount()
            const columns = buttons_model.columnCount()
            for (let row = 0; row < rows; ++row) {
                for (let column = 0; column < columns; ++column) {
                    const title = buttons_model.data(buttons_model.index(row, column),
                                                     MatrixButtonsTableModel.Role.AbonentTitleOrId)
                    if (ctx.titleFound(title))
                        ++found
                }
            }
            return found
        }
        // Two entry addresses (numbers, or undefined for none) name the
        // same entry.
        function sameEntry(a: var, b: var): bool {
            return !!a && !!b && Number(a) === Number(b)
        }
        function updateTableSize() {
            ctx.tableRows = buttons_model.rowCount()
            ctx.tableColumns = buttons_model.columnCount()
            ++ctx.titlesRevision
        }

        // The table asks every cell's size again; not while the model
        // resets (the new layout's size arrives inside the reset), whose
        // end rebuilds the table anyway: a layout then would build the
        // cells over the half-reset model only to throw them away.
        property bool modelResetting: false
        onColumnWidthChanged: {
            if (!ctx.modelResetting)
                buttons_table.forceLayout()
        }
        onRowHeightChanged: {
            if (!ctx.modelResetting)
                buttons_table.forceLayout()
        }
    }

    // The window's help line shows the hovered button's description while
    // the view exists, and what it showed before once the view goes.
    Binding {
        target: ctx.window
        property: "toolBarHelpTextOperator"
        value: root.currentHoveredButtonDescription
        when: ctx.alive
        restoreMode: Binding.RestoreBindingOrValue
    }
    Component.onDestruction: ctx.alive = false

    MatrixButtonsTableModel {
        id: buttons_model
        intercomDataManager: ctx.manager
        layoutId: root.currentLayoutId

        onModelAboutToBeReset: ctx.modelResetting = true
        onModelReset: {
            ctx.modelResetting = false
            ctx.updateTableSize()
            root.reset()
        }
        onRowsInserted: ctx.updateTableSize()
        onRowsRemoved: ctx.updateTableSize()
        onColumnsInserted: ctx.updateTableSize()
        onColumnsRemoved: ctx.updateTableSize()
        onLayoutChanged: ctx.updateTableSize()
        Component.onCompleted: ctx.updateTableSize()
    }

    Connections {
        target: buttons_model

        // The model reports one cell at a time.
        function onDataChanged(top_left: var, bottom_right: var, roles: var) {
            if (top_left.row !== bottom_right.row || top_left.column !== bottom_right.column)
                console.log("Unsupported dataChanged from MatrixButtonsTableModel: topLeft != bottomRight")
            if (roles.length === 0 || roles.indexOf(MatrixButtonsTableModel.Role.AbonentTitleOrId) >= 0)
                ++ctx.titlesRevision
            root.buttonDataChanged(top_left, roles)
        }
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

    Rectangle {
        anchors.fill: parent
        color: root.palette.window
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MatrixLayoutToolbar {
            id: toolbar
            area: root
            hostWindow: ctx.window
            searching: ctx.searchText !== ""
            foundCount: ctx.searchFoundCount
            Layout.fillWidth: true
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
                boundsBehavior: Flickable.StopAtBounds
                model: buttons_model
                selectionModel: selection_model
                interactive: true
                keyNavigationEnabled: false
                pointerNavigationEnabled: false
                columnSpacing: ctx.spacing
                rowSpacing: ctx.spacing
                rightMargin: ctx.verticalBarNeeded ? vertical_bar.width : 0
                bottomMargin: ctx.horizontalBarNeeded ? horizontal_bar.height : 0
                columnWidthProvider: function (column) { return ctx.columnWidth }
                rowHeightProvider: function (row) { return ctx.rowHeight }

                ScrollBar.vertical: ScrollBar {
                    id: vertical_bar
                    objectName: "matrixLayoutVerticalBar"
                    policy: ctx.verticalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                ScrollBar.horizontal: ScrollBar {
                    id: horizontal_bar
                    objectName: "matrixLayoutHorizontalBar"
                    policy: ctx.horizontalBarNeeded ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                delegate: Item {
                    id: cell

                    required property int row
                    required property int column
                    required property bool selected
                    // A cell past the last button has no data: every role
                    // reads undefined there.
                    required property var entryPtr
                    required property var deviceConnectionState
                    required property var abonentId
                    required property var abonentTitleOrId
                    required property var abonentAliasOrTitleOrId
                    required property var abonentTestMode
                    required property var channelSlotOccupied
                    required property var channelSlotPrefix
                    required property var matrixGroupTitle
                    required property var matrixGroupColor
                    required property var rightAdjacentSameGroupCount
                    required property var vuIndicator
                    required property var matrixConnectionId
                    required property var matrixConnectionType
                    required property var matrixConnectionRole
                    required property var matrixConnectionBlocked
                    required property var matrixConnectionHasReplicationMaster

                    readonly property bool hasButton: !!cell.entryPtr
                    readonly property int indexNumber: cell.row * buttons_table.columns + cell.column
                    readonly property string titleOrId: cell.abonentTitleOrId ?? ""
                    readonly property string groupTitle: cell.matrixGroupTitle ?? ""
                    readonly property string connectionId: cell.matrixConnectionId ?? ""

                    readonly property bool channelSlotOccupiedByNonMatrixConnection: cell.connectionId === ""
                                                                                     && cell.channelSlotOccupied === true
                    // A button without an abonent has no device to be
                    // disconnected (the model reads its state as 0 all the
                    // same).
                    readonly property bool deviceDisconnected: (cell.abonentId ?? "") !== ""
                        && cell.deviceConnectionState === OrvCommonUi.Enums.DeviceConnectionState.Disconnected
                    readonly property bool isReplicationMaster: cell.connectionId !== ""
                        ? cell.matrixConnectionRole === OrvCommonUi.Enums.IntercomRole.ReplicationMaster
                        : root.currentConnectionId === ""
                          && root.groupCreateMode === MatrixLayoutButtonsArea.GroupCreateMode.WithReplicationMaster
                          && !!root.groupReplicationMasterButtonPersistentIndex
                          && ctx.sameEntry(root.groupReplicationMasterButtonPersistentIndex.internalId, cell.entryPtr)

                    readonly property int effectState: cell.selected && (root.canConnect || root.canBeginCreateGroup)
                        ? MatrixLayoutButtonsArea.EffectState.Flashing
                        : cell.selected || cell.deviceDisconnected || cell.channelSlotOccupiedByNonMatrixConnection
                          ? MatrixLayoutButtonsArea.EffectState.Static : MatrixLayoutButtonsArea.EffectState.WithoutEffect
                    readonly property color blendColor: cell.selected ? cell.palette.highlight
                        : cell.channelSlotOccupiedByNonMatrixConnection ? cell.palette.dark
                        : cell.deviceDisconnected ? Style.lampRed : cell.palette.base
                    readonly property int searchState: ctx.searchText === "" ? MatrixLayoutButtonsArea.SearchState.NoSearch
                        : ctx.titleFound(cell.titleOrId) ? MatrixLayoutButtonsArea.SearchState.SearchFound
                        : MatrixLayoutButtonsArea.SearchState.SearchNotFound
                    // The button whose properties the panel shows.
                    readonly property bool showsProperties: root.propertiesExpanded
                        && (cell.abonentId ?? "") !== "" && !!root.abonentObjectForProperties
                        && root.abonentObjectForProperties.id === cell.abonentId
                        && !!root.buttonPersistentIndexForProperties
                        && ctx.sameEntry(root.buttonPersistentIndexForProperties.internalId, cell.entryPtr)
                    readonly property string toolTipText: cell.titleOrId === "" ? ""
                        : cell.groupTitle !== "" ? cell.groupTitle + ": " + cell.titleOrId : cell.titleOrId

                    // A cell draws over its right neighbours, which its
                    // group bar may cover.
                    z: buttons_table.columns - cell.column

                    Rectangle {
                        anchors.fill: parent
                        visible: cell.hasButton
                        color: cell.palette.window
                    }

                    Rectangle {
                        id: group_bar
                        objectName: "fieldButtonGroupBar"

                        // The run of buttons of this group from here on, cut
                        // at the rightmost column in view when the run goes
                        // on past it.
                        readonly property int fullSpan: 1 + (cell.groupTitle !== ""
                                                             ? Number(cell.rightAdjacentSameGroupCount ?? 0) : 0)
                        readonly property int span: buttons_table.rightColumn > cell.column
                                                    && buttons_table.rightColumn < cell.column + group_bar.fullSpan - 1
                                                    ? 1 + buttons_table.rightColumn - cell.column : group_bar.fullSpan
                        readonly property int titleCopies: Math.floor(Math.max(group_bar.width / 400, 1))
                        // The title stays readable on the group's own colour:
                        // light on a dark colour, dark on a light one (a
                        // transparent colour lies over the window's).
                        readonly property color titleColor: {
                            if (!cell.matrixGroupColor)
                                return cell.palette.text
                            const c = group_bar.color
                            const w = cell.palette.window
                            const lightness = (c0, w0) => c.a * c0 + (1 - c.a) * w0
                            const luma = 0.299 * lightness(c.r, w.r) + 0.587 * lightness(c.g, w.g)
                                    + 0.114 * lightness(c.b, w.b)
                            return luma < 0.5 ? "#ffffff" : "#000000"
                        }

                        visible: cell.hasButton
                        width: cell.width * group_bar.span + ctx.spacing * (group_bar.span - 1)
                        height: ctx.groupBarHeight
                        color: cell.matrixGroupColor ? cell.matrixGroupColor : cell.palette.base
                        border.color: cell.palette.shadow

                        Row {
                            anchors.fill: parent
                            Repeater {
                                model: group_bar.titleCopies
                                delegate: Text {
                                    objectName: "fieldButtonGroupTitle"
                                    width: group_bar.width / group_bar.titleCopies
                                    height: group_bar.height
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    font.pixelSize: ctx.settings.operatorLayoutGroupsTextPixelSize
                                    color: group_bar.titleColor
                                    text: cell.groupTitle
                                }
                            }
                        }
                    }

                    MatrixLayoutFieldButton {
                        id: face
                        objectName: "fieldButtonFace"
                        visible: cell.hasButton
                        y: ctx.groupBarHeight + ctx.spacing
                        width: cell.width
                        height: cell.height - ctx.groupBarHeight - ctx.spacing
                        pressed: tap.pressed
                        themeSuffix: ctx.themeSuffix
                        effectState: cell.effectState
                        blendColor: cell.blendColor
                        staticOpacity: cell.deviceDisconnected && !cell.selected ? 0.2 : 0.4
                        searchState: cell.searchState
                        connectionPicture: root.connectionPicture(cell.connectionId, cell.matrixConnectionType,
                                                                  cell.matrixConnectionHasReplicationMaster === true,
                                                                  cell.matrixConnectionBlocked === true,
                                                                  cell.isReplicationMaster)
                        testMode: cell.abonentTestMode ?? OrvCommonUi.Enums.ETestMode.Off
                        vuIndicator: cell.vuIndicator
                        titleText: cell.abonentAliasOrTitleOrId ?? ""
                        prefixText: cell.channelSlotPrefix ?? ""
                        titleColor: cell.showsProperties ? Style.redText : cell.palette.shadow
                        textPixelSize: ctx.settings.operatorLayoutButtonsTextPixelSize

                        ToolTip.visible: hover.hovered && cell.toolTipText !== ""
                        ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
                        ToolTip.text: cell.toolTipText

                        HoverHandler {
                            id: hover
                            enabled: cell.hasButton
                            onHoveredChanged: root.buttonHoverChanged(cell.indexNumber, cell.entryPtr, hover.hovered)
                        }
                    }

                    TapHandler {
                        id: tap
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
