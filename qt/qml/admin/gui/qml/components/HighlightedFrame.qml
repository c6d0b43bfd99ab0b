// The frame around the page stack of a tabbed area: a border in the
// highlight colour while `highlighted` (the area holds the focus), else in
// the mid colour. The tab bar above it is drawn over its top border.
import QtQuick
import QtQuick.Controls

Frame {
    id: control

    property bool highlighted: true

    background: Rectangle {
        color: "transparent"
        border.color: control.highlighted ? control.palette.highlight : control.palette.mid
    }
}
