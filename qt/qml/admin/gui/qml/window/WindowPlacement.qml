// Where the window opens and what it keeps of its geometry: the last
// windowed geometry follows the window while it is windowed, and the start
// restores the stored one within the desktop.
//
// The geometry is kept twice: in the window's coordinates (windowedX, ...),
// which the interface scale divides, as earlier versions stored it; and in
// the screens' own pixels (windowedScreenX, ...), which the start prefers,
// so that a window stored at one scale opens at the same place and size at
// another. Settings that hold only the first are taken as they are.
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: placement

    // The window's main stack, whose share of the height is set at the start.
    required property StackView mainStack

    // The window's state and its last windowed geometry follow the window.
    Connections {
        target: appWindow
        function onVisibilityChanged(shown: int) {
            if (shown !== Window.Hidden)
                appWindow.isMaximized = shown === Window.Maximized
        }
        function onXChanged() { keepWindowedGeometryLater() }
        function onYChanged() { keepWindowedGeometryLater() }
        function onWidthChanged() { keepWindowedGeometryLater() }
        function onHeightChanged() { keepWindowedGeometryLater() }
    }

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
        const stored = WindowGeometry.toScreenPixels(appWindow)
        appWindow.windowedScreenX = stored.x
        appWindow.windowedScreenY = stored.y
        appWindow.windowedScreenWidth = stored.width
        appWindow.windowedScreenHeight = stored.height
    }

    function restore() {
        const w = appWindow
        let placed = null
        if (w.windowedScreenWidth > 0 && w.windowedScreenHeight > 0)
            placed = WindowGeometry.fromScreenPixels(Qt.rect(w.windowedScreenX, w.windowedScreenY,
                                                             w.windowedScreenWidth, w.windowedScreenHeight))
        else if (w.windowedX > 0 && w.windowedY > 0 && w.windowedWidth > 0 && w.windowedHeight > 0)
            placed = Qt.rect(w.windowedX, w.windowedY, w.windowedWidth, w.windowedHeight)
        if (placed !== null) {
            // Hidden while it moves, so no wrong geometry flashes up.
            w.visible = false
            w.x = placed.x
            w.y = placed.y
            w.width = placed.width
            w.height = placed.height
        }
        if (w.isMaximized)
            w.showMaximized()
        else
            w.showNormal()
        // A place off every screen (a monitor gone) comes back onto the
        // primary screen; the size is cut to the screen's.
        const within = WindowGeometry.withinDesktop(Qt.rect(w.x, w.y, w.width, w.height))
        w.x = within.x
        w.y = within.y
        w.width = within.width
        w.height = within.height
        if (placement.mainStack.ratio === 0 || placement.mainStack.ratio === 1)
            placement.mainStack.ratio = 2 / 3
    }
}
