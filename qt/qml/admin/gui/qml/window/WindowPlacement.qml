// Where the window opens and what it keeps of its geometry: the last
// windowed geometry follows the window while it is windowed, and the start
// restores the stored one within the desktop.
import QtQuick

Item {
    function keepWindowedGeometryLater() {
        // qmllint disable type
        Qt.callLater(keepWindowedGeometry)
        // qmllint enable type
    }
    function keepWindowedGeometry() {
        if (appWindow.visibility !== Window.Windowed)
            return
        appWindow.windowedX = appWindow.x
        appWindow.windowedY = appWindow.y
        appWindow.windowedWidth = appWindow.width
        appWindow.windowedHeight = appWindow.height
    }

    function restore() {
        const w = appWindow
        if (w.windowedX > 0 && w.windowedY > 0 && w.windowedWidth > 0 && w.windowedHeight > 0) {
            // Hidden while it moves, so no wrong geometry flashes up.
            w.visible = false
            w.x = w.windowedX
            w.y = w.windowedY
            w.width = w.windowedWidth
            w.height = w.windowedHeight
        }
        if (w.isMaximized)
            w.showMaximized()
        else
            w.showNormal()
        // A position beyond the desktop (a monitor gone) centres the window.
        if (w.x > Screen.desktopAvailableWidth)
            w.x = Screen.virtualX + Screen.width / 2 - w.width / 2
        if (w.y > Screen.desktopAvailableHeight)
            w.y = Screen.virtualY + Screen.height / 2 - w.height / 2
        w.width = Math.min(w.width, Screen.desktopAvailableWidth)
        w.height = Math.min(w.height, Screen.desktopAvailableHeight)
        if (main_stack.ratio === 0 || main_stack.ratio === 1)
            main_stack.ratio = 2 / 3
    }
}
