// The cell of a horizontal table header: a caption and, while
// `showSortIndicator`, an arrow telling the column's sort state. The row's
// sizes are worked out here by hand: a layout in a header cell falls into a
// polish loop.
//
// The arrow follows the colour scheme the way every colour does: through
// `Style`'s rule (the application's hint when it reports one, else the
// scheme the theme switch wrote), so a scheme switch turns it at once.
import QtQuick
import admin.gui

Rectangle {
    id: root

    property bool showSortIndicator: false
    property bool sorted: false
    property bool ascending: false
    // Also the size of the arrow.
    property int textPixelSize: 14
    property string text: ""

    readonly property real freeSpace: Math.max(0, root.width - caption.implicitWidth)
    readonly property real spacerWidth: Math.min(root.freeSpace / 2, Style.defaultLayoutSpacing)

    // The width that shows the whole caption and the arrow, with the
    // spacers either side (the arrow of a sorted or hovered column would
    // otherwise take the caption's last letters).
    function getDesiredWidth(): real {
        return caption.implicitWidth + root.textPixelSize + 2 * Style.defaultLayoutSpacing
    }

    function arrowName(): string {
        if (!root.sorted)
            return "less_gray_36dp"
        const colour = Style.isLight() ? "black" : "white"
        return (root.ascending ? "less_" : "more_") + colour + "_36dp"
    }

    implicitWidth: caption.implicitWidth
    implicitHeight: Math.ceil(caption.implicitHeight * 1.5)

    // The Fusion style's button gradient.
    gradient: Gradient {
        GradientStop {
            position: 0
            color: Qt.lighter(root.palette.button, 1.24)
        }
        GradientStop {
            position: 1
            color: Qt.lighter(root.palette.button, 1.02)
        }
    }

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter

        Item {
            objectName: "headerLeadingSpacer"
            width: root.spacerWidth
            height: root.textPixelSize
        }
        Text {
            id: caption
            objectName: "headerCaption"
            width: Math.max(0, root.width - arrow.width - 2 * root.spacerWidth)
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: root.textPixelSize
            color: root.palette.text
            elide: Text.ElideRight
            text: root.text
        }
        Image {
            id: arrow
            objectName: "headerSortArrow"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showSortIndicator
            width: visible ? root.textPixelSize : 0
            height: root.textPixelSize
            cache: false
            fillMode: Image.PreserveAspectFit
            // Loaded only while shown: most cells of a header never show it.
            source: arrow.visible ? "qrc:/qt/qml/admin/gui/qml/resources/images/baseline_expand_" + root.arrowName() + ".svg"
                                  : ""
        }
        Item {
            objectName: "headerTrailingSpacer"
            width: root.spacerWidth
            height: root.textPixelSize
        }
    }
}
