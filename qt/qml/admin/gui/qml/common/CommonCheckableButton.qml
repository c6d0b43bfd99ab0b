// A checkable button as wide as its content; checked, it is filled with the
// checked-button colour, disabled with the mid colour.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: root

    checkable: true
    background.implicitWidth: root.contentItem.implicitWidth
    // The inherited colours are the parent's: the button's own palette holds
    // the colour set here.
    palette.button: {
        if (root.checked)
            return Style.buttonCheckedColor
        const inherited = root.parent ? root.parent.palette : Style.palette
        return root.enabled ? inherited.button : inherited.mid
    }
}
