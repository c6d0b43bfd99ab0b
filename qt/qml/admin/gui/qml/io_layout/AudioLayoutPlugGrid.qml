// The plug grid of the audio layout editor: a column per channel of the
// device with its input and output plug, the layout's rows drawn as
// rounded shapes over the plugs they take, the boards of a VX-604 as
// labelled brackets under their channels, and the candidate outlined. A
// click on a free plug and on a row's shape is reported to the area, which
// chooses the candidate or the table's row; the grid writes nothing itself.
// All of it lies in a horizontally scrollable view as wide as the area.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import orvanel_common.gui as OrvCommonUi
import admin.gui

Flickable {
    id: root

    required property int channelCount
    required property TableModel layoutModel
    required property TableModel boardsModel
    // The table's selected row, or null.
    required property var selectedIoData
    // The candidate; -1 for none.
    required property int candidateChannel
    required property int candidateMode
    required property color selectedBorderColor
    required property color selectedFillColor
    required property color hasIdBorderColor
    required property color hasConnectionsFillColor
    required property color noIdBorderColor
    required property color freePlugBorderColor

    readonly property int cellWidth: 44 - 8
    readonly property int cellHeight: 44 - 8
    readonly property int verticalHeaderHeight: 16
    readonly property int horizontalHeaderWidth: 25
    readonly property int shapeInset: 6
    readonly property int gridWidth: root.horizontalHeaderWidth + root.cellWidth * root.channelCount
    readonly property int gridHeight: root.verticalHeaderHeight + 2 * root.cellHeight
    // Room below the grid for the boards' brackets.
    readonly property int preferredHeight: root.gridHeight + (root.boards.length > 0 ? 30 : 0)

    // The layout's rows and the boards, read anew when their count changes.
    readonly property var rows: root.readRows(root.layoutModel, root.layoutModel.rowCount)
    readonly property var boards: root.readRows(root.boardsModel, root.boardsModel.rowCount)
    // Channel to the row that takes its input, and its output.
    readonly property var plugsInToIoData: root.plugMaps.inputs
    readonly property var plugsOutToIoData: root.plugMaps.outputs
    readonly property var plugMaps: {
        const inputs = {}
        const outputs = {}
        for (const row of root.rows) {
            const shape = root.shapeOf(row.ioMode)
            const next = row.ioNum + 1 < root.channelCount
            if (shape.gridRow === 1) {
                outputs[row.ioNum] = row
                if (shape.columnSpan === 2 && next)
                    outputs[row.ioNum + 1] = row
                continue
            }
            inputs[row.ioNum] = row
            if (shape.columnSpan === 2 && next)
                inputs[row.ioNum + 1] = row
            if (shape.rowSpan === 2) {
                outputs[row.ioNum] = row
                if (shape.columnSpan === 2 && next)
                    outputs[row.ioNum + 1] = row
            }
        }
        return { inputs: inputs, outputs: outputs }
    }

    signal plugClicked(int channel, bool isInput)
    signal shapeClicked(int row)

    function readRows(model: TableModel, count: int): var {
        const rows = []
        for (let row = 0; row < count; ++row)
            rows.push(model.getRow(row))
        return rows
    }
    // The grid row (0 input, 1 output) a mode starts in, and its spans.
    function shapeOf(mode: int): var {
        const Mode = OrvCommonUi.Enums.AudioIoMode
        return {
            gridRow: mode === Mode.MonoOut || mode === Mode.StereoOut ? 1 : 0,
            columnSpan: mode === Mode.StereoIn || mode === Mode.StereoOut || mode === Mode.StereoIo ? 2 : 1,
            rowSpan: mode === Mode.MonoIo || mode === Mode.StereoIo ? 2 : 1
        }
    }
    function isSelected(row: var): bool {
        const selected = root.selectedIoData
        return !!row && !!selected && selected.ioNum === row.ioNum && selected.ioMode === row.ioMode
    }
    function plugColor(row: var): color {
        if (!row)
            return "transparent"
        if (root.isSelected(row))
            return row.hasConnections ? root.hasIdBorderColor : root.selectedBorderColor
        return row.id !== "" ? root.hasIdBorderColor : root.noIdBorderColor
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.HorizontalFlick
    contentWidth: root.gridWidth
    contentHeight: root.height
    implicitHeight: root.preferredHeight
    ScrollBar.horizontal: ScrollBar {
        objectName: "audioLayoutGridScrollBar"
    }

    // A plug: a free one is a ring, a taken one a dot in its row's colour;
    // only a free one takes clicks.
    component Plug: Item {
        id: plug

        required property var ioData
        required property int index
        required property color freeBorderColor
        required property color takenColor
        readonly property bool free: plug.ioData === null || plug.ioData === undefined

        signal clicked()

        width: 36
        height: 36

        Rectangle {
            objectName: "audioLayoutPlugCircle"
            anchors.centerIn: parent
            width: plug.free ? 12 : 4
            height: plug.free ? 12 : 4
            radius: plug.free ? 6 : 2
            color: plug.free ? "transparent" : plug.takenColor
            border.width: plug.free ? 1 : 0
            border.color: plug.freeBorderColor
        }
        MouseArea {
            anchors.fill: parent
            enabled: plug.free
            onClicked: plug.clicked()
        }
    }

    Item {
        id: content
        objectName: "audioLayoutGridContent"
        width: root.gridWidth
        height: root.height

        // The borders between stereo pairs.
        Repeater {
            id: separators
            model: Math.max(0, Math.floor(root.channelCount / 2) - 1)
            delegate: Rectangle {
                id: separator
                required property int index
                objectName: "audioLayoutPairSeparator"
                x: root.horizontalHeaderWidth + 2 * root.cellWidth * (separator.index + 1) - 1
                width: 2
                height: root.gridHeight
                color: "transparent"
                border.color: root.palette.midlight
            }
        }

        // The rows' shapes; clicks reach them through the taken plugs.
        Repeater {
            id: shapes
            model: root.rows
            delegate: Rectangle {
                id: shape

                required property var modelData
                required property int index
                readonly property var spans: root.shapeOf(shape.modelData.ioMode)
                readonly property bool selected: root.isSelected(shape.modelData)
                readonly property bool hasId: shape.modelData.id !== ""

                objectName: "audioLayoutRowShape"
                visible: shape.modelData.ioMode > 0 && shape.modelData.ioNum >= 0
                x: root.horizontalHeaderWidth + root.cellWidth * shape.modelData.ioNum + root.shapeInset
                y: root.verticalHeaderHeight + root.cellHeight * shape.spans.gridRow + root.shapeInset
                width: root.cellWidth * shape.spans.columnSpan - 2 * root.shapeInset
                height: root.cellHeight * shape.spans.rowSpan - 2 * root.shapeInset
                radius: 6
                border.width: shape.selected && !shape.modelData.hasConnections ? 2 : 1
                border.color: {
                    if (shape.hasId)
                        return shape.selected && !shape.modelData.hasConnections ? root.selectedBorderColor
                                                                                 : root.hasIdBorderColor
                    return shape.selected ? root.selectedBorderColor : root.noIdBorderColor
                }
                color: !shape.selected ? "transparent"
                                       : shape.modelData.hasConnections ? root.hasConnectionsFillColor
                                                                        : root.selectedFillColor

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.shapeClicked(shape.index)
                }
            }
        }

        // The boards' brackets under the channels they carry.
        Item {
            width: root.gridWidth
            height: root.height
            clip: true

            Repeater {
                id: board_brackets
                model: root.boards
                delegate: Item {
                    id: board

                    required property var modelData

                    objectName: "audioLayoutBoard"
                    anchors.fill: parent

                    Rectangle {
                        id: frame
                        objectName: "audioLayoutBoardFrame"
                        x: root.horizontalHeaderWidth + root.shapeInset + root.cellWidth * board.modelData.boardFirstSlot
                        y: root.verticalHeaderHeight + 2 * root.cellHeight - root.shapeInset
                        width: root.cellWidth * board.modelData.boardSlotsNum - 2 * root.shapeInset
                        height: name.implicitHeight * 1.5
                        radius: 6
                        color: "transparent"
                        border.width: 2
                        border.color: root.noIdBorderColor
                    }
                    Rectangle {
                        x: frame.x
                        y: frame.y
                        width: frame.width
                        height: frame.height / 3 + 2
                        color: root.palette.window
                    }
                    // The name plate lies under the part of the bracket the
                    // device's channels show (a board can carry more channels
                    // than the device has), within the grid: whole, unless the
                    // grid itself is narrower than the name.
                    Item {
                        id: plate_row
                        readonly property real shownWidth: Math.max(0, Math.min(frame.width,
                                                                                root.gridWidth - root.shapeInset - frame.x))
                        x: frame.x
                        y: frame.y + root.shapeInset * 2.3
                        width: frame.width
                        height: name.implicitHeight
                        visible: board.modelData.boardFirstSlot < root.channelCount

                        Rectangle {
                            id: plate
                            width: Math.min(name.implicitWidth + 12, root.gridWidth)
                            x: Math.max(-frame.x, Math.min(root.gridWidth - frame.x - plate.width,
                                                           (plate_row.shownWidth - plate.width) / 2))
                            anchors.verticalCenter: parent.verticalCenter
                            height: name.implicitHeight + 2
                            radius: 6
                            color: root.palette.window
                            border.width: 2
                            border.color: root.noIdBorderColor

                            Label {
                                id: name
                                objectName: "audioLayoutBoardName"
                                anchors.centerIn: parent
                                width: Math.min(name.implicitWidth, plate.width - 12)
                                elide: Text.ElideRight
                                text: board.modelData.boardName
                            }
                        }
                    }
                }
            }
        }

        // The candidate's outline.
        Rectangle {
            id: candidate_shape

            readonly property var spans: root.shapeOf(root.candidateMode)

            objectName: "audioLayoutCandidateShape"
            visible: root.candidateChannel >= 0 && root.candidateMode > 0
            x: root.horizontalHeaderWidth + root.cellWidth * root.candidateChannel + root.shapeInset
            y: root.verticalHeaderHeight + root.cellHeight * candidate_shape.spans.gridRow + root.shapeInset
            width: root.cellWidth * candidate_shape.spans.columnSpan - 2 * root.shapeInset
            height: root.cellHeight * candidate_shape.spans.rowSpan - 2 * root.shapeInset
            radius: 5
            color: "transparent"
            border.width: 2
            border.color: root.selectedBorderColor
        }

        // The grid: the channel numbers, the row labels and the plugs.
        Repeater {
            model: root.channelCount
            delegate: Text {
                id: number
                required property int index
                objectName: "audioLayoutChannelNumber"
                x: root.horizontalHeaderWidth + root.cellWidth * number.index
                width: root.cellWidth
                height: root.verticalHeaderHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: root.hasIdBorderColor
                text: String(number.index)
            }
        }
        Text {
            y: root.verticalHeaderHeight
            width: root.horizontalHeaderWidth
            height: root.cellHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: root.palette.text
            text: "In"
        }
        Text {
            y: root.verticalHeaderHeight + root.cellHeight
            width: root.horizontalHeaderWidth
            height: root.cellHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: root.palette.text
            text: "Out"
        }
        Repeater {
            id: in_plugs
            model: root.channelCount
            delegate: Plug {
                id: input_plug
                objectName: "audioLayoutInPlug"
                x: root.horizontalHeaderWidth + root.cellWidth * input_plug.index
                y: root.verticalHeaderHeight
                ioData: root.plugsInToIoData[input_plug.index] ?? null
                freeBorderColor: root.freePlugBorderColor
                takenColor: root.plugColor(input_plug.ioData)
                onClicked: root.plugClicked(input_plug.index, true)
            }
        }
        Repeater {
            id: out_plugs
            model: root.channelCount
            delegate: Plug {
                id: output_plug
                objectName: "audioLayoutOutPlug"
                x: root.horizontalHeaderWidth + root.cellWidth * output_plug.index
                y: root.verticalHeaderHeight + root.cellHeight
                ioData: root.plugsOutToIoData[output_plug.index] ?? null
                freeBorderColor: root.freePlugBorderColor
                takenColor: root.plugColor(output_plug.ioData)
                onClicked: root.plugClicked(output_plug.index, false)
            }
        }
    }
}
