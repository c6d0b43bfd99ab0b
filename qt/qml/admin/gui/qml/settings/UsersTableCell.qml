// One cell of the users table: the text of its column for its row, the
// logged-in user's name marked with " *", coloured as the current row (dimmer
// while the form creates a new user). A click reports `chosen()`; the table
// decides what follows.
import QtQuick
import admin.gui

Rectangle {
    id: cell

    required property int row
    required property var display
    required property string usrName
    // Whether the cell's row is the table's current row.
    property bool isCurrent: false
    // Whether the form edits an existing user (else it creates one).
    property bool kept: false
    property string loginName: ""
    readonly property string shownText: {
        const text = cell.display === undefined || cell.display === null ? "" : String(cell.display)
        return cell.usrName === cell.loginName && text === cell.usrName ? text + " *" : text
    }

    property alias textItem: cell_text

    signal chosen()

    // The width the cell's text needs, for the column's fit.
    function getDesiredWidth(): real { return cell_text.implicitWidth }

    objectName: "userCell_" + cell.row
    implicitWidth: 100
    implicitHeight: cell_text.implicitHeight + 8
    color: !cell.isCurrent ? palette.light : cell.kept ? palette.highlight : palette.disabled.highlight
    border.width: 1
    border.color: Style.pageBorderColor

    Text {
        id: cell_text
        anchors.fill: parent
        leftPadding: 4
        rightPadding: 4
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        font.pixelSize: Style.tableTextPixelSize
        text: cell.shownText
        color: cell.isCurrent && cell.kept ? palette.highlightedText : palette.text
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.chosen()
    }
}
