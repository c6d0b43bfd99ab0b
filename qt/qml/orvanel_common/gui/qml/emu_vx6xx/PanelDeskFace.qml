pragma ComponentBehavior: Bound
// The face of a desk of four-joystick screens in two rows at the top of its
// panel: screen n sits in the lower row for the first five and above it, in
// the same column, for the rest; the desk's own blocks are the face's
// children, placed in the grid's columns to the right of the screens. Only
// the lower row holds the free-channel joystick; its control joystick is 19
// and the upper row's is `upperControlJoystickNum`.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

OrvCommonUi.PanelFace {
    id: face

    // The panel (a BaseArea) the desk belongs to.
    required property OrvCommonUi.BaseArea panel
    default property alias blocks: row.cells
    property alias columns: row.columns
    property int cellSpacing: 4
    property int upperControlJoystickNum: -1
    // Whether the upper row counts as the panel's second row (its labels go
    // on from the lower row's); otherwise both rows count as the first.
    property bool upperRowIsSecond: true
    property bool takesDrops: true

    readonly property int rowHeight: 290
    readonly property int screensPerRow: 5

    alignTop: true
    rowSpacing: 1
    rows: OrvCommonUi.PanelRow {
        id: row

        minimumHeight: face.rowHeight
        gridObjectName: "panelGrid"
        rows: 2
        columnSpacing: face.cellSpacing
        rowSpacing: face.cellSpacing

        // Every cell asks for the same share of the height: equal rows
        // without Qt 6.6's uniform cells.
        Repeater {
            model: face.panel.screenCount
            delegate: OrvCommonUi.PanelScreenCell {
                id: screenCell

                required property int index
                readonly property bool upperRow: screenCell.index >= face.screensPerRow

                panel: face.panel
                screenId: screenCell.index
                screenRow: screenCell.upperRow && face.upperRowIsSecond ? 1 : 0
                joystickAmount: 4
                screenScale: 2
                freeChannelJoystickNum: screenCell.upperRow ? -1 : 18
                controlJoystickNum: screenCell.upperRow ? face.upperControlJoystickNum : 19
                screenTopMargin: 5
                takesDrops: face.takesDrops
                Layout.row: screenCell.upperRow ? 0 : 1
                Layout.column: screenCell.index % face.screensPerRow
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                Layout.preferredWidth: face.panel.screenPanelWidth
                Layout.minimumWidth: face.panel.screenPanelWidth
                Layout.maximumWidth: face.panel.screenPanelWidth
                Layout.preferredHeight: 1
                Layout.minimumHeight: 0
            }
        }
    }
}
