// The box of a setting the server does not take yet: never editable, and
// saying so while the pointer is over it. A disabled box takes no hover, so
// the tool tip follows the pointer over the place the box fills.
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: root

    // The object name of the box itself.
    property alias boxName: box.objectName

    implicitWidth: box.implicitWidth
    implicitHeight: box.implicitHeight
    ToolTip.visible: hover.hovered
    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
    ToolTip.text: qsTr("Not supported yet")

    CommonOrvAdminCheckBox {
        id: box
        enabled: false
    }
    HoverHandler {
        id: hover
    }
}
