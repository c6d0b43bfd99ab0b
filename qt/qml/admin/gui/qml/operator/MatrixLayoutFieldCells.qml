// The cell of the matrix layout grid (the table's delegate) and the rules
// its cells draw by: a cell holds the group bar over a run of one group and
// the button's face (`MatrixLayoutFieldButton`), and follows the view's
// selection, the group being composed, the properties shown and the search.
// The view makes this object once and gives the table `cell`: the cells stay
// a component of this file, as a file-level component per cell would cost
// each a creation context. They reach the view's state through this
// object's typed properties, which the view binds, and hand its clicks and
// hovers back through the signals; the search's count lives here with the
// rule the cells dim by, so both read one search text.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

QtObject {
    id: cells

    // The view's table and model, its toolbar (the search controls), the
    // window (its text match) and its general settings (the text sizes),
    // and the spacing between the cells.
    required property TableView table
    required property MatrixButtonsTableModel model
    required property MatrixLayoutToolbar toolbar
    required property var window
    required property var settings
    required property int spacing

    // The view's state the cells draw (`MatrixLayoutButtonsArea`'s
    // properties of the same names); a property of the view's own type
    // would make a cycle of types, the view making this object.
    required property string currentConnectionId
    required property int groupCreateMode
    required property var groupReplicationMasterButtonPersistentIndex
    required property bool canConnect
    required property bool canBeginCreateGroup
    required property bool propertiesExpanded
    required property var abonentObjectForProperties
    required property var buttonPersistentIndexForProperties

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
    readonly property int groupBarHeight: 20

    // The search text in force: the field's while the controls are
    // shown, so hiding them clears every dimming and keeps the text.
    readonly property bool searchShown: cells.toolbar.searchShown
    readonly property string searchText: cells.searchShown ? cells.toolbar.searchFieldText : ""
    readonly property bool searchContains: !cells.toolbar.searchWholeWord
    readonly property bool searchIgnoreCase: !cells.toolbar.searchCaseSensitive
    // Raised by every change of the model that may change a title.
    property int titlesRevision: 0
    readonly property int searchFoundCount: {
        void cells.titlesRevision
        return cells.countFound(cells.searchText, cells.searchContains, cells.searchIgnoreCase)
    }

    // The pointer entered or left the face of the button at `index_number`
    // (row * columns + column).
    signal buttonHovered(int index_number, var entry_ptr, bool hovered)
    // A left click on a cell that has a button (`cell_index`: its model
    // index).
    signal buttonLeftClicked(var cell_index)
    // A right click at (x, y) of `item`, the cell.
    signal buttonRightClicked(var cell_index, Item item, real x, real y)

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
        return cells.connectionPictures[(blocked && conn_id !== "" ? "Blocked" : "") + name] + cells.themeSuffix
    }
    function titleFound(title: var): bool {
        const text = title ?? ""
        return text !== "" && cells.window.textFound(text, cells.searchText, cells.searchContains,
                                                     cells.searchIgnoreCase)
    }
    function countFound(text: string, contains: bool, ignore_case: bool): int {
        if (text === "")
            return 0
        let found = 0
        // Looked up once: the loop reads every cell of the model.
        const model = cells.model
        const rows = model.rowCount()
        const columns = model.columnCount()
        for (let row = 0; row < rows; ++row) {
            for (let column = 0; column < columns; ++column) {
                const title = model.data(model.index(row, column), MatrixButtonsTableModel.Role.AbonentTitleOrId)
                if (cells.titleFound(title))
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

    readonly property Component cell: Component {
        Item {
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
            readonly property int indexNumber: cell.row * cells.table.columns + cell.column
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
                : cells.currentConnectionId === ""
                  && cells.groupCreateMode === MatrixLayoutButtonsArea.GroupCreateMode.WithReplicationMaster
                  && !!cells.groupReplicationMasterButtonPersistentIndex
                  && cells.sameEntry(cells.groupReplicationMasterButtonPersistentIndex.internalId, cell.entryPtr)

            readonly property int effectState: cell.selected && (cells.canConnect || cells.canBeginCreateGroup)
                ? MatrixLayoutButtonsArea.EffectState.Flashing
                : cell.selected || cell.deviceDisconnected || cell.channelSlotOccupiedByNonMatrixConnection
                  ? MatrixLayoutButtonsArea.EffectState.Static : MatrixLayoutButtonsArea.EffectState.WithoutEffect
            readonly property color blendColor: cell.selected ? cell.palette.highlight
                : cell.channelSlotOccupiedByNonMatrixConnection ? cell.palette.dark
                : cell.deviceDisconnected ? Style.lampRed : cell.palette.base
            readonly property int searchState: cells.searchText === "" ? MatrixLayoutButtonsArea.SearchState.NoSearch
                : cells.titleFound(cell.titleOrId) ? MatrixLayoutButtonsArea.SearchState.SearchFound
                : MatrixLayoutButtonsArea.SearchState.SearchNotFound
            // The button whose properties the panel shows.
            readonly property bool showsProperties: cells.propertiesExpanded
                && (cell.abonentId ?? "") !== "" && !!cells.abonentObjectForProperties
                && cells.abonentObjectForProperties.id === cell.abonentId
                && !!cells.buttonPersistentIndexForProperties
                && cells.sameEntry(cells.buttonPersistentIndexForProperties.internalId, cell.entryPtr)
            readonly property string toolTipText: cell.titleOrId === "" ? ""
                : cell.groupTitle !== "" ? cell.groupTitle + ": " + cell.titleOrId : cell.titleOrId

            // A cell draws over its right neighbours, which its
            // group bar may cover.
            z: cells.table.columns - cell.column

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
                readonly property int span: cells.table.rightColumn > cell.column
                                            && cells.table.rightColumn < cell.column + group_bar.fullSpan - 1
                                            ? 1 + cells.table.rightColumn - cell.column : group_bar.fullSpan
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
                width: cell.width * group_bar.span + cells.spacing * (group_bar.span - 1)
                height: cells.groupBarHeight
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
                            font.pixelSize: cells.settings.operatorLayoutGroupsTextPixelSize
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
                y: cells.groupBarHeight + cells.spacing
                width: cell.width
                height: cell.height - cells.groupBarHeight - cells.spacing
                pressed: tap.pressed
                themeSuffix: cells.themeSuffix
                effectState: cell.effectState
                blendColor: cell.blendColor
                staticOpacity: cell.deviceDisconnected && !cell.selected ? 0.2 : 0.4
                searchState: cell.searchState
                connectionPicture: cells.connectionPicture(cell.connectionId, cell.matrixConnectionType,
                                                           cell.matrixConnectionHasReplicationMaster === true,
                                                           cell.matrixConnectionBlocked === true,
                                                           cell.isReplicationMaster)
                testMode: cell.abonentTestMode ?? OrvCommonUi.Enums.ETestMode.Off
                vuIndicator: cell.vuIndicator
                titleText: cell.abonentAliasOrTitleOrId ?? ""
                prefixText: cell.channelSlotPrefix ?? ""
                titleColor: cell.showsProperties ? Style.redText : cell.palette.shadow
                textPixelSize: cells.settings.operatorLayoutButtonsTextPixelSize

                ToolTip.visible: hover.hovered && cell.toolTipText !== ""
                ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
                ToolTip.text: cell.toolTipText

                HoverHandler {
                    id: hover
                    enabled: cell.hasButton
                    onHoveredChanged: cells.buttonHovered(cell.indexNumber, cell.entryPtr, hover.hovered)
                }
            }

            TapHandler {
                id: tap
                enabled: cell.hasButton
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onTapped: (point, button) => {
                    const index = cells.model.index(cell.row, cell.column)
                    if (button === Qt.RightButton)
                        cells.buttonRightClicked(index, cell, point.position.x, point.position.y)
                    else
                        cells.buttonLeftClicked(index)
                }
            }
        }
    }
}
