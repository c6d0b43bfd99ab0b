// An item the user resizes with a grip at its bottom-right corner. Its
// implicit size follows its size, so a layout keeps what the grip set.
import QtQuick
import QtQuick.Shapes

Item {
    id: root

    property bool xResize: true
    property bool yResize: true
    property int minimumHeight: 20
    property int minimumWidth: 20
    property string triangleColor: "lightgray"

    implicitWidth: root.width
    implicitHeight: root.height

    Shape {
        id: grip
        objectName: "resizeGrip"
        width: 14
        height: 14
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 10

        ShapePath {
            strokeWidth: 1
            strokeColor: root.triangleColor
            fillColor: root.triangleColor
            startX: 14
            startY: 0
            PathLine { x: 14; y: 14 }
            PathLine { x: 0; y: 14 }
            PathLine { x: 14; y: 0 }
        }

        // Without hovering it reports moves only while pressed. Each move
        // keeps the grip centred under the pointer.
        MouseArea {
            anchors.fill: parent
            onMouseXChanged: {
                if (!root.xResize)
                    return
                root.width = root.width + mouseX - grip.width / 2
                if (root.width < root.minimumWidth)
                    root.width = root.minimumWidth
            }
            onMouseYChanged: {
                if (!root.yResize)
                    return
                root.height = root.height + mouseY - grip.height / 2
                if (root.height < root.minimumHeight)
                    root.height = root.minimumHeight
            }
        }
    }
}
