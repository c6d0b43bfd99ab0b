// The page of the Settings tab's "General" entry: the administrator client's
// own settings. Nothing here goes to the server; every value lives in the
// window's settings file, in the client's stored configuration (through the
// bridge) or in the window's control mode.
//
// Every control is an edit buffer that its section loads when it is made and
// on reset, and writes only when the page applies. The page applies and
// resets across its sections in one fixed order, so that a change that needs
// another (the sides before the flags that show them, the control mode before
// its cell sizes) always finds it done.
//
// Reads the root-context names `_qml_bridge`, `_debug` and, when the
// abonent titles need formatting again, `_icom_data_manager`; and the main
// window `appWindow`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The column spacing of the section grids and the width of the short
    // numeric fields.
    property int columnSpacing: 10
    property int inputFieldWidth: 57

    // The Info section edits nothing and takes no part.
    readonly property bool modifiedByUser: common_section.modified || audio_section.modified
                                           || operator_section.modified || control_section.modified
                                           || tabs_section.modified

    // Every control to its store, in an order the stores rely on; the
    // restart notice once for all that acts only at the next start.
    function applyChanges() {
        priv.ownWrites = true
        const restart = common_section.applyClientSettings()
        audio_section.applyChanges()
        tabs_section.applySideAreas()
        common_section.applyFlags()
        const titles = common_section.applyTitleOptions()
        control_section.applyChanges()
        operator_section.applyChanges()
        tabs_section.applyTabBoxes()
        priv.ownWrites = false
        priv.changedElsewhere = false
        if (restart)
            restart_dialog.open()
        // qmllint disable type
        if (titles)
            Qt.callLater(root.updateAbonentsTitleFormatting)
        // qmllint enable type
    }

    function resetChanges() {
        priv.changedElsewhere = false
        common_section.resetClientSettings()
        audio_section.resetChanges()
        common_section.resetFlags()
        control_section.resetChanges()
        operator_section.resetChanges()
        tabs_section.resetChanges()
    }

    // Every store the page edits back to its defaults, then the page
    // reloaded. The language and the server connection stay, and nothing
    // asks for a restart.
    function resetDefaults() {
        priv.ownWrites = true
        ctx.window.generalSettings.resetDefaults()
        ctx.bridge.resetDefaultStorageSettings()
        ctx.window.connectionsLeftAreaSettings.resetDefaults()
        tabs_section.leftArea.resetChanges()
        ctx.window.connectionsRightAreaSettings.resetDefaults()
        tabs_section.rightArea.resetChanges()
        priv.ownWrites = false
        root.resetChanges()
    }

    function updateAbonentsTitleFormatting() {
        // qmllint disable unqualified
        _icom_data_manager.updateAbonentsTitleFormatting()
        // qmllint enable unqualified
    }

    // The root-context names and the window, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var window: appWindow
        readonly property bool developerBuild: _debug
        // qmllint enable unqualified
        // Before a login (and after a logout) the role is not a session's:
        // the administrator's rows wait for loaded data too. The role type
        // lives in the common module, which the lint does not see through
        // the bridge's description.
        // qmllint disable type
        readonly property bool administrator: ctx.bridge.dataLoaded
                                              && ctx.bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Admin
        // qmllint enable type
    }

    // Auto-apply. The stored flag decides, not the page's pending box:
    // ticking "Auto apply changes" is itself applied by hand once. The page
    // lives from login to logout, and other parts of the client write some
    // of its stores meanwhile (the window puts the graphics interface back
    // after a scene graph error, say): such a change is never written back
    // over. With every edit applied at once there is nothing pending, so
    // the page then loads its stores again instead.
    onModifiedByUserChanged: {
        if (root.modifiedByUser)
            priv.settleLater()
    }

    QtObject {
        id: priv

        // The page writes its stores itself (apply, restore defaults).
        property bool ownWrites: false
        // A followed store was written elsewhere since the page last
        // settled.
        property bool changedElsewhere: false
        // The stores the page follows, with the change signals of each.
        property var followed: []

        function settleLater() {
            // qmllint disable type
            Qt.callLater(priv.settle)
            // qmllint enable type
        }
        function settle() {
            const elsewhere = priv.changedElsewhere
            priv.changedElsewhere = false
            if (!ctx.window.generalSettings.autoApplyChanges || !root.modifiedByUser)
                return
            if (elsewhere)
                root.resetChanges()
            else
                root.applyChanges()
        }
        function storeChanged() {
            if (priv.ownWrites || !ctx.window.generalSettings.autoApplyChanges)
                return
            priv.changedElsewhere = true
            priv.settleLater()
        }
        // Every change signal of `store`, or those of `names` only. Named
        // signals are looked up by name: walking the keys of an object reads
        // each of its properties, and the window makes a new screen object
        // at each read of its `screen`, which it keeps until it goes.
        function follow(store: QtObject, names: var) {
            const keys = []
            if (names.length > 0) {
                for (const name of names)
                    keys.push(name + "Changed")
            } else {
                for (const key in store)
                    if (key.endsWith("Changed"))
                        keys.push(key)
            }
            const signals = []
            for (const key of keys) {
                const signal = store[key]
                if (signal && typeof signal.connect === "function") {
                    signal.connect(priv.storeChanged)
                    signals.push(signal)
                }
            }
            priv.followed = priv.followed.concat(signals)
        }
    }

    Component.onCompleted: {
        priv.follow(ctx.window.generalSettings, [])
        priv.follow(ctx.window.connectionsLeftAreaSettings, [])
        priv.follow(ctx.window.connectionsRightAreaSettings, [])
        priv.follow(ctx.bridge, ["uiLanguage", "inputDeviceName", "recordQueueSizeMs", "outputDeviceName",
                                 "playbackQueueSizeMs", "treeViewShowDeviceName", "treeViewShowAbonentName"])
        priv.follow(ctx.window, ["controlMode"])
    }
    // The stores outlive the page.
    Component.onDestruction: {
        for (const signal of priv.followed)
            signal.disconnect(priv.storeChanged)
    }

    // The pending box, not the section's own visibility, which also goes
    // whenever the page is hidden.
    Connections {
        target: tabs_section

        function onOperatorTabShownChanged() {
            if (!tabs_section.operatorTabShown)
                operator_section.resetChanges()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.settingsLeftMargin
        spacing: 0

        SettingsTitleRow {
            text: qsTr("General")
            paneWidth: common_section.width

            Button {
                objectName: "generalApplyButton"
                text: qsTr("Apply")
                enabled: root.modifiedByUser
                onClicked: root.applyChanges()
            }
            Button {
                objectName: "generalResetButton"
                text: qsTr("Reset")
                enabled: root.modifiedByUser
                onClicked: root.resetChanges()
            }
            Button {
                objectName: "generalRestoreDefaultsButton"
                text: qsTr("Restore defaults")
                onClicked: {
                    restore_loader.active = true
                    const dialog = restore_loader.item as CommonConfirmDialog
                    dialog.open()
                }
            }
        }

        CommonScrollFlickableHorizontal {
            objectName: "generalSettingsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Top to bottom, wrapping into further columns to the right.
            Flow {
                id: flow

                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2

                CommonClientSettingsSection {
                    id: common_section

                    objectName: "commonClientSettingsSection"
                    window: ctx.window
                    bridge: ctx.bridge
                    developerBuild: ctx.developerBuild
                    connectionsTabShown: tabs_section.connectionsTabShown
                    columnSpacing: root.columnSpacing
                }

                GeneralInfoSection {
                    objectName: "generalInfoSection"
                    page: root
                    width: common_section.width
                    columnSpacing: root.columnSpacing
                }

                AudioDeviceSettingsSection {
                    id: audio_section

                    objectName: "audioDeviceSettingsSection"
                    bridge: ctx.bridge
                    width: common_section.width
                    columnSpacing: root.columnSpacing
                    inputFieldWidth: root.inputFieldWidth
                }

                // Shown only while the Operator tab is to be shown; hiding it
                // drops its edits.
                OperatorInterfaceSettingsSection {
                    id: operator_section

                    objectName: "operatorInterfaceSettingsSection"
                    settings: ctx.window.generalSettings
                    visible: tabs_section.operatorTabShown
                    width: common_section.width
                    columnSpacing: root.columnSpacing
                    inputFieldWidth: root.inputFieldWidth
                }

                ControlAreaSettingsSection {
                    id: control_section

                    objectName: "controlAreaSettingsSection"
                    window: ctx.window
                    width: common_section.width
                    columnSpacing: root.columnSpacing
                    inputFieldWidth: root.inputFieldWidth
                }

                TabVisibilitySettingsSection {
                    id: tabs_section

                    objectName: "tabVisibilitySettingsSection"
                    generalSettings: ctx.window.generalSettings
                    leftSideSettings: ctx.window.connectionsLeftAreaSettings
                    rightSideSettings: ctx.window.connectionsRightAreaSettings
                    administrator: ctx.administrator
                    developerBuild: ctx.developerBuild
                    sectionWidth: common_section.width
                }
            }
        }
    }

    CommonInfoDialog {
        id: restart_dialog

        objectName: "restartNoticeDialog"
        message: qsTr("Please restart the application to apply the settings")
    }

    // Made on the first press: the page is made at every login, and the
    // defaults are seldom restored.
    Loader {
        id: restore_loader

        active: false

        sourceComponent: CommonConfirmDialog {
            objectName: "restoreDefaultsDialog"
            title: qsTr("Reset to defaults")
            message: qsTr("Please confirm restoring default settings")
            standardButtons: Dialog.Ok | Dialog.Cancel
            onAccepted: root.resetDefaults()
        }
    }
}
