// The label of one setting on a settings page. A page hides it through
// `externalVisible` and marks its value wrong with the state "invalid".
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Label {
    id: root

    property bool externalVisible: true

    visible: root.externalVisible
    font.pixelSize: Style.pageLabelPixelSize
    wrapMode: Text.WordWrap
    Layout.preferredWidth: 200

    states: State {
        name: "invalid"
        PropertyChanges {
            target: root
            color: Style.redText
        }
    }
}
