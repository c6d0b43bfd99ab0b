// A tab of a tabbed area. The checked tab opens into the frame below the bar:
// its face, in the window colour, leaves a 3 px strip along its top and 1 px
// edges at its sides in the background colour, and reaches `bottomOverlap`
// pixels below the button, over the frame's top border. Strip, edges and
// text take the highlight colour while the tab bar is highlighted (its area
// holds the focus).
//
// Built on the Basic style's tab button whatever style the application uses,
// so that its background and content are the ones drawn here.
import QtQuick
import QtQuick.Controls.Basic

TabButton {
    id: control

    // Follows the `highlighted` of the tab bar that holds the button; false
    // outside a tab bar or in a bar without that property.
    property bool highlighted: control.barHighlighted(control.TabBar.tabBar)
    property bool enableSideMargins: true
    property int bottomOverlap: 1

    function barHighlighted(bar: var): bool {
        return bar?.highlighted === true
    }

    contentItem: Text {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: control.checked && control.highlighted ? control.palette.highlight : control.palette.windowText
    }

    background: Rectangle {
        implicitHeight: 40
        color: !control.checked ? control.palette.window
                                : control.highlighted ? control.palette.highlight : control.palette.dark

        // The checked tab's face.
        Rectangle {
            visible: control.checked
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.leftMargin: control.enableSideMargins ? 1 : 0
            anchors.rightMargin: control.enableSideMargins ? 1 : 0
            anchors.bottomMargin: -control.bottomOverlap
            color: control.palette.window
        }
    }
}
