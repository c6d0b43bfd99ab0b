// A busy indicator that holds the window while an operation runs. Neither
// clicks nor Return close it; Escape emits `escaped()` (the user aborts the
// operation in its handler) and closes it, and so does `close()`.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonIconlessDialog {
    id: root

    property alias running: indicator.running
    signal escaped

    implicitWidth: 50
    implicitHeight: 50
    closePolicy: Popup.NoAutoClose
    background: null

    Overlay.modeless: Rectangle {
        color: root.palette.base
        opacity: 0.5
    }

    Item {
        id: content

        focus: true
        anchors.centerIn: parent
        implicitWidth: indicator.implicitWidth
        implicitHeight: indicator.implicitHeight
        Keys.onShortcutOverride: event => root.claimKey(event)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Escape) {
                event.accepted = true
                root.escaped()
                root.close()
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
            }
        }

        BusyIndicator {
            id: indicator

            anchors.centerIn: parent
            // Only while shown: the style's rotation runs as long as the
            // indicator runs, and a running animation, even in a dialog
            // never opened, makes the window render every frame.
            running: root.visible
        }
    }

    // Lies over the dialog: it takes no button and no hover, and no grab is
    // stolen from it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        hoverEnabled: false
        propagateComposedEvents: false
        preventStealing: true
    }

    Connections {
        target: root
        function onOpened() {
            content.forceActiveFocus()
        }
    }
}
