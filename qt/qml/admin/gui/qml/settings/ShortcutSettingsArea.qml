// The page of the Settings tab's "Shortcuts" entry: the key sequences of the
// main window's actions, recorded by pressing them. They are a setting of
// this computer only: the window's shortcut store (`appWindow.shortcutsSettings`,
// window/ShortcutsSettings.qml, the "Shortcuts" group of the settings file),
// to which the window binds every action, so an applied sequence acts at
// once. Nothing goes to the server, and the page works before any login.
//
// Each field shows its key's pending sequence, or the stored one while it
// has none (and so follows the store). A press in a field records the keys
// held; pressing the stored sequence again drops the pending one. The
// pending set is blocked while a pending sequence equals another pending
// one or the stored sequence of any other key (also of the keys that have
// no field here), or while it is no usable sequence at all: a modifier or
// an unidentified key pressed alone records its modifiers with an open end
// ("Ctrl+..."), which would leave the action without a working shortcut.
// While blocked, the field edited last shows its text in red and is the
// only one enabled, and nothing can be applied.
//
// Reads the root-context name `_qml_bridge` (the text of a key press) and
// the main window `appWindow`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The shortcut store the page edits: the window's (a test may give its
    // own).
    property var store: ctx.window.shortcutsSettings

    readonly property bool modifiedByUser: Object.keys(priv.changes).length > 0
    readonly property bool canApplyChanges: root.modifiedByUser && !priv.blocked
    // False while the pending set is blocked: only the field edited last
    // then takes presses.
    readonly property bool enableShortcutFields: !priv.blocked
    // The key of the field edited last, "" when none.
    readonly property string currentEditableShortcut: priv.currentEditableShortcut

    // Every pending sequence into the store under its key, the keys without
    // one left as they are; a blocked set is never stored.
    function applyChanges() {
        if (!root.canApplyChanges)
            return
        const changes = priv.changes
        for (const name of Object.keys(changes)) {
            ctx.store[name] = changes[name]
            // The store writes its properties to the file only a moment
            // later: the applied keys go there at once.
            ctx.store.setValue(name, changes[name])
        }
        ctx.store.sync()
        root.clearInternalVars()
    }

    // The fields show the stored sequences again.
    function resetChanges() {
        root.clearInternalVars()
    }

    function clearInternalVars() {
        priv.changes = {}
        priv.currentEditableShortcut = ""
    }

    // Whether `text` is free for `name`: no other key of the store holds it.
    function checkShortcut(name: string, text: string): bool {
        return !priv.allKeys.some(key => key !== name && ctx.store[key] === text)
    }

    // Whether the pending sequences `changes` may be stored: each a usable
    // sequence, none equal to another pending one, none taken in the store.
    function checkNewShortcut(changes: var): bool {
        const names = Object.keys(changes)
        return names.every(name => {
            const text = changes[name]
            return !priv.incomplete(text) && root.checkShortcut(name, text)
                    && names.every(other => other === name || changes[other] !== text)
        })
    }

    // A press recorded as `text` in the field of `name`.
    function recordShortcut(name: string, text: string) {
        const changes = Object.assign({}, priv.changes)
        if (text === ctx.store[name]) {
            delete changes[name]
        } else {
            priv.currentEditableShortcut = name
            changes[name] = text
        }
        priv.changes = changes
    }

    // The root-context names and the window, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var store: root.store
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        // Key to recorded sequence, for the fields changed since the last
        // apply or reset; replaced whole on every change, so that bindings
        // follow it.
        property var changes: ({})
        property string currentEditableShortcut: ""
        readonly property bool blocked: !root.checkNewShortcut(priv.changes)
        // Every key of the store, the two without a field included: a new
        // sequence must not take any of theirs.
        readonly property var allKeys: ["openConnectionsTab", "openDevicesTab", "openTrunkTab",
            "openAutomationTab", "openSettingsTab", "openStatisticsTab", "openStateTab", "enableFullscreenMode",
            "openCloseControlTab", "setFocusToFilterTextField", "toggleSearchBar", "switchingBetweenWorkspaceHalves",
            "switchingBetweenAbonentsGroupsProperties", "switchingBetweenAbonentsGroupsFilters",
            "followToAssignedAbonent", "collapseExpandAllTableRows", "assignAbonetSlotForControl",
            "collapseExpandAllPropertiesAreas", "expandDevicePropertiesArea", "expandLevelsArea",
            "expandVx6xxSpecificPropertiesArea", "onOffListenToSelectedAbonent", "onOffSpeakToSelectedAbonent",
            "onOffDialogToSelectedAbonent", "onOffTone1OnSelectedAbonent", "onOffLoopOnSelectedAbonent",
            "onOffLoopBackOnSelectedAbonent", "disableAllInstalledTestModes", "createGroup", "resetSelection",
            "resetFilters", "openSettingsMenu"]

        // The text of a modifier or an unidentified key pressed alone: no
        // key sequence an action could answer.
        function incomplete(text: string): bool {
            return text === "" || text === "..." || text.endsWith("+...")
        }

        function shownText(name: string): string {
            const pending = priv.changes[name]
            return pending !== undefined ? pending : String(ctx.store[name] ?? "")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.settingsLeftMargin
        spacing: 0

        SettingsTitleRow {
            text: qsTr("Shortcuts")
            paneWidth: first_pane.width

            Button {
                objectName: "shortcutsApplyButton"
                text: qsTr("Apply")
                enabled: root.modifiedByUser && root.canApplyChanges
                onClicked: root.applyChanges()
            }
            Button {
                objectName: "shortcutsResetButton"
                text: qsTr("Reset")
                enabled: root.modifiedByUser
                onClicked: root.resetChanges()
            }
        }

        CommonScrollFlickableHorizontal {
            objectName: "shortcutsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Top to bottom, wrapping into further columns to the right.
            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2

                ShortcutPane {
                    id: first_pane

                    objectName: "shortcutsWindowPane"

                    SettingsLabel { text: qsTr("Open connections tab") }
                    ShortcutTextField { shortcutName: "openConnectionsTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open devices tab") }
                    ShortcutTextField { shortcutName: "openDevicesTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open trunk tab") }
                    ShortcutTextField { shortcutName: "openTrunkTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open automation tab") }
                    ShortcutTextField { shortcutName: "openAutomationTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open settings tab") }
                    ShortcutTextField { shortcutName: "openSettingsTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open logging tab") }
                    ShortcutTextField { shortcutName: "openStatisticsTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open servers tab") }
                    ShortcutTextField { shortcutName: "openStateTab"; shownOnly: true }
                    SettingsLabel { text: qsTr("Fullscreen mode") }
                    ShortcutTextField { shortcutName: "enableFullscreenMode"; shownOnly: true }
                    SettingsLabel { text: qsTr("Open/close control section") }
                    ShortcutTextField { shortcutName: "openCloseControlTab" }
                    SettingsLabel { text: qsTr("Set focus to filter text field") }
                    ShortcutTextField { shortcutName: "setFocusToFilterTextField" }
                    SettingsLabel { text: qsTr("Show/hide search bar") }
                    ShortcutTextField { shortcutName: "toggleSearchBar" }
                }

                ShortcutPane {
                    objectName: "shortcutsConnectionsGridPane"

                    SettingsLabel { text: qsTr("Connections. Grid: abonents, groups") }
                    Item {}
                    SettingsLabel { text: qsTr("Switch between workspace halves") }
                    ShortcutTextField { shortcutName: "switchingBetweenWorkspaceHalves" }
                    SettingsLabel { text: qsTr("Switch between abonents, groups, properties") }
                    ShortcutTextField { shortcutName: "switchingBetweenAbonentsGroupsProperties" }
                    SettingsLabel { text: qsTr("Switch between abonents, groups, filters") }
                    ShortcutTextField { shortcutName: "switchingBetweenAbonentsGroupsFilters" }
                    SettingsLabel { text: qsTr("Follow to assigned abonent") }
                    ShortcutTextField { shortcutName: "followToAssignedAbonent" }
                    SettingsLabel { text: qsTr("Collapse/expand all table rows") }
                    ShortcutTextField { shortcutName: "collapseExpandAllTableRows" }
                    SettingsLabel { text: qsTr("Assign abonent slot for control") }
                    ShortcutTextField { shortcutName: "assignAbonetSlotForControl" }
                }

                ShortcutPane {
                    objectName: "shortcutsPropertiesPane"

                    SettingsLabel { text: qsTr("Connections. Properties") }
                    Item {}
                    SettingsLabel { text: qsTr("Collapse/expand all properties areas") }
                    ShortcutTextField { shortcutName: "collapseExpandAllPropertiesAreas" }
                    SettingsLabel { text: qsTr("Expand device properties area") }
                    ShortcutTextField { shortcutName: "expandDevicePropertiesArea" }
                    SettingsLabel { text: qsTr("Expand levels area") }
                    ShortcutTextField { shortcutName: "expandLevelsArea" }
                    SettingsLabel {
                        objectName: "expandSpecificPropertiesLabel"
                        text: qsTr("Expand %1 specific properties").arg(OrvCommonUi.Helper.isKestrona() ? "PX-6XX" : "VX-6XX")
                    }
                    ShortcutTextField { shortcutName: "expandVx6xxSpecificPropertiesArea" }
                }

                ShortcutPane {
                    objectName: "shortcutsGridAbonentsPane"

                    SettingsLabel { text: qsTr("Connections. Grid abonents") }
                    Item {}
                    SettingsLabel { text: qsTr("On/Off listen to selected abonent") }
                    ShortcutTextField { shortcutName: "onOffListenToSelectedAbonent" }
                    SettingsLabel { text: qsTr("On/Off speak to selected abonent") }
                    ShortcutTextField { shortcutName: "onOffSpeakToSelectedAbonent" }
                    SettingsLabel { text: qsTr("On/Off dialog to selected abonent") }
                    ShortcutTextField { shortcutName: "onOffDialogToSelectedAbonent" }
                    SettingsLabel { text: qsTr("On/Off Tone1 on selected abonent") }
                    ShortcutTextField { shortcutName: "onOffTone1OnSelectedAbonent" }
                    SettingsLabel { text: qsTr("On/Off Loop on selected abonent") }
                    ShortcutTextField { shortcutName: "onOffLoopOnSelectedAbonent" }
                    SettingsLabel { text: qsTr("On/Off loopback on selected abonent") }
                    ShortcutTextField { shortcutName: "onOffLoopBackOnSelectedAbonent" }
                    SettingsLabel { text: qsTr("Disable all installed test modes") }
                    ShortcutTextField { shortcutName: "disableAllInstalledTestModes" }
                }

                ShortcutPane {
                    objectName: "shortcutsGridGroupsPane"

                    SettingsLabel { text: qsTr("Connections. Grid groups") }
                    Item {}
                    SettingsLabel { text: qsTr("Create group") }
                    ShortcutTextField { shortcutName: "createGroup" }
                }

                ShortcutPane {
                    objectName: "shortcutsDevicesPane"

                    SettingsLabel { text: qsTr("Devices") }
                    Item {}
                    SettingsLabel { text: qsTr("Reset selection") }
                    ShortcutTextField { shortcutName: "resetSelection" }
                }
            }
        }
    }

    // One pane: its rows, a label and a field each, in a grid of two
    // columns on the pane background.
    component ShortcutPane: Item {
        default property alias rows: grid.data

        implicitWidth: grid.implicitWidth + 20
        implicitHeight: grid.implicitHeight + 20
        width: implicitWidth
        height: implicitHeight

        // qmllint disable
        SettingsCommon.SettingsBackgroundRectangle {
            anchors.fill: parent
        }
        // qmllint enable

        GridLayout {
            id: grid

            anchors.fill: parent
            anchors.margins: 10
            columns: 2
            columnSpacing: 3
            rowSpacing: 5
        }
    }

    // The field of one key. A press is never typed into it: it records the
    // keys held, and the window's shortcuts do not see it meanwhile.
    component ShortcutTextField: CommonOrvTextField {
        id: field

        required property string shortcutName
        // The window's fixed tab keys: shown, never edited.
        property bool shownOnly: false

        readonly property string shownText: priv.shownText(field.shortcutName)

        objectName: field.shortcutName + "ShortcutField"
        text: field.shownText
        enabled: !field.shownOnly && (root.enableShortcutFields || field.shortcutName === root.currentEditableShortcut)
        color: priv.blocked && field.shortcutName === root.currentEditableShortcut ? Style.redText : field.palette.text
        Layout.preferredWidth: 199

        // Not read-only: a read-only text field turns the window's
        // shortcuts loose on every press. So whatever else changes the text
        // (an input method, a paste by the mouse) is put back at once.
        onTextChanged: {
            if (field.text !== field.shownText)
                field.text = Qt.binding(() => field.shownText)
        }

        Keys.onShortcutOverride: event => event.accepted = true
        Keys.onPressed: event => {
            event.accepted = true
            root.recordShortcut(field.shortcutName, ctx.bridge.keyToString(event.key, event.modifiers))
        }
    }
}
