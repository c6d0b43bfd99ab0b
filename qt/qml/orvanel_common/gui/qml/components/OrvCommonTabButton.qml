// A tab button of a `TabBar` with its own tab shape: an outline in the
// palette's mid colour around an inner face; the checked tab stands 2 pixels
// taller than the others, open at the bottom, so that it merges with the
// page below the bar. Its background reaches down to the bottom of the
// bar's content.
import QtQuick
import QtQuick.Controls

TabButton {
    id: control

    background: Rectangle {
        objectName: "tabButtonOutline"
        y: control.checked ? 0 : 2
        height: (control.TabBar.tabBar ? control.TabBar.tabBar.contentHeight : control.height) - y
        color: control.palette.mid

        Rectangle {
            objectName: "tabButtonFace"
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 1 - (control.checked ? 0 : 1)
            color: control.checked ? control.palette.window : control.palette.midlight
        }
    }
}
