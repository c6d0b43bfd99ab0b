// The tree table of the connections area: devices with their abonents and
// slots, or intercom groups with their members, over a sort and filter
// proxy that decides the columns, their order and the kind of each cell.
// The view only draws: widths by role, the five kinds of cell, hover and
// press feedback shared by a whole row, the current-row frame, the label
// the VU and status cells share, and the cells a search text highlights.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    // Objects being dragged anywhere in the window: rows that cannot take
    // them are drawn disabled.
    required property var globalDraggedObjects
    // Role to width in pixels, of the shown columns.
    property var columnWidths: ({})
    // Role to starting width, filled on completion.
    property var defaultColumnWidths: ({})
    readonly property int defaultColumnWidth: Style.defaultTableTextWidth * fontMetrics.averageCharacterWidth
    readonly property int rowHeight: 20
    // The view is on the page holding the keyboard focus of its window half.
    property bool withinFocus: false
    property alias model: tree_view.model
    property alias treeView: tree_view
    property alias tableHeader: header
    property alias withCtrlModifier: tree_view.withCtrlModifier
    property bool dbgLogEnabled: false
    property string searchText: ""
    property bool searchIgnoreCase: false
    property bool searchContains: true
    // Widen columns without a manual width to their content.
    property bool autoGrowNonManualColumnWidths: false

    // The user toggled a row by its expand indicator; `expanded` is the new state.
    signal rowExpandedChangedByUser(int row, bool expanded, var model)
    // `column` is the clicked column's role, -1 right of the last column.
    signal headerRightClicked(point header_point, int column)

    // Runs `work` on the next event-loop turn, once however often asked.
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }
    function dbgLog(str: string) {
        if (root.dbgLogEnabled)
            console.log("IntercomTreeView: " + str)
    }

    // The width of every shown role: the user's, else the one in use, else
    // the starting one, else the default. Roles no longer shown are forgotten.
    function updateColumnWidths() {
        const proxy = tree_view.model
        const widths = {}
        if (proxy) {
            // The model's own count: the tree takes a new one up only when
            // it lays out.
            const columns = proxy.columnCount()
            for (let column = 0; column < columns; ++column) {
                const role = proxy.getColumnRole(column)
                if (role === -1)
                    continue
                const manual = header.manualColumnWidths[role]
                if (manual !== undefined)
                    widths[role] = manual
                else if (root.columnWidths[role] !== undefined)
                    widths[role] = root.columnWidths[role]
                else if (root.defaultColumnWidths[role] !== undefined)
                    widths[role] = root.defaultColumnWidths[role]
                else
                    widths[role] = root.defaultColumnWidth
            }
        }
        root.columnWidths = widths
    }
    function updateColumnWidthsLater() { root.later(root.updateColumnWidths) }
    function setColumnWidth(role: int, width: var) {
        const widths = Object.assign({}, root.columnWidths)
        if (width === undefined)
            delete widths[role]
        else
            widths[role] = width
        root.columnWidths = widths
    }
    function forceLayout() {
        tree_view.forceLayout()
        header.forceLayout()
    }
    // The content height is right only after an immediate layout; the next
    // turn's catches what the first one loaded.
    function forceLayoutNowAndLater() {
        root.forceLayout()
        root.later(root.forceLayout)
    }
    // The widest of the header and the loaded cells of the visible rows.
    function fitContent(column: int, header_width: int, role: int) {
        let width = Math.max(root.defaultColumnWidth, header_width)
        for (let row = tree_view.topRow; row <= tree_view.bottomRow; ++row) {
            const cell = tree_view.itemAtCell(column, row)
            if (cell)
                width = Math.max(width, cell.getDesiredWidth())
        }
        root.setColumnWidth(role, width)
    }
    function checkGrowColumnWidth(column: int, width: int) {
        if (!root.autoGrowNonManualColumnWidths || !tree_view.model)
            return
        const role = tree_view.model.getColumnRole(column)
        if (role === -1 || header.manualColumnWidths[role] !== undefined)
            return
        if (root.columnWidths[role] === undefined || root.columnWidths[role] < width)
            root.setColumnWidth(role, width)
    }
    function expandAll() {
        tree_view.expandRecursively(-1, -1)
        root.forceLayoutNowAndLater()
    }
    function collapseAll() {
        tree_view.collapseRecursively(-1)
        root.forceLayoutNowAndLater()
    }
    function resolveConnectionStateColor(state: int, deviceEnabled: bool): color {
        if (state === OrvCommonUi.Enums.DeviceConnectionState.Connected)
            return deviceEnabled ? Style.deviceEnabledConnectedColor : Style.deviceDisabledConnectedColor
        if (state === OrvCommonUi.Enums.DeviceConnectionState.Disconnected)
            return deviceEnabled ? Style.deviceEnabledDisconnectedColor : Style.deviceDisabledDisconnectedColor
        return Style.deviceNotConfiguredColor
    }

    // Forces a layout once the rightmost visible column has its cells, so the
    // header and the last column line up after a horizontal scroll.
    function layoutRightColumnLater() { root.later(priv.layoutRightColumn) }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        // The cell kinds the tree draws, by the rows' "visualType". Qt 6.4's
        // type description does not mark these enumerations scoped, so the
        // linter takes the scoped names, the only ones registered, for
        // mistakes.
        // qmllint disable
        readonly property int textKind: Enums.VisualType.Text
        readonly property int connectionStateKind: Enums.VisualType.ConnectionState
        readonly property int vuKind: Enums.VisualType.VuIndicator
        readonly property int statusKind: Enums.VisualType.StatusIcons
        readonly property int rtpKind: Enums.VisualType.RtpState
        // qmllint enable

        function layoutRightColumn() {
            const column = tree_view.rightColumn
            if (column < 0)
                return
            if (tree_view.isColumnLoaded(column))
                root.forceLayout()
            else
                root.later(priv.layoutRightColumn)
        }
    }

    onColumnWidthsChanged: root.later(root.forceLayout)
    onActiveFocusChanged: {
        if (root.activeFocus)
            tree_view.forceActiveFocus()
    }
    Component.onCompleted: {
        const widths = {}
        widths[Enums.Role.VuIndicator] = 40
        widths[Enums.Role.Status] = ctx.window.getStatusRowWidth(root.rowHeight) + 10
        widths[Enums.Role.DeviceConnectionStateA1] = 20
        widths[Enums.Role.DeviceConnectionStateA2] = 20
        widths[Enums.Role.DeviceConnectionStateB1] = 20
        widths[Enums.Role.DeviceConnectionStateB2] = 20
        widths[Enums.Role.RtpState] = 45
        const characters = ctx.window.defaultTableTextWidths
        for (const role in characters)
            widths[role] = characters[role] * fontMetrics.averageCharacterWidth
        root.defaultColumnWidths = widths
        root.updateColumnWidthsLater()
    }

    FontMetrics {
        id: fontMetrics
        font.pixelSize: Style.tableTextPixelSize
    }

    Connections {
        id: model_connections
        ignoreUnknownSignals: true

        function onColumnsFilterChanged() { root.updateColumnWidthsLater() }
        function onColumnsMoved() { root.later(root.forceLayout) }
        function onLayoutChanged() {
            root.forceLayoutNowAndLater()
            current_row_frame.updateLater()
        }
        function onRowsInserted() { current_row_frame.updateLater() }
        function onRowsRemoved() { current_row_frame.updateLater() }
        function onRowsMoved() { current_row_frame.updateLater() }
    }

    // The grid lines: the 1-pixel spacings between the cells show this
    // colour, over the filled part of the table only.
    Rectangle {
        objectName: "treeGrid"
        x: layout.x
        y: layout.y + header.height
        width: Math.min(tree_view.width, tree_view.contentItem.x + tree_view.contentWidth + tree_view.columnSpacing)
        height: layout.spacing + Math.min(tree_view.height,
                                          tree_view.contentItem.y + tree_view.contentHeight + tree_view.rowSpacing)
        color: root.palette.midlight
        visible: tree_view.rows > 0
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: tree_view.rowSpacing

        SortTableHorizontalHeaderView {
            id: header
            objectName: "treeHeader"
            Layout.fillWidth: true
            syncView: tree_view
            rightMargin: vertical_bar.width
            textPixelSize: Style.tableTextPixelSize
            shortText: true
            resizeDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status,
                Enums.Role.DeviceConnectionStateA1, Enums.Role.DeviceConnectionStateA2,
                Enums.Role.DeviceConnectionStateB1, Enums.Role.DeviceConnectionStateB2, Enums.Role.RtpState]
            sortDisabledRoles: [Enums.Role.VuIndicator, Enums.Role.Status, Enums.Role.RtpState]

            onManualColumnWidthsChanged: root.updateColumnWidthsLater()
            onHeaderRightClicked: (header_point, column) => root.headerRightClicked(header_point, column)
            onResetDefaultWidthRequested: role => {
                root.setColumnWidth(role, undefined)
                root.updateColumnWidthsLater()
            }
            onFitContentRequested: (column, header_width, role) => root.fitContent(column, header_width, role)
            onHeaderWidthChanged: (column, header_width) => root.checkGrowColumnWidth(column, header_width)

            // A right click right of the last column; the cells report their own.
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: eventPoint => {
                    const at = eventPoint.position
                    if (at.x + header.contentX > header.contentWidth)
                        root.headerRightClicked(Qt.point(at.x + header.x, at.y + header.y), -1)
                }
            }
        }

        TreeView {
            id: tree_view
            objectName: "treeView"

            property bool hasSelection: selection_model.hasSelection
            property bool withCtrlModifier: false
            property alias currentIndex: selection_model.currentIndex
            property int tooltipLastHoveredRow: -1
            property int tooltipLastHoveredCol: -1
            property int hoveredRow: -1
            property int hoveredIndicatorRow: -1
            property int downRow: -1
            property int contextMenuRow: -1

            Layout.fillWidth: true
            Layout.fillHeight: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 700
            clip: true
            selectionBehavior: TableView.SelectionDisabled
            selectionModel: selection_model
            rowSpacing: 1
            columnSpacing: 1
            rightMargin: vertical_bar.needed ? vertical_bar.width : 0
            bottomMargin: horizontal_bar.needed ? horizontal_bar.height : 0
            rowHeightProvider: () => root.rowHeight
            columnWidthProvider: column => {
                const role = tree_view.model ? tree_view.model.getColumnRole(column) : -1
                const width = root.columnWidths[role]
                return width !== undefined ? width : root.defaultColumnWidth
            }

            onColumnsChanged: root.updateColumnWidthsLater()
            onRightColumnChanged: root.layoutRightColumnLater()
            onExpanded: current_row_frame.updateLater()
            onCollapsed: current_row_frame.updateLater()

            ScrollBar.vertical: ScrollBar {
                id: vertical_bar
                readonly property bool needed: tree_view.contentHeight > tree_view.height - vertical_bar.width
                policy: vertical_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }
            ScrollBar.horizontal: ScrollBar {
                id: horizontal_bar
                readonly property bool needed: tree_view.contentWidth > tree_view.width - horizontal_bar.height
                policy: horizontal_bar.needed ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            delegate: DelegateChooser {
                role: "visualType"

                DelegateChoice {
                    roleValue: priv.textKind
                    IntercomTreeViewDelegate {
                        id: text_cell

                        readonly property bool textFound: ctx.window.textFound(text_cell.displayText, root.searchText,
                                                                              root.searchContains, root.searchIgnoreCase)
                        readonly property string displayText: text_cell.model.display === undefined
                                                              ? "" : String(text_cell.model.display)
                        readonly property bool italic: text_cell.model.icomConnectionIsDynamic === true
                            || text_cell.model.selectorLayoutSlotWithoutConnection === true
                            || text_cell.model.freeSlotType === OrvCommonUi.Enums.EFreeChannelSlotType.Temporary

                        replaceBackgroundColor: text_cell.textFound
                        backgroundColorReplacement: "yellow"

                        contentItem: Item {
                            implicitHeight: root.rowHeight
                            implicitWidth: cell_text.implicitWidth

                            Text {
                                id: cell_text
                                objectName: "cellText"
                                anchors.fill: parent
                                rightPadding: 4
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Style.tableTextPixelSize
                                font.bold: text_cell.model.freeSlotType === OrvCommonUi.Enums.EFreeChannelSlotType.Invisible
                                font.italic: text_cell.italic
                                text: text_cell.displayText
                                color: text_cell.textColor()

                                onImplicitWidthChanged: text_cell.checkColumnWidth()
                                Component.onCompleted: text_cell.checkColumnWidth()
                            }
                        }

                        function textColor(): color {
                            if (text_cell.textFound)
                                return Style.redText
                            if (text_cell.rowDown || (text_cell.isSelected && !root.withinFocus))
                                return text_cell.palette.text
                            if (text_cell.isSelected)
                                return text_cell.palette.brightText
                            return text_cell.rowDisabled ? text_cell.palette.dark : text_cell.palette.buttonText
                        }

                        ToolTip.visible: text_cell.hovered && cell_text.truncated
                        ToolTip.delay: 500
                        ToolTip.text: text_cell.displayText
                    }
                }
                DelegateChoice {
                    roleValue: priv.connectionStateKind
                    IntercomTreeViewDelegate {
                        id: state_cell
                        contentItem: Rectangle {
                            objectName: "connectionStateLamp"
                            implicitHeight: root.rowHeight
                            color: root.resolveConnectionStateColor(state_cell.model.display === undefined
                                                                    ? -1 : state_cell.model.display,
                                                                    state_cell.model.deviceEnabled === true)
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.vuKind
                    IntercomTreeViewDelegate {
                        id: vu_cell
                        contentItem: Item {
                            implicitHeight: root.rowHeight
                            implicitWidth: vu_indicator.implicitWidth

                            CommonVuIndicator {
                                id: vu_indicator
                                anchors.fill: parent
                                vuType: vu_cell.model.display === undefined ? OrvCommonUi.Enums.VuIconValue.None
                                                                              : vu_cell.model.display
                            }
                            HoverHandler {
                                id: vu_hover
                                property real rootX: 0
                                property real rootY: 0
                                onPointChanged: {
                                    const at = vu_cell.contentItem.mapToItem(root, vu_hover.point.position)
                                    vu_hover.rootX = at.x
                                    vu_hover.rootY = at.y - 20
                                }
                                onHoveredChanged: {
                                    if (vu_cell.pooled)
                                        return
                                    if (vu_hover.hovered) {
                                        tree_view.tooltipLastHoveredRow = vu_cell.row
                                        tree_view.tooltipLastHoveredCol = vu_cell.column
                                        const object = vu_cell.getObject()
                                        tooltip_label.text = object && (object.isDevice || object.isAbonent)
                                                             ? object.vuText : ""
                                        tooltip_label.hoverHandler = vu_hover
                                        tooltip_label.visible = true
                                    } else if (tree_view.tooltipLastHoveredRow === vu_cell.row
                                               && tree_view.tooltipLastHoveredCol === vu_cell.column) {
                                        tooltip_label.text = ""
                                        tooltip_label.hoverHandler = null
                                        tooltip_label.visible = false
                                    }
                                }
                            }
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.statusKind
                    IntercomTreeViewDelegate {
                        id: status_cell
                        contentItem: CommonStatusRow {
                            isWhite: status_cell.isWhite
                            row: status_cell.row
                            column: status_cell.column
                            rowHeight: root.rowHeight
                            workError: status_cell.model.workError === true
                            workErrorDesc: status_cell.model.workErrorDesc ?? ""
                            pflType: status_cell.model.pflType ?? 0
                            testMode: status_cell.model.testMode ?? 0
                            controlled: status_cell.model.controlled === true
                            specificIcon: status_cell.model.specificIcon ?? 0
                            specificIconDectConnectedDeviceId: status_cell.model.specificIconDectConnectedDeviceId ?? ""
                            remoteControlled: status_cell.model.deviceVx6xxRemoteControlled === true
                            volumeOffState: status_cell.model.volumeOffStateIcon ?? 0
                            useHeadset: status_cell.model.deviceVx612UseHeadset === true
                            inAutomation: status_cell.model.icomSelfUsedInAutomation === true
                            icomSelfUsedInAutomationSmNames: status_cell.model.icomSelfUsedInAutomationSmNames ?? ""
                            rootItem: root
                            parentTreeView: tree_view
                            tooltipLabel: tooltip_label
                        }
                    }
                }
                DelegateChoice {
                    roleValue: priv.rtpKind
                    IntercomTreeViewDelegate {
                        id: rtp_cell
                        contentItem: CommonRtpStateRow {
                            labelParent: root
                            tv_model: rtp_cell.model
                        }
                    }
                }
                // The combo-box kinds of the connections tree have no cell
                // here: such a column, when chosen, stays empty.
                DelegateChoice {
                    IntercomTreeViewDelegate {
                        contentItem: Item { implicitHeight: root.rowHeight }
                    }
                }
            }
        }
    }

    // The frame of the current row, above every cell.
    Rectangle {
        id: current_row_frame
        objectName: "currentRowFrame"

        property int row: -1

        function hide() {
            current_row_frame.row = -1
            current_row_frame.y = 0
            current_row_frame.height = 0
            current_row_frame.visible = false
        }
        function update() {
            const index = selection_model.currentIndex
            if (!root.withinFocus || !index || !index.valid) {
                current_row_frame.hide()
                return
            }
            const cell = tree_view.cellAtIndex(index)
            if (cell.y < 0 || cell.y >= tree_view.rows) {
                current_row_frame.hide()
                return
            }
            const item = tree_view.itemAtCell(0, cell.y)
            if (!item) {
                // Not loaded yet: try again once it may be.
                current_row_frame.hide()
                if (tree_view.isRowLoaded(cell.y))
                    return
                if (cell.y >= tree_view.topRow && cell.y <= tree_view.bottomRow)
                    root.later(current_row_frame.update)
                return
            }
            const at = item.mapToItem(current_row_frame.parent, 0, 0)
            current_row_frame.row = cell.y
            current_row_frame.y = at.y - tree_view.columnSpacing
            current_row_frame.height = tree_view.rowHeight(cell.y) + 2 * tree_view.columnSpacing
            current_row_frame.visible = true
        }
        function updateLater() { root.later(current_row_frame.update) }

        x: 0
        z: tree_view.columns + 1
        width: tree_view.contentWidth + tree_view.rowSpacing
        visible: false
        color: "transparent"
        border.width: 2
        border.color: root.palette.highlight

        Connections {
            target: selection_model
            function onCurrentChanged() { current_row_frame.updateLater() }
            function onSelectionChanged() { current_row_frame.updateLater() }
        }
        Connections {
            target: root
            function onWithinFocusChanged() { current_row_frame.updateLater() }
        }
    }

    // The selection and the model's signals follow the tree's model; a view
    // without one keeps the last (a model taken away reads as undefined,
    // which neither can take).
    ItemSelectionModel {
        id: selection_model
    }
    Binding {
        target: selection_model
        property: "model"
        value: tree_view.model
        when: tree_view.model !== undefined && tree_view.model !== null
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: model_connections
        property: "target"
        value: tree_view.model
        when: tree_view.model !== undefined && tree_view.model !== null
        restoreMode: Binding.RestoreNone
    }

    // The hover text the VU and status cells share: one label per view.
    Label {
        id: tooltip_label
        objectName: "tooltipLabel"

        property var hoverHandler: null

        visible: false
        text: ""
        x: tooltip_label.hoverHandler ? tooltip_label.hoverHandler.rootX : 0
        y: tooltip_label.hoverHandler ? tooltip_label.hoverHandler.rootY : 0
        z: tree_view.columns + 2
        background: Rectangle {
            color: tooltip_label.palette.toolTipBase
            border.color: tooltip_label.palette.dark
        }
    }

    // Every cell of every kind: the row's background and its hover, press and
    // selection state, and the expand indicator of the tree column.
    component IntercomTreeViewDelegate: TreeViewDelegate {
        id: cell

        required property int column

        readonly property bool rowHovered: cell.row === tree_view.hoveredRow
        readonly property bool indicatorHovered: cell.row === tree_view.hoveredIndicatorRow
        readonly property bool rowDown: cell.row === tree_view.downRow || cell.row === tree_view.contextMenuRow
        readonly property bool isSelected: !cell.pooled && tree_view.hasSelection
                                           && selection_model.isSelected(tree_view.modelIndex(0, cell.row))
        readonly property bool darkTheme: !Style.isLight()
        readonly property bool isWhite: (cell.isSelected && root.withinFocus && !cell.rowDown && !cell.darkTheme)
                                        || (!cell.isSelected && cell.darkTheme && !cell.rowDown)
        property color backgroundColorReplacement: cell.palette.base
        property bool replaceBackgroundColor: false
        property bool pooled: false
        // Whether the row is drawn as unusable: under a drag, when it takes
        // none of the dragged objects; else by the device, abonent and
        // partner states.
        readonly property bool rowDisabled: root.globalDraggedObjects.length > 0 ? !cell.dropEnabled
                                                                                 : cell.disabledByState()
        // Set by the drag and drop of the rows.
        property bool dropEnabled: false
        property bool pointerOnIndicator: false

        function getObject(): var { return ctx.dataManager.getObject(cell.model.entryPtr) }
        function getDesiredWidth(): real {
            return cell.contentItem ? cell.contentItem.x + cell.contentItem.implicitWidth : 0
        }
        function checkColumnWidth() {
            if (!cell.pooled)
                root.checkGrowColumnWidth(cell.column, cell.getDesiredWidth())
        }
        function partnerDisabled(): bool {
            const data = cell.model
            if (!data.icomPartnerEntryPtr)
                return false
            return data.icomPartnerAbonentEnabled === false || data.icomPartnerDeviceEnabled === false
                || data.icomPartnerAbonentAvailable === false
                || data.icomPartnerDeviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
        }
        function disabledByState(): bool {
            const data = cell.model
            switch (data.type) {
            case Enums.EntryType.Device:
                return data.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                    || data.deviceEnabled === false
            case Enums.EntryType.Abonent:
            case Enums.EntryType.Slot:
            case Enums.EntryType.SlotIoNode:
            case Enums.EntryType.SlotInConnection:
                return data.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                    || data.deviceEnabled === false || data.abonentEnabled === false
                    || data.abonentAvailable === false || cell.partnerDisabled()
            case Enums.EntryType.IcomAbonent:
                return cell.partnerDisabled()
            default:
                return false
            }
        }
        function checkHovered() {
            if (cell.pooled || cell.column !== 0)
                return
            if (cell.pointerOnIndicator)
                tree_view.hoveredIndicatorRow = cell.row
            else if (tree_view.hoveredIndicatorRow === cell.row)
                tree_view.hoveredIndicatorRow = -1
        }

        implicitHeight: root.rowHeight
        leftMargin: 4
        rightMargin: 0
        hoverEnabled: true

        TableView.onPooled: cell.pooled = true
        TableView.onReused: {
            cell.pooled = false
            root.later(cell.checkColumnWidth)
            root.later(cell.checkHovered)
        }
        onHoveredChanged: {
            if (cell.pooled)
                return
            if (cell.hovered)
                tree_view.hoveredRow = cell.row
            else if (tree_view.hoveredRow === cell.row)
                tree_view.hoveredRow = -1
        }
        onPressedChanged: {
            if (cell.pooled)
                return
            if (cell.pressed)
                tree_view.downRow = cell.row
            else if (tree_view.downRow === cell.row)
                tree_view.downRow = -1
        }

        background: Rectangle {
            objectName: "cellBackground"
            color: {
                if (cell.replaceBackgroundColor)
                    return cell.backgroundColorReplacement
                if (cell.rowDown || (cell.isSelected && !root.withinFocus))
                    return cell.palette.disabled.highlight
                if (cell.isSelected)
                    return cell.palette.highlight
                if (cell.rowHovered)
                    return cell.palette.window
                return cell.palette.base
            }
        }

        indicator: Item {
            objectName: "expandIndicator"
            width: cell.contentItem ? cell.contentItem.implicitHeight - 2 : 18
            height: width
            x: cell.leftMargin + cell.depth * cell.indentation
            y: 1
            z: 1

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                visible: cell.indicatorHovered
                border.color: (cell.isWhite && !cell.darkTheme) || (!cell.isWhite && cell.darkTheme)
                              ? cell.palette.base : cell.palette.shadow
            }
            Image {
                anchors.fill: parent
                source: cell.isWhite ? Icons.expandLessWhiteIcon : Icons.expandLessIcon
                sourceSize.width: width
                sourceSize.height: height
                rotation: cell.expanded ? 180 : 90
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onContainsMouseChanged: {
                    cell.pointerOnIndicator = containsMouse
                    cell.checkHovered()
                }
                onClicked: {
                    tree_view.toggleExpanded(cell.row)
                    tree_view.forceActiveFocus()
                    root.rowExpandedChangedByUser(cell.row, tree_view.isExpanded(cell.row), cell.model)
                }
            }
        }
    }
}
