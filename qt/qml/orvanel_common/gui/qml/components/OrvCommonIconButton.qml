// A button that shows only its icon, as wide as the icon, in the window
// text colour, with a tool tip (its text set by the user) while hovered.
// `OrvCommon.IconButton` names it for QML outside the module.
import QtQuick
import QtQuick.Controls

Button {
    id: root

    display: AbstractButton.IconOnly
    hoverEnabled: true
    icon.color: palette.windowText
    icon.height: 17
    background.implicitWidth: root.contentItem.implicitWidth

    ToolTip.visible: root.hovered && ToolTip.text.length > 0
    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
    ToolTip.timeout: 900
}
