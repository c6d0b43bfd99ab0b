// The edit form of one outgoing mail server: name, address, port, login,
// password and SSL/TLS version, with "Use as default" and "Send test
// message". The form edits a copy: nothing reaches the mail servers model
// until the page applies what the form holds, except the two buttons, which
// ask the model at once. A test mail changes nothing the list shows, so the
// form shows its outcome under the buttons: sent, or why not.
//
// The password field shows the password the model holds (scrambled) until
// it gets the keyboard focus; from then on a new password has to be typed,
// and the model is told to scramble it before it is sent.
//
// Reads of the main window `appWindow.passwordMaskDelay`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: form

    // The mail servers model: names are checked against its rows, and the
    // two buttons go to it.
    required property var model
    // The record (`get(row)` of the model) of the server being edited; null
    // while a new server is added.
    property var keptMailServer: null
    property bool editable: true

    property string mailSrvId: ""
    readonly property string mailSrvUserAssignedName: name_field.text
    readonly property string mailSrvAddress: address_field.text
    readonly property string mailSrvLogin: login_field.text
    readonly property string mailSrvPwd: pwd_field.text
    readonly property int mailSrvPort: {
        const port = parseInt(port_field.text, 10)
        return isNaN(port) ? 0 : port
    }
    readonly property string mailSslTlsVersion: version_box.currentText

    property bool pwdChangeInProgress: false
    property string defaultServerGUID: ""
    // The outcome of the last test mail, "" until it has come.
    property string testMailOutcome: ""
    property bool testMailRefused: false

    readonly property bool isEmpty: address_field.text === "" && name_field.text === "" && login_field.text === ""
                                    && pwd_field.text === ""
    readonly property bool nameValid: {
        // Rows arriving or going change which names are taken.
        void form.modelRevision
        const name = name_field.text
        if (name === "")
            return true
        if (form.keptMailServer && name === form.keptMailServer.mailSrvUserAssignedName)
            return true
        return form.model.findRowByName(name) === -1
    }
    readonly property bool addressValid: address_field.text !== ""
    readonly property bool loginValid: login_field.text !== ""
    readonly property bool pwdValid: pwd_field.text !== ""
    readonly property bool portValid: port_field.text !== "" && form.mailSrvPort <= 65535
    readonly property bool inputValid: form.addressValid && form.loginValid && form.nameValid && form.pwdValid
                                       && form.portValid
    readonly property bool hasUnsavedChanges: {
        const kept = form.keptMailServer
        if (!kept)
            return !form.isEmpty
        return name_field.text !== String(kept.mailSrvUserAssignedName ?? "")
                || address_field.text !== String(kept.mailSrvAddress ?? "")
                || login_field.text !== String(kept.mailSrvLogin ?? "")
                || form.mailSrvPort !== Number(kept.mailSrvPort ?? 0)
                || version_box.currentText !== String(kept.mailSslTlsVersion ?? "")
                || form.pwdChangeInProgress
    }

    property int modelRevision: 0

    function setMailServer(mail_srv: var) {
        form.keptMailServer = mail_srv
        form.reset()
    }

    function reset() {
        if (!form.keptMailServer)
            form.clear()
        else
            form.copyFromMailServer(form.keptMailServer)
    }

    function clear() {
        form.mailSrvId = ""
        name_field.showText("")
        address_field.showText("")
        port_field.text = ""
        login_field.showText("")
        pwd_field.text = ""
        version_box.currentIndex = 0
        form.pwdChangeInProgress = false
        form.releasePasswordFocus()
    }

    function copyFromMailServer(mail_srv: var) {
        if (!mail_srv)
            return
        form.mailSrvId = String(mail_srv.mailSrvId ?? "")
        name_field.showText(String(mail_srv.mailSrvUserAssignedName ?? ""))
        address_field.showText(String(mail_srv.mailSrvAddress ?? ""))
        port_field.text = mail_srv.mailSrvPort !== undefined ? String(mail_srv.mailSrvPort) : ""
        login_field.showText(String(mail_srv.mailSrvLogin ?? ""))
        pwd_field.text = String(mail_srv.mailSrvPwd ?? "")
        // A version none of the entries names selects none.
        version_box.currentIndex = version_box.find(String(mail_srv.mailSslTlsVersion ?? ""))
        form.pwdChangeInProgress = false
        form.releasePasswordFocus()
    }

    function completeChange() {
        form.pwdChangeInProgress = false
        form.releasePasswordFocus()
    }

    // A password field that kept the focus while its password became the
    // held one again would let keys edit the held (scrambled) text, which
    // would then be sent back as held: the next focus starts a new password.
    function releasePasswordFocus() {
        if (pwd_field.activeFocus)
            pwd_field.focus = false
    }

    function getDefaultServerGUID(): string {
        form.defaultServerGUID = form.model.getDefaultMailServerGUID()
        return form.defaultServerGUID
    }

    function setAsDefaultServer(guid: string) {
        form.model.setDefault(guid)
    }

    function sendTestMail(srv_id: string, address: string, login: string, port: int, pwd: string, ssl_tls: string) {
        form.testMailOutcome = ""
        form.testMailRefused = false
        form.model.sendTestMail(srv_id, address, login, port, pwd, ssl_tls, form.pwdChangeInProgress)
    }

    columns: 2
    rowSpacing: 10
    columnSpacing: 7

    Component.onCompleted: form.getDefaultServerGUID()

    Connections {
        target: form.model
        function onRowsInserted() { form.modelRevision++ }
        function onRowsRemoved() { form.modelRevision++ }
        function onDataChanged() { form.modelRevision++ }
        function onModelReset() { form.modelRevision++ }
        function onTestMailSent(server: string) {
            form.testMailOutcome = qsTr("Test mail has been sent to the server: %1.").arg(server)
            form.testMailRefused = false
        }
        function onTestMailFailed(server: string, message: string) {
            form.testMailOutcome = message
            form.testMailRefused = true
        }
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    // Row 1: the name.
    FieldColumn {
        SettingsLabel {
            objectName: "nameLabel"
            text: qsTr("User assigned name")
            state: form.nameValid ? "" : "invalid"
        }
        CommonOrvTextField {
            id: name_field
            objectName: "nameField"
            Layout.fillWidth: true
            selectByMouse: true
            enabled: form.editable
            validator: RegularExpressionValidator {
                regularExpression: /^[а-яА-ЯёЁa-zA-Z0-9\._\-]+$/
            }
        }
    }
    Spacer {}

    // Row 2: the address and the port.
    FieldColumn {
        SettingsLabel {
            objectName: "addressLabel"
            text: qsTr("Domain name or IP address")
            state: form.addressValid ? "" : "invalid"
        }
        CommonOrvTextField {
            id: address_field
            objectName: "addressField"
            Layout.fillWidth: true
            selectByMouse: true
            enabled: form.editable
            validator: RegularExpressionValidator {
                regularExpression: /(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+$)|^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+@(([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+)$|(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)+@((^(((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))(\.((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))){3}))))$/
            }
        }
    }
    FieldColumn {
        Layout.fillWidth: false
        Layout.preferredWidth: 100
        SettingsLabel {
            objectName: "portLabel"
            Layout.preferredWidth: 100
            text: qsTr("Port")
            state: form.portValid ? "" : "invalid"
        }
        CommonOrvTextField {
            id: port_field
            objectName: "portField"
            Layout.preferredWidth: 100
            selectByMouse: true
            enabled: form.editable
            inputMethodHints: Qt.ImhDigitsOnly
            // Shorter digit strings are incomplete input, so they can be
            // typed; letters and a sixth digit cannot.
            validator: RegularExpressionValidator {
                regularExpression: /^[0-9]{5}$/
            }
        }
    }

    // Row 3: the login and the password.
    FieldColumn {
        SettingsLabel {
            objectName: "loginLabel"
            text: qsTr("Login")
            state: form.loginValid ? "" : "invalid"
        }
        CommonOrvTextField {
            id: login_field
            objectName: "loginField"
            Layout.fillWidth: true
            selectByMouse: true
            enabled: form.editable
            validator: RegularExpressionValidator {
                regularExpression: /(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)$)|^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)@(([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+))$|(^([a-zA-Z0-9\_\-]+((\.[a-zA-Z0-9\_\-]+)?)+)@((^(((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))(\.((25[0-5])|(2[0-4]\d)|(1\d\d)|([1-9]\d)|(\d))){3}))))$/
            }
        }
    }
    FieldColumn {
        SettingsLabel {
            objectName: "passwordLabel"
            text: qsTr("Password")
            state: form.pwdValid ? "" : "invalid"
        }
        CommonOrvTextField {
            id: pwd_field
            objectName: "passwordField"
            Layout.fillWidth: true
            enabled: form.editable
            echoMode: TextInput.Password
            passwordCharacter: "*"
            passwordMaskDelay: ctx.window.passwordMaskDelay
            // The held password is never edited: the focus starts a new one.
            onActiveFocusChanged: {
                if (!pwd_field.activeFocus || form.pwdChangeInProgress)
                    return
                pwd_field.text = ""
                form.pwdChangeInProgress = true
            }
        }
    }

    // Row 4: the version.
    FieldColumn {
        SettingsLabel {
            text: qsTr("Version of SSL/TLS")
        }
        ComboBox {
            id: version_box
            objectName: "versionBox"
            Layout.fillWidth: true
            editable: false
            enabled: form.editable
            model: ["TLS_v12_client", "SSL_v2_client", "SSL_v23_client", "SSL_v3_client", "TLS_v1_client",
                "TLS_v11_client", "TLS_v13_client", "Generic_TLS_client"]
            currentIndex: 1
        }
    }
    Spacer {}

    // Row 5: the buttons that ask the model at once.
    Button {
        objectName: "useAsDefaultButton"
        Layout.alignment: Qt.AlignLeft
        text: qsTr("Use as default")
        enabled: form.defaultServerGUID === ""
                 || (form.mailSrvId !== "" && form.mailSrvId !== form.defaultServerGUID)
        onClicked: form.setAsDefaultServer(form.mailSrvId)
    }
    Button {
        objectName: "sendTestButton"
        Layout.alignment: Qt.AlignLeft
        text: qsTr("Send test message")
        enabled: form.inputValid
        onClicked: form.sendTestMail(form.mailSrvId, form.mailSrvAddress, form.mailSrvLogin, form.mailSrvPort,
                                     form.mailSrvPwd, form.mailSslTlsVersion)
    }

    // Row 6: what became of the last test mail.
    Label {
        id: outcome_label
        objectName: "testMailOutcomeLabel"
        Layout.columnSpan: 2
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
        visible: form.testMailOutcome !== ""
        wrapMode: Text.Wrap
        text: form.testMailOutcome
        color: form.testMailRefused ? Style.redText : outcome_label.palette.windowText
    }

    // A label above its control.
    component FieldColumn: ColumnLayout {
        spacing: 2
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

    // The empty right cell of a row.
    component Spacer: Item {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }
}
