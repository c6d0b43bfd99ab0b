// The tool bar of the Connections tab: Connect, Disconnect, Jump, Follow
// and the Auto Follow switch, shown while the general settings show it.
// The buttons leave the keyboard focus in the tables. Its texts belong to
// the tab's translation context.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: root

    // The tab's helper, whose work the buttons start.
    required property ConnectionsTabLogic logic
    readonly property bool autoFollowChecked: auto_follow_button.checked

    visible: root.logic.window.generalSettings.showConnectionsToolbar

    // A disabled button takes no hover: the place around it shows why
    // Connect is disabled, for as long as the pointer rests there.
    Item {
        implicitWidth: connect_button.implicitWidth
        implicitHeight: connect_button.implicitHeight

        HoverHandler {
            id: connect_hover
        }
        CommonToolBarButton {
            id: connect_button
            objectName: "connectButton"

            anchors.fill: parent
            focusPolicy: Qt.NoFocus
            icon.source: Icons.connConnect
            ToolTip.text: connect_button.enabled
                          ? qsTranslate("ConnectionsTabArea", "Connect")
                          : qsTranslate("ConnectionsTabArea", "Connect") + "\n" + root.logic.connectRefusal
            ToolTip.visible: connect_button.enabled ? connect_button.hovered : connect_hover.hovered
            ToolTip.timeout: connect_button.enabled ? 900 : -1
            enabled: root.logic.canCreateIcomConnection
            onClicked: root.logic.connectSelections()
        }
    }
    CommonToolBarButton {
        objectName: "disconnectButton"
        focusPolicy: Qt.NoFocus
        icon.source: Icons.connDisconnect
        ToolTip.text: qsTranslate("ConnectionsTabArea", "Disconnect")
        enabled: !!root.logic.focusedObjectSelection && root.logic.focusedObjectSelection.canDisconnect
        onClicked: root.logic.window.disconnectObjects(root.logic.focusedObjectSelection.selectedObjects)
    }
    CommonToolBarButton {
        objectName: "jumpButton"
        focusPolicy: Qt.NoFocus
        icon.source: Icons.connJump
        ToolTip.text: qsTranslate("ConnectionsTabArea", "Jump")
        enabled: root.logic.focusedObjectHasPartner
        onClicked: root.logic.followInView(root.logic.focusedObject, root.logic.lastFocusedArea, true)
    }
    CommonToolBarButton {
        objectName: "followButton"
        focusPolicy: Qt.NoFocus
        icon.source: Icons.connFollow
        ToolTip.text: qsTranslate("ConnectionsTabArea", "Follow")
        enabled: root.logic.focusedObjectHasPartner
        onClicked: root.logic.followInOppositeView(root.logic.lastFocusedArea)
    }
    CommonToolBarButton {
        id: auto_follow_button
        objectName: "autoFollowButton"
        focusPolicy: Qt.NoFocus
        icon.source: Icons.connAutoFollow
        ToolTip.text: qsTranslate("ConnectionsTabArea", "Auto Follow")
        checkable: true
    }
    Item { Layout.fillWidth: true }
}
