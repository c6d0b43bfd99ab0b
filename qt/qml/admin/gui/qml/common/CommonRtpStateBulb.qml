// A round lamp for the state of one RTP stream of a device: grey unknown,
// red none, green working, yellow in error; any other value leaves only the
// border ring. While the pointer rests on it a label names the stream
// (`toolText`) 20 pixels above the pointer, in `labelParent`, so that it
// can stand over the neighbouring cells.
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
        // The pointer in the label's parent.
        property int rootX: root.mapToItem(root.labelParent, hover.point.position.x, hover.point.position.y).x
        property int rootY: root.mapToItem(root.labelParent, hover.point.position.x, hover.point.position.y).y
        onHoveredChanged: {
            label.hoverHandler = hover.hovered ? hover : null
            label.visible = hover.hovered
        }
    }

    Label {
        id: label
        objectName: "bulbLabel"
        property var hoverHandler: null
        parent: root.labelParent
        visible: false
        z: 1
        x: label.hoverHandler ? label.hoverHandler.rootX : 0
        y: label.hoverHandler ? label.hoverHandler.rootY - 20 : 0
        text: root.toolText
        color: label.palette.toolTipText
        background: Rectangle {
            color: label.palette.toolTipBase
        }
    }
}
