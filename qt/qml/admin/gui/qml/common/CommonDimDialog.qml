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

    Overlay.modal: Rectangle {
        color: root.palette.base
        opacity: 0.5
    }
}
