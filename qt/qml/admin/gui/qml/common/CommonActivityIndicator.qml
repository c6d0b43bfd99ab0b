// A plain lamp: green while `active`, red otherwise; a circle of `size`.
import QtQuick
import admin.gui

Rectangle {
    id: root

    property int size: Style.lampWidth
    required property bool active

    // Implicit as well, so that a layout keeps the size.
    implicitWidth: root.size
    implicitHeight: root.size
    width: root.size
    height: root.size
    radius: 180
    color: root.active ? Style.lampGreen : Style.lampRed
}
