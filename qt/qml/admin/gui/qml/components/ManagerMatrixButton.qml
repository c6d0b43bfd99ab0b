// The large square button of the operator matrix and its tool rows: a
// picture stretched over the whole button (corners kept), raised at rest and
// sunken while pressed or checked, an optional tint, and a grey veil over
// everything while disabled. Users size it by `height`; text, icon and
// handlers are the ordinary button's.
//
// The pictures follow the colour scheme the way every colour does, through
// `Style`'s rule (the application's hint when it reports one, else the
// scheme the theme switch wrote; an unknown hint counts as light), so a
// scheme switch turns them at once.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: root

    // A colour (hexadecimal RGB text or a colour name) that tints the
    // button; empty: no tint.
    property string blendColor: ""

    readonly property string themeSuffix: Style.isLight() ? "" : "_dark"

    implicitHeight: root.height
    // A disabled button reports no hovering.
    hoverEnabled: root.enabled

    background: Item {
        BorderImage {
            objectName: "managerButtonImage"
            anchors.fill: parent
            border.left: 14
            border.top: 14
            border.right: 14
            border.bottom: 14
            horizontalTileMode: BorderImage.Stretch
            verticalTileMode: BorderImage.Stretch
            source: (root.down || root.checked ? Icons.managerButtonPush : Icons.managerButtonRest) + root.themeSuffix
        }
        Rectangle {
            objectName: "managerButtonTint"
            anchors.fill: parent
            visible: root.blendColor !== ""
            color: root.blendColor !== "" ? root.blendColor : "transparent"
            opacity: root.hovered ? 0.2 : 0.4
        }
    }

    // Over the background and the content alike.
    Rectangle {
        objectName: "managerButtonVeil"
        anchors.fill: parent
        z: 1
        visible: !root.enabled
        color: root.palette.midlight
        opacity: 0.5
    }
}
