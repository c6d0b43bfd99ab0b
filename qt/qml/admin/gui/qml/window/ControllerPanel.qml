// The main stack's page in controller mode: the microphone button (a toggle,
// or a push-to-talk key while push-to-talk is allowed), the push-to-talk
// switch and the logout button.
import QtQuick
import QtQuick.Layouts
import admin.gui

Item {
    implicitWidth: panel_row.implicitWidth + 2 * panel_row.anchors.margins
    implicitHeight: panel_row.implicitHeight + 2 * panel_row.anchors.margins

    RowLayout {
        id: panel_row
        anchors.fill: parent
        anchors.margins: 6

        ManagerMatrixTextButton {
            id: mic_button
            objectName: "microphoneButton"

            implicitHeight: Style.managerMatrixButtonsHeight
            Layout.minimumWidth: 150
            blendColor: String(Style.lampRed)
            checkable: true
            checked: appWindow.micEnabled
            enabled: appWindow.canToggleMic
            text: qsTranslate("Main", "Microphone")

            // The button shows the microphone's state, never its own.
            function showMicrophone() { checked = Qt.binding(() => appWindow.micEnabled) }

            onClicked: {
                if (!appWindow.pushToTalkAllowed)
                    appWindow.toggleMic()
                showMicrophone()
            }
            onPressed: {
                if (appWindow.pushToTalkAllowed)
                    appWindow.pushToTalkBegin()
            }
            onReleased: {
                if (appWindow.pushToTalkAllowed)
                    appWindow.pushToTalkEnd()
            }
        }
        CommonObjectCheckBox {
            objectName: "pushToTalkCheckBox"
            object: appWindow
            propertyName: "pushToTalkAllowed"
            enabled: true
            spacing: 6
            text: qsTranslate("Main", "Push-to-talk")
            // Space never toggles it.
            Keys.onPressed: event => event.accepted = true
        }
        Item { Layout.fillWidth: true }
        CommonMatrixLogoutButton { objectName: "controllerLogoutButton" }
    }
}
