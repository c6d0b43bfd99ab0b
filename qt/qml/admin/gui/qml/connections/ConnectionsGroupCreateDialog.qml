// The dialog of the Connections tab that creates an intercom group: a name
// that no group has yet (no ";" in it) and, unless the group is a
// selector's, whether it is a multiabonent. The tab makes it at its first
// opening. Its texts belong to the tab's translation context.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

CommonIconlessDialog {
    id: group_create_dialog
    objectName: "groupCreateDialog"

    // The data manager the group is created through.
    required property IntercomDataManager dataManager
    readonly property bool inputValid: group_name_field.valid
    property bool isSelector: false
    property string labelText: qsTranslate("ConnectionsTabArea", "Create")

    // Creates the group when the name is valid and closes; a selector
    // group is never a multiabonent.
    function createGroup() {
        if (!group_create_dialog.inputValid)
            return
        group_create_dialog.dataManager.createGroup(
            group_name_field.text, !group_create_dialog.isSelector && group_multiabonent_check.checked, [])
        group_create_dialog.close()
    }

    implicitWidth: 350
    implicitHeight: 175
    width: 350
    height: 175

    onOpened: group_name_field.forceActiveFocus()
    onClosed: group_name_field.clear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 2

        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                return
            event.accepted = true
            group_create_dialog.createGroup()
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: group_create_dialog.labelText
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            Label {
                objectName: "groupNameLabel"
                text: qsTranslate("ConnectionsTabArea", "Name")
                color: group_name_field.valid ? group_create_dialog.palette.text
                                              : group_create_dialog.palette.windowText
            }
            CommonOrvTextField {
                id: group_name_field
                objectName: "groupNameField"
                readonly property bool valid: group_name_field.text.length > 0
                                              && !group_create_dialog.dataManager.groupNameTaken(group_name_field.text)
                Layout.fillWidth: true
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            }
            Label {
                objectName: "groupMultiabonentLabel"
                visible: !group_create_dialog.isSelector
                text: qsTranslate("ConnectionsTabArea", "Multiabonent")
            }
            CommonOrvAdminCheckBox {
                id: group_multiabonent_check
                objectName: "groupMultiabonentCheck"
                visible: !group_create_dialog.isSelector
                leftPadding: 0
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            CommonOrvButton {
                objectName: "groupApplyButton"
                text: qsTranslate("ConnectionsTabArea", "Apply")
                enabled: group_create_dialog.inputValid
                onClicked: group_create_dialog.createGroup()
            }
            CommonOrvButton {
                objectName: "groupCancelButton"
                text: qsTranslate("ConnectionsTabArea", "Cancel")
                onClicked: group_create_dialog.close()
            }
        }
    }
}
