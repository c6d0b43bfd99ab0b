// A button as wide as its content, or 80 pixels wide with `defaultWidth`.
import QtQuick.Controls

Button {
    id: root

    property bool defaultWidth: false

    background.implicitWidth: root.defaultWidth ? 80 : root.contentItem.implicitWidth
}
