// A modal dialog that asks either for a password change (the old password,
// the new one and its confirmation, for a given user) or for an
// authorization (login and password). It checks the input itself and hands
// the values to its host through signals; the host talks to the server and
// answers with `closeDialog()` on success or `showError(text)` on failure,
// so the dialog stays open after sending. The password fields follow the
// server's password policy as the host passes it: no echo at all while
// literals are hidden, else a mask character per literal, the last typed
// one readable for `passwordMaskDelay` while the last literal is shown.
//
// The root fills its parent (the window), so the dialog sits in the
// window's centre.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    property color popupBackgroundColor: OrvCommonUi.Style.pageBackgroundColor
    property color popupBorderColor: OrvCommonUi.Style.pageBorderColor
    property color textColor: OrvCommonUi.Style.palette.text
    property color commonButtonColor: OrvCommonUi.Style.palette.button
    property color commonButtonBorderColor: OrvCommonUi.Style.palette.mid
    property color labelColor: OrvCommonUi.Style.palette.windowText
    property bool passwordPolicyShowLastLiteral: false
    property bool passwordPolicyHideLiterals: false
    property int passwordMaskDelay: 250

    // The mode: authorization (login and password) or password change.
    property bool needAuthorization: false
    // The user whose password is changed.
    property string userlogin
    property string passwordCharacter: "*"
    // The error line's text.
    property string exceptionDetail
    // The title the host passed; the dialog has no title line.
    property string dialogLabel

    readonly property bool inputValid: password_field.text.length > 0 && new_password_field.text.length > 0
                                       && confirm_password_field.text.length > 0
    readonly property bool authorizInputValid: login_field.text.length > 0 && password_field.text.length > 0
    readonly property bool applyEnabled: root.needAuthorization ? root.authorizInputValid : root.inputValid
    readonly property bool opened: dialog.opened

    signal sendNewPasswordToServer(string login, string new_pass, string old_pass)
    signal sendLoginAndPassToServer(string login, string password)
    // Emitted on every close, whatever closed the dialog.
    signal userCloseDialog()

    anchors.fill: parent

    function changePassword(usr_login: string, title: string) {
        root.clearInput()
        root.needAuthorization = false
        root.userlogin = usr_login
        root.dialogLabel = title
        dialog.open()
    }

    function needUserAuthorization(usr_login: string, title: string) {
        login_field.text = root.passwordPolicyHideLiterals ? "" : usr_login
        root.dialogLabel = title
        root.needAuthorization = true
        dialog.open()
    }

    function showError(error_msg: string) {
        root.exceptionDetail = error_msg
    }

    function closeDialog() {
        root.clearInput()
        dialog.close()
    }

    function clearInput() {
        login_field.clear()
        password_field.clear()
        new_password_field.clear()
        confirm_password_field.clear()
        root.exceptionDetail = ""
    }

    function apply() {
        if (password_field.text === new_password_field.text) {
            root.exceptionDetail = qsTr("The new password is the same as the old one!")
            return
        }
        if (new_password_field.text !== confirm_password_field.text) {
            root.exceptionDetail = qsTr("Passwords do not match!")
            return
        }
        if (root.needAuthorization)
            root.sendLoginAndPassToServer(login_field.text, password_field.text)
        else
            root.sendNewPasswordToServer(root.userlogin, new_password_field.text, password_field.text)
    }

    // The label of a field.
    component FieldLabel: Label {
        color: root.textColor
        font.pixelSize: OrvCommonUi.Style.pageLabelPixelSize
        Layout.alignment: Qt.AlignVCenter | Qt.AlignLeft
    }

    // A field on a 150 x 30 background in the button colours.
    component DialogField: TextField {
        selectByMouse: true
        font.pixelSize: OrvCommonUi.Style.pageLabelPixelSize
        Layout.preferredWidth: 150
        Layout.preferredHeight: 30
        background: Rectangle {
            implicitWidth: 150
            implicitHeight: 30
            radius: 2
            color: root.commonButtonColor
            border.color: root.commonButtonBorderColor
            opacity: enabled ? 1 : 0.3
        }
    }

    // A password field: no echo while literals are hidden, else masked,
    // the last literal readable for the mask delay when the policy says so.
    component PasswordField: DialogField {
        color: root.textColor
        echoMode: root.passwordPolicyHideLiterals ? TextInput.NoEcho : TextInput.Password
        passwordCharacter: root.passwordCharacter
        passwordMaskDelay: root.passwordPolicyShowLastLiteral ? root.passwordMaskDelay : 0
    }

    // A 100 x 30 button in the button colours.
    component DialogButton: Button {
        id: button

        implicitWidth: 100
        implicitHeight: 30
        contentItem: Text {
            text: button.text
            color: root.textColor
            font.pixelSize: OrvCommonUi.Style.pageLabelPixelSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            opacity: button.enabled ? 1 : 0.3
        }
        background: Rectangle {
            implicitWidth: 100
            implicitHeight: 30
            radius: 2
            color: root.commonButtonColor
            border.color: root.commonButtonBorderColor
            opacity: button.enabled ? 1 : 0.3
        }
    }

    Popup {
        id: dialog

        objectName: "loginPasswordDialog"
        modal: true
        dim: true
        focus: true
        anchors.centerIn: parent
        width: root.needAuthorization ? 260 : 360
        height: (root.needAuthorization ? 200 : 220) + (root.passwordPolicyHideLiterals ? 20 : 0)
        padding: 10
        // A press outside (or the dialog's own Escape) closes it only while
        // nothing has been typed; Escape inside closes it regardless.
        closePolicy: login_field.text.length === 0 && password_field.text.length === 0
                     && new_password_field.text.length === 0
                     ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose

        background: Rectangle {
            color: root.popupBackgroundColor
            border.width: 1
            border.color: root.popupBorderColor
            radius: 2
        }

        onOpened: {
            if (root.needAuthorization)
                login_field.forceActiveFocus()
            else
                password_field.forceActiveFocus()
        }
        onClosed: {
            root.userCloseDialog()
            root.clearInput()
        }

        FocusScope {
            objectName: "loginPasswordDialogContent"
            anchors.fill: parent
            focus: true

            Keys.onShortcutOverride: event => {
                event.accepted = event.key === Qt.Key_Escape || event.key === Qt.Key_Return
                        || event.key === Qt.Key_Enter
            }
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Escape) {
                    event.accepted = true
                    dialog.close()
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                    event.accepted = true
                    if (root.applyEnabled)
                        root.apply()
                }
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 6

                Label {
                    objectName: "literalHidingNotice"
                    visible: root.passwordPolicyHideLiterals
                    text: qsTr("Literal hiding mode is enabled!")
                    color: root.textColor
                    font.pixelSize: OrvCommonUi.Style.pageLabelPixelSize
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }

                GridLayout {
                    columns: 2
                    rowSpacing: 6
                    columnSpacing: 10
                    Layout.alignment: Qt.AlignHCenter

                    FieldLabel {
                        objectName: "loginFieldLabel"
                        visible: root.needAuthorization
                        text: qsTr("Login")
                    }
                    DialogField {
                        id: login_field

                        objectName: "loginField"
                        visible: root.needAuthorization
                        color: root.labelColor
                    }

                    FieldLabel {
                        objectName: "passwordFieldLabel"
                        text: root.needAuthorization ? qsTr("Password") : qsTr("Old password")
                    }
                    PasswordField {
                        id: password_field

                        objectName: "passwordField"
                    }

                    FieldLabel {
                        objectName: "newPasswordFieldLabel"
                        visible: !root.needAuthorization
                        text: qsTr("New password")
                    }
                    PasswordField {
                        id: new_password_field

                        objectName: "newPasswordField"
                        visible: !root.needAuthorization
                    }

                    FieldLabel {
                        objectName: "confirmPasswordFieldLabel"
                        visible: !root.needAuthorization
                        text: qsTr("Confirm new pasword")
                    }
                    PasswordField {
                        id: confirm_password_field

                        objectName: "confirmPasswordField"
                        visible: !root.needAuthorization
                    }
                }

                Label {
                    id: error_line

                    objectName: "errorLine"
                    text: root.exceptionDetail
                    color: "red"
                    font.pixelSize: OrvCommonUi.Style.pageLabelPixelSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                    Layout.fillWidth: true
                    ToolTip.text: root.exceptionDetail
                    ToolTip.visible: error_hover.hovered && root.exceptionDetail.length > 0

                    HoverHandler {
                        id: error_hover
                    }
                }

                RowLayout {
                    spacing: 10
                    Layout.alignment: Qt.AlignHCenter

                    DialogButton {
                        objectName: "applyButton"
                        text: qsTr("Apply")
                        enabled: root.applyEnabled
                        onClicked: root.apply()
                    }
                    DialogButton {
                        objectName: "cancelButton"
                        text: qsTr("Cancel")
                        onClicked: dialog.close()
                    }
                }
            }
        }
    }
}
