// The edit form of one server user: name, password, role and, for a
// coordinator, the tabs the user is offered. The form edits a copy: nothing
// reaches the users model until the page applies what the form holds
// (`usrName`, `usrPwd`, `usrRole`, `usrVisibleTabs`).
//
// Reads of the main window `appWindow.passwordPolicyHideLiterals`,
// `appWindow.passwordPolicyShowLastLiteral` and `appWindow.passwordMaskDelay`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

GridLayout {
    id: form

    // The users model: names are checked against its rows.
    required property var model
    // The record (`get(row)` of the model) of the user being edited; null
    // while a new user is created.
    property var keptUser: null
    property bool editable: true

    readonly property string usrName: name_field.text
    readonly property string usrPwd: pwd_field.text
    readonly property int usrRole: role_box.currentIndex
    // Permission key to flag; filled only for a coordinator.
    property var usrVisibleTabs: null

    property bool pwdChangeInProgress: false
    property bool unsavedVisibleTabs: false

    readonly property bool isEmpty: name_field.text === ""
    readonly property bool nameValid: {
        // Rows arriving or going change which names are taken.
        void form.modelRevision
        const name = name_field.text
        if (name === "")
            return false
        if (form.keptUser && name === form.keptUser.usrName)
            return true
        return form.model.findRowByName(name) === -1
    }
    readonly property bool pwdValid: pwd_field.text !== ""
    readonly property bool inputValid: form.nameValid && (!form.pwdChangeInProgress || form.pwdValid)
    readonly property bool hasUnsavedChanges: {
        const kept = form.keptUser
        if (!kept)
            return !form.isEmpty
        return name_field.text !== kept.usrName
                || role_box.currentIndex !== role_box.find(kept.usrRole)
                || form.pwdChangeInProgress
                || form.unsavedVisibleTabs
    }

    property int modelRevision: 0

    // The offered rows: `hidden` rows are left out of the partner edition.
    // The titles are translated in the rows, so that the lists stay the same
    // on a change of language: new lists would have the Repeaters drop their
    // rows, which a layout of Qt 6.4 goes on laying out until its next
    // polish.
    readonly property var leftTabRows: [
        {"title": QT_TR_NOOP("Connections"), "key": "Connections", "level": 0, "parentKey": ""},
        {"title": QT_TR_NOOP("Abonents"), "key": "ConnectionsAbonents", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Groups"), "key": "ConnectionsGroups", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Autogroups"), "key": "ConnectionsAutoGroups", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Selector groups"), "key": "ConnectionsSelector", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Selector devices"), "key": "ConnectionsSelectorDevices", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Free assigment"), "key": "ConnectionsFreeAssigment", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Properties"), "key": "ConnectionsProperties", "level": 1, "parentKey": "Connections"},
        {"title": QT_TR_NOOP("Devices"), "key": "Devices", "level": 0, "parentKey": ""},
        {"title": QT_TR_NOOP("Properties"), "key": "DevicesProperties", "level": 1, "parentKey": "Devices"},
        {"title": QT_TR_NOOP("I/O Layout"), "key": "DevicesIoLayout", "level": 1, "parentKey": "Devices"},
        {"title": QT_TR_NOOP("Trunks"), "key": "Trunks", "level": 0, "parentKey": "", "partnerHidden": true},
        {"title": QT_TR_NOOP("Automation"), "key": "Automation", "level": 0, "parentKey": "", "partnerHidden": true},
        {"title": QT_TR_NOOP("GPIO"), "key": "AutomationGpio", "level": 1, "parentKey": "Automation"},
        {"title": QT_TR_NOOP("State machines"), "key": "AutomationStateMachines", "level": 1, "parentKey": "Automation"},
        {"title": QT_TR_NOOP("Logging"), "key": "Logging", "level": 0, "parentKey": ""},
        {"title": QT_TR_NOOP("Statistics"), "key": "LoggingStatistics", "level": 1, "parentKey": "Logging"},
        {"title": QT_TR_NOOP("Actions"), "key": "LoggingActions", "level": 1, "parentKey": "Logging"},
        {"title": QT_TR_NOOP("Audit"), "key": "LoggingAudit", "level": 1, "parentKey": "Logging"}
    ]
    readonly property var rightTabRows: [
        {"title": QT_TR_NOOP("Audio processing"), "key": "AudioProcessing", "level": 0, "parentKey": "", "partnerHidden": true},
        {"title": QT_TR_NOOP("Operator"), "key": "Operator", "level": 0, "parentKey": ""},
        {"title": QT_TR_NOOP("Layouts"), "key": "OperatorLayouts", "level": 1, "parentKey": "Operator"},
        {"title": QT_TR_NOOP("Groups"), "key": "OperatorGroups", "level": 1, "parentKey": "Operator"},
        {"title": QT_TR_NOOP("Servers"), "key": "Servers", "level": 0, "parentKey": ""},
        {"title": QT_TR_NOOP("Servers state"), "key": "SettingsServersState", "level": 1, "parentKey": "Servers"},
        {"title": QT_TR_NOOP("Servers statistics"), "key": "SettingsServersStatistics", "level": 1, "parentKey": "Servers"},
        {"title": QT_TR_NOOP("Settings"), "key": "Settings", "level": 0, "parentKey": ""},
        {"title": QT_TR_NOOP("General"), "key": "SettingsGeneral", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Administration"), "key": "SettingsUsers", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Complex parameters"), "key": "SettingsServerConfig", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Connection profiles"), "key": "SettingsServers", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Mail servers"), "key": "SettingsMailServers", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Table columns"), "key": "SettingsTableColumns", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Shortcuts"), "key": "SettingsShortcuts", "level": 1, "parentKey": "Settings"},
        {"title": QT_TR_NOOP("Custom attributes"), "key": "SettingsCustomAttributes", "level": 1, "parentKey": "Settings"}
    ]

    function setUser(usr: var) {
        form.keptUser = usr
        form.reset()
    }

    function reset() {
        if (!form.keptUser) {
            form.clear()
            // A new user cannot be created without a password.
            form.pwdChangeInProgress = true
        } else {
            form.copyFromUser(form.keptUser)
        }
    }

    function clear() {
        name_field.text = ""
        pwd_field.text = ""
        role_box.currentIndex = 0
        form.pwdChangeInProgress = false
        form.usrVisibleTabs = Object.assign({}, form.model.getAllUserVisibleTabs(0))
        form.unsavedVisibleTabs = false
    }

    function copyFromUser(usr: var) {
        if (!usr)
            return
        if (usr.usrName !== undefined)
            name_field.showText(usr.usrName)
        pwd_field.text = ""
        role_box.currentIndex = role_box.find(usr.usrRole)
        form.pwdChangeInProgress = false
        form.usrVisibleTabs = Object.assign({}, usr.usrVisibleTabs)
        form.unsavedVisibleTabs = false
    }

    // Whether the current flags differ from the kept user's.
    function compareVisibleTabs() {
        const kept = form.keptUser ? form.keptUser.usrVisibleTabs : null
        if (!kept || !form.usrVisibleTabs) {
            form.unsavedVisibleTabs = false
            return
        }
        const current = form.usrVisibleTabs
        form.unsavedVisibleTabs = Object.keys(kept).some(key => kept[key] !== current[key])
    }

    function setTabFlag(key: string, flag: bool) {
        if (!form.usrVisibleTabs || form.usrVisibleTabs[key] === flag)
            return
        // A new map, so that the rows' bindings follow.
        const tabs = Object.assign({}, form.usrVisibleTabs)
        tabs[key] = flag
        form.usrVisibleTabs = tabs
        form.compareVisibleTabs()
    }

    function tabFlag(key: string): bool {
        return form.usrVisibleTabs !== null && form.usrVisibleTabs[key] === true
    }

    function tabOffered(row: var): bool {
        if (!form.usrVisibleTabs || !(row.key in form.usrVisibleTabs))
            return false
        return !(row.partnerHidden === true && OrvCommonUi.Helper.isKestrona())
    }

    columns: 2
    rowSpacing: 10
    columnSpacing: 4

    Connections {
        target: form.model
        function onRowsInserted() { form.modelRevision++ }
        function onRowsRemoved() { form.modelRevision++ }
        function onDataChanged() { form.modelRevision++ }
        function onModelReset() { form.modelRevision++ }
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    // Row 1: the name and the password.
    FieldColumn {
        SettingsLabel {
            objectName: "nameLabel"
            text: qsTr("Name")
            state: form.nameValid ? "" : "invalid"
        }
        CommonOrvTextField {
            id: name_field
            objectName: "nameField"
            Layout.fillWidth: true
            selectByMouse: true
            enabled: form.editable
        }
    }
    FieldColumn {
        SettingsLabel {
            objectName: "passwordLabel"
            text: qsTr("Password")
            state: form.pwdChangeInProgress && !form.pwdValid ? "invalid" : ""
        }
        CommonOrvTextField {
            id: pwd_field
            objectName: "passwordField"
            Layout.fillWidth: true
            visible: form.pwdChangeInProgress
            enabled: form.editable
            echoMode: ctx.window.passwordPolicyHideLiterals ? TextInput.NoEcho : TextInput.Password
            passwordCharacter: "*"
            passwordMaskDelay: ctx.window.passwordPolicyShowLastLiteral ? ctx.window.passwordMaskDelay : 0
        }
        Button {
            objectName: "changePasswordButton"
            text: qsTr("Change...")
            visible: !form.pwdChangeInProgress
            enabled: form.editable
            onClicked: {
                pwd_field.text = ""
                form.pwdChangeInProgress = true
            }
        }
        Label {
            objectName: "hideLiteralsHint"
            text: qsTr("Literal hiding mode is enabled!")
            visible: form.pwdChangeInProgress && ctx.window.passwordPolicyHideLiterals
        }
    }

    // Row 2: the role.
    FieldColumn {
        SettingsLabel {
            text: qsTr("Role")
        }
        CommonOrvAdminComboBox {
            id: role_box
            objectName: "roleBox"
            Layout.fillWidth: true
            enabled: form.editable
            // The entries' index is their role value.
            model: OrvCommonUi.EnumConvert.getAllUserRoles(Qt.uiLanguage)
            onCurrentIndexChanged: form.usrVisibleTabs = Object.assign({}, form.model.getAllUserVisibleTabs(role_box.currentIndex))
        }
    }
    Item {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

    // The visible tabs of a coordinator.
    Label {
        objectName: "visibleTabsTitle"
        Layout.columnSpan: 2
        text: qsTr("Visible tabs")
        font.pixelSize: Style.pageTitlePixelSize
        color: palette.windowText
        visible: form.usrVisibleTabs !== null && Object.keys(form.usrVisibleTabs).length > 0
    }
    TabColumn {
        Repeater {
            model: form.leftTabRows
            delegate: tab_row
        }
    }
    TabColumn {
        Repeater {
            model: form.rightTabRows
            delegate: tab_row
        }
    }

    // One permission row: an indent by its level, the box and the title.
    Component {
        id: tab_row

        RowLayout {
            id: tab_info_row

            required property var modelData

            objectName: "tabRow_" + tab_info_row.modelData.key
            spacing: 0
            visible: form.tabOffered(tab_info_row.modelData)
            enabled: tab_info_row.modelData.level === 0 || form.tabFlag(tab_info_row.modelData.parentKey)

            Item {
                implicitWidth: tab_info_row.modelData.level === 1 ? 20 : 0
            }
            CommonOrvAdminCheckBox {
                objectName: "tabBox_" + tab_info_row.modelData.key
                checked: form.tabFlag(tab_info_row.modelData.key)
                onToggled: form.setTabFlag(tab_info_row.modelData.key, checked)
            }
            Label {
                leftPadding: 4
                text: qsTr(tab_info_row.modelData.title)
                color: tab_info_row.enabled ? palette.shadow : palette.mid
            }
        }
    }

    // A label above its control.
    component FieldColumn: ColumnLayout {
        spacing: 2
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 0
    }

    // A column of permission rows.
    component TabColumn: ColumnLayout {
        spacing: 3
        Layout.alignment: Qt.AlignTop | Qt.AlignLeft
    }
}
