// A dialog that shows a 48 x 48 picture beside a message. Its content row
// holds the focus when it opens, so Return, Enter and Escape are answered at
// once (see the keyless dialog it derives from).
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonIconlessDialog {
    id: root

    required property string iconSource
    property string message

    GridLayout {
        id: content

        rows: 1
        columnSpacing: 20
        focus: true
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Keys.onShortcutOverride: event => root.claimKey(event)
        Keys.onPressed: event => root.answerKey(event)

        Item {
            Layout.preferredWidth: 20
            Keys.onShortcutOverride: event => root.claimKey(event)
            Keys.onPressed: event => root.answerKey(event)
        }
        Image {
            source: root.iconSource
            sourceSize.width: 48
            sourceSize.height: 48
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Keys.onShortcutOverride: event => root.claimKey(event)
            Keys.onPressed: event => root.answerKey(event)
        }
        TextEdit {
            text: root.message
            readOnly: true
            wrapMode: TextEdit.WordWrap
            horizontalAlignment: TextEdit.AlignLeft
            verticalAlignment: TextEdit.AlignVCenter
            color: palette.windowText
            font.pixelSize: Style.tableTextPixelSize
            Layout.fillWidth: true
            Keys.onShortcutOverride: event => root.claimKey(event)
            Keys.onPressed: event => root.answerKey(event)
        }
    }

    Connections {
        target: root
        function onOpened() {
            content.forceActiveFocus()
        }
    }
}
