// A modal dialog that dims the whole window under it and sits in the
// window's centre.
import QtQuick
import QtQuick.Controls

Dialog {
    id: root

    dim: true
    modal: true
    focus: true
    parent: Overlay.overlay
    anchors.centerIn: parent

    // The popup makes its dimmer fully opaque whenever it opens, so an
    // opacity of the dimmer's own would be lost and the window go blank:
    // the half-transparent colour keeps the page visible under the dialog.
    Overlay.modal: Rectangle {
        color: Qt.rgba(root.palette.base.r, root.palette.base.g, root.palette.base.b, 0.5)
    }
}
