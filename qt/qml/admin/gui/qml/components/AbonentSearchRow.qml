// A row of either list of the abonent search menu: the label, the arrow of
// a device that opens a second list and room for the list's scroll bar.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ItemDelegate {
    id: row

    required property int index
    required property var entryPtr
    property bool isCurrent: false
    property bool showArrow: false
    property bool scrollBarShown: false
    property string label: ""

    // The title and identifier shown once when they are the same or the
    // title is empty.
    function labelOf(title: string, id: string): string {
        return title === "" || title === id ? id : title + " (" + id + ")"
    }

    padding: 0
    hoverEnabled: true

    background: Rectangle {
        color: row.pressed ? row.palette.disabled.highlight
                           : row.isCurrent ? row.palette.highlight : row.palette.base
    }
    contentItem: RowLayout {
        spacing: 0
        Text {
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftPadding: 2
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: row.label
            color: row.isCurrent && !row.pressed ? row.palette.base : row.palette.text
        }
        Item {
            objectName: "arrow"
            visible: row.showArrow
            Layout.preferredWidth: 12
            Layout.fillHeight: true
            // A glyph, not a path shape: Qt 6.4's shapes crash when
            // many rows are made and dropped between frames.
            Text {
                anchors.centerIn: parent
                text: "\u25B8"
                font.pixelSize: 10
                color: row.isCurrent ? "white" : "gray"
            }
        }
        Item {
            visible: row.scrollBarShown
            Layout.preferredWidth: 6
        }
    }
}
