// The Properties frame of a server on the Servers tab's State page: an
// expander, collapsed at first, over a two-column table of the server's
// properties (description and value). The table is as high as its rows and
// never scrolls by itself; a cell whose text does not fit shows it whole as
// a tool tip.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import admin.gui

Rectangle {
    id: root

    // The server's properties: rows of "title" and "value".
    required property TableModel model

    readonly property var columnWidths: [294, 120]
    readonly property var titles: [qsTr("Description"), qsTr("Value")]

    color: Style.pageBackgroundColor
    border.width: 1
    border.color: Style.pageBorderColor
    implicitHeight: column.implicitHeight + 10
    implicitWidth: column.implicitWidth + 10

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 5
        spacing: 0

        CommonExpandItem {
            id: expander

            objectName: "serverPropertiesExpander"
            text: qsTr("Properties")
        }

        SortTableHorizontalHeaderView {
            objectName: "serverPropertiesHeader"
            visible: expander.expanded
            syncView: table
            textPixelSize: Style.tableTextPixelSize
            sortEnable: false
            moveEnable: false
            resizeEnable: false
            Layout.minimumWidth: Style.settingPaneMinimumWidth - 13
            // The properties model's own header data are the column
            // numbers: each title is taken by its column.
            delegate: CommonHeaderDelegate {
                required property int column

                text: root.titles[column] ?? ""
                textPixelSize: Style.tableTextPixelSize
            }
        }

        TableView {
            id: table

            objectName: "serverPropertiesTable"
            visible: expander.expanded
            model: root.model
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            rowSpacing: -1
            columnSpacing: -1
            columnWidthProvider: column => root.columnWidths[column] ?? 0
            implicitHeight: table.contentHeight
            Layout.minimumWidth: Style.settingPaneMinimumWidth - 13
            Layout.preferredHeight: table.contentHeight

            delegate: Rectangle {
                id: cell

                required property string display

                objectName: "serverPropertyCell"
                implicitHeight: cell_text.implicitHeight + 6
                color: root.palette.base
                border.width: 1
                border.color: Style.pageBorderColor

                Text {
                    id: cell_text

                    anchors.fill: parent
                    leftPadding: 2
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: Style.tableTextPixelSize
                    color: root.palette.text
                    text: cell.display
                }
                HoverHandler {
                    id: hover
                }
                ToolTip.visible: hover.hovered && cell_text.truncated
                ToolTip.text: cell.display
            }
        }
    }
}
