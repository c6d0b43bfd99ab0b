// A single-line field of the login form: its width fits the longest
// credential anyone types, less `widthCut`, and its border shows the focus.
import QtQuick
import QtQuick.Layouts
import admin.gui

TextInput {
    id: input

    property real widthCut: 0

    color: palette.text
    font.italic: true
    padding: 5
    clip: true
    activeFocusOnTab: true
    selectByMouse: true
    Layout.minimumWidth: sample.tightBoundingRect.width - input.widthCut
    Layout.maximumWidth: sample.tightBoundingRect.width - input.widthCut
    Layout.preferredWidth: sample.tightBoundingRect.width - input.widthCut

    TextMetrics {
        id: sample
        text: "The largest credential ever"
        font.pointSize: input.font.pointSize
    }
    CommonContextMenuMouseArea {}
    LoginFocusFrame {
        target: input
        idleColor: input.palette.dark
    }
}
