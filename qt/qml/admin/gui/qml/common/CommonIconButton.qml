// A button that shows only its icon, in the window text colour, with a tool
// tip (its text set by the user) while hovered.
import QtQuick
import QtQuick.Controls

Button {
    id: root

    display: AbstractButton.IconOnly
    hoverEnabled: true
    icon.color: palette.windowText
    icon.height: 17
    background.implicitWidth: root.contentItem.implicitWidth

    ToolTip.visible: root.hovered
    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
    ToolTip.timeout: 900
}
