// The dialog that renames the channel page of a slot: it shows the page's
// name and its number counted from 1 and sends the device's page-name change.
// The intercom tree view holds one and opens it from its menus; its texts
// belong to the tree view's translation context. It reads the data manager
// (`_icom_data_manager`) itself, as the view's own parts do.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

CommonIconlessDialog {
    id: root

    // The slot whose page is edited; null while closed.
    property var slotObject: null
    readonly property bool inputValid: page_name_field.valid && page_number_field.valid
    property string dialogLabel: qsTranslate("IntercomTreeView", "Change page name")

    // Sends the change for the slot's device and closes.
    function changePageName() {
        if (root.slotObject)
            ctx.dataManager.changePageName(root.slotObject.deviceId, page_name_field.text,
                                           parseInt(page_number_field.text, 10) - 1)
        root.close()
    }

    function fillFromSlot() {
        if (root.slotObject) {
            page_name_field.showText(root.slotObject.getChannelPageName())
            page_number_field.showText(String(root.slotObject.getChannelPageIdx() + 1))
        } else {
            page_name_field.showText("")
            page_number_field.showText("")
        }
    }

    implicitWidth: 350
    implicitHeight: 175
    width: 350
    height: 175
    // A typed name is not thrown away by a stray key or click.
    closePolicy: page_name_field.text.length > 0 ? Popup.NoAutoClose
                                                 : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onSlotObjectChanged: root.fillFromSlot()
    onClosed: root.slotObject = null

    // The data manager is a context name of the main view.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    Connections {
        target: root
        function onOpened() { page_name_field.forceActiveFocus() }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 2

        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                return
            event.accepted = true
            if (root.inputValid)
                root.changePageName()
        }

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.dialogLabel
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            Label {
                objectName: "pageNameLabel"
                text: qsTranslate("IntercomTreeView", "Page name")
                color: page_name_field.valid ? root.palette.text : Style.redText
            }
            CommonOrvTextField {
                id: page_name_field
                objectName: "pageNameField"
                readonly property bool valid: text.length <= 4
                Layout.fillWidth: true
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            }
        }
        Label {
            objectName: "pageNameMessage"
            Layout.fillWidth: true
            visible: !page_name_field.valid
            color: Style.redText
            text: qsTranslate("IntercomTreeView", "The name must be no more than 4 characters")
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            Label {
                objectName: "pageNumberLabel"
                text: qsTranslate("IntercomTreeView", "Page number")
                color: page_number_field.valid ? root.palette.text : Style.redText
            }
            CommonOrvTextField {
                id: page_number_field
                objectName: "pageNumberField"
                readonly property bool valid: text.length >= 1 && text.length < 8
                Layout.fillWidth: true
                selectByMouse: true
                validator: RegularExpressionValidator { regularExpression: /^[1-9]\d*$/ }
            }
        }
        Label {
            objectName: "pageNumberMessage"
            Layout.fillWidth: true
            visible: !page_number_field.valid
            color: Style.redText
            text: qsTranslate("IntercomTreeView", "The page number must contain no more than 7 characters")
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            CommonOrvButton {
                objectName: "applyButton"
                text: qsTranslate("IntercomTreeView", "Apply")
                enabled: root.inputValid
                onClicked: root.changePageName()
            }
            CommonOrvButton {
                objectName: "cancelButton"
                text: qsTranslate("IntercomTreeView", "Cancel")
                onClicked: root.close()
            }
        }
    }
}
