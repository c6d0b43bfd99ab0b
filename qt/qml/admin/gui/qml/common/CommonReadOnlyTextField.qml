// A text that can be selected and copied but not edited; its users pick the
// fill by setting `state` to "active" or "inactive".
import QtQuick
import QtQuick.Controls
import admin.gui

TextField {
    id: field

    readOnly: true
    wrapMode: TextInput.WordWrap
    selectByMouse: true

    background: Rectangle {
        radius: 2
        border.color: Style.pageBorderColor
        border.width: 1
        color: field.state === "active" ? Style.activeBkgColor
                                        : field.state === "inactive" ? Style.inactiveBkgColor : Style.pageBackgroundColor
    }

    states: [
        State {
            name: "active"
        },
        State {
            name: "inactive"
        }
    ]

    CommonContextMenuMouseArea {
        enableCut: false
        enablePaste: false
    }
}
