// A text that can be selected and copied but not edited; its users pick the
// fill by setting `state` to "active" or "inactive".
//
// A wrapped text's content width follows the width the field is given, so
// the implicit width is that of the text on one line: otherwise, wherever
// the field's width comes from its own implicit width (a host sizing itself
// by its content, a group not laid out yet), width and implicit width would
// chase each other.
import QtQuick
import QtQuick.Controls
import admin.gui

TextField {
    id: field

    readOnly: true
    wrapMode: TextInput.WordWrap
    selectByMouse: true

    implicitWidth: field.implicitBackgroundWidth + field.leftInset + field.rightInset
                   || (field.wrapMode === TextInput.NoWrap ? field.contentWidth : one_line.implicitWidth)
                      + field.leftPadding + field.rightPadding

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

    // The text as the field lays it out on one line: control characters and
    // line breaks show as spaces there.
    Text {
        id: one_line
        visible: false
        textFormat: Text.PlainText
        font: field.font
        text: field.text.replace(/[\x00-\x08\x0a-\x1f\u2028\u2029\ufffc]/g, " ")
    }

    CommonContextMenuMouseArea {
        enableCut: false
        enablePaste: false
    }
}
