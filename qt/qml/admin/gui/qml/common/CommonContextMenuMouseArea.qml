// Opens the main window's text menu (`appWindow.globalTextContextMenu`, the
// one context name this component reads) for the text item it lies on, at
// the point of a right click; left clicks pass through to the item.
import QtQuick

MouseArea {
    id: area

    property bool enableSelectAll: true
    property bool enableCut: true
    property bool enableCopy: true
    property bool enablePaste: true

    signal rightMouseClicked()

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    hoverEnabled: true
    cursorShape: Qt.IBeamCursor

    onClicked: (mouse) => {
        const menu = appWindow.globalTextContextMenu
        menu.enableSelectAll = area.enableSelectAll
        menu.enableCut = area.enableCut
        menu.enableCopy = area.enableCopy
        menu.enablePaste = area.enablePaste
        menu.target = area.parent
        const point = area.mapToItem(menu.parent, mouse.x, mouse.y)
        menu.x = point.x
        menu.y = point.y
        menu.open()
        area.rightMouseClicked()
    }
}
