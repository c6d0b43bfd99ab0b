// A round lamp for the state of one RTP stream of a device: grey unknown,
// red none, green working, yellow in error; any other value leaves only the
// border ring. While the pointer rests on it a label names the stream
// (`toolText`) 20 pixels above the pointer, in `labelParent`, so that it
// can stand over the neighbouring cells; the label exists only then.
//
// The bulb's integer `state` stands in for the item's own state text.
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi
import admin.gui

Rectangle {
    id: root

    property int state: OrvCommonUi.Enums.RtpStreamState.Unknown
    required property string toolText
    required property var labelParent

    width: 16
    height: 16
    radius: 8
    border.width: 1
    border.color: root.palette.midlight
    color: {
        switch (root.state) {
        case OrvCommonUi.Enums.RtpStreamState.Unknown:
            return Style.colorGroup.lampGrey
        case OrvCommonUi.Enums.RtpStreamState.None:
            return Style.colorGroup.lampRed
        case OrvCommonUi.Enums.RtpStreamState.Ok:
            return Style.colorGroup.lampGreen
        case OrvCommonUi.Enums.RtpStreamState.Error:
            return Style.colorGroup.lampYellow
        default:
            return "transparent"
        }
    }

    HoverHandler {
        id: hover
        objectName: "bulbHover"
        // The pointer in the label's parent, while hovered.
        property int rootX: hover.hovered
                            ? root.mapToItem(root.labelParent, hover.point.position.x, hover.point.position.y).x : 0
        property int rootY: hover.hovered
                            ? root.mapToItem(root.labelParent, hover.point.position.x, hover.point.position.y).y : 0
    }

    // Made only while hovered: a table shows many bulbs and names one.
    Loader {
        active: hover.hovered
        sourceComponent: Label {
            id: label
            objectName: "bulbLabel"
            parent: root.labelParent
            z: 1
            x: hover.rootX
            y: hover.rootY - 20
            text: root.toolText
            color: label.palette.toolTipText
            background: Rectangle {
                color: label.palette.toolTipBase
            }
        }
    }
}
