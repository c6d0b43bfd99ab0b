// The administrator's main window, the one root object of the program. It
// shows the login form first and, once a session's data is loaded, the work
// page of the user's role; below it the bottom stack (error list, control
// area, remote panels). Every view reaches the window by the name
// `appWindow`: its shared state, settings objects, functions and the
// signals through which views that do not know one another hand over
// actions. Pieces of the window live in window/.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

ApplicationWindow {
    id: appWindow

    enum BottomStackMode { Resizable, FixedControlOneRow, FixedControlFillHeight }
    enum ControlMode { Default, Extended, Simplified }

    readonly property string defaultTitle: OrvCommonUi.Helper.ProductName() + " "
        + (OrvCommonUi.Helper.isKestrona() ? qsTr("Control", "KestronaTitle") : qsTr("Administrator"))
        + " " + priv.bridge.buildRelease
    property string connTitle: defaultTitle

    property alias generalSettings: general_settings
    // The shortcuts of the window's actions, which the Settings tab edits.
    readonly property alias shortcutsSettings: shortcuts_settings
    property alias defaultGeneralSettings: default_general_settings
    property alias defaultConnectionsSideSettings: default_connections_side_settings
    property alias connectionsLeftAreaSettings: connections_left_area_settings
    property alias connectionsRightAreaSettings: connections_right_area_settings

    // The window's own copy of the bridge's, changed last when the session's
    // data comes or goes.
    property bool dataLoaded: false
    property bool forceClose: false
    property Item globalDragParentItem: app_content_item
    property var globalDraggedObjects: []
    property alias globalTextContextMenu: text_context_menu
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]

    // The last geometry the window had while windowed.
    property int windowedX: 0
    property int windowedY: 0
    property int windowedWidth: 0
    property int windowedHeight: 0
    // The same in the screens' pixels, which the interface scale does not
    // change (window/WindowPlacement.qml); no width or height: not stored.
    property int windowedScreenX: 0
    property int windowedScreenY: 0
    property int windowedScreenWidth: 0
    property int windowedScreenHeight: 0
    property bool isMaximized: false

    property int controlMode: default_general_settings.controlMode
    property string controlWidthPropertyName: "control" + controlModeToStr(controlMode) + "ModeCellWidth"
    property string controlHeightPropertyName: "control" + controlModeToStr(controlMode) + "ModeCellHeight"
    property string toolBarHelpTextOperator: ""
    property bool inConnectionsArea: false
    property bool inOperatorArea: false
    property bool controllerMode: false

    property alias pushToTalkAllowed: general_settings.pushToTalkAllowed
    property bool pushToTalkInProgress: false
    readonly property bool canToggleMic: !!priv.pflParams && String(priv.pflParams.abonentId ?? "") !== ""
                                         && priv.pflParams.pflType !== OrvCommonUi.Enums.PflType.Off
    readonly property bool micEnabled: !!priv.pflParams && priv.speakingPflTypes.includes(priv.pflParams.pflType)

    property var defaultTableTextWidths: priv.bridge.getDefaultTableTextWidths()
    readonly property bool passwordPolicyShowLastLiteral: !!priv.passwordPolicy["ShowLastLiteral"]
    readonly property bool passwordPolicyHideLiterals: !!priv.passwordPolicy["HideLiterals"]
    property int passwordMaskDelay: 250

    readonly property int bottomStackMode: controllerMode
        ? Main.BottomStackMode.FixedControlFillHeight
        : inOperatorArea && (general_settings.operatorForcedOpeningOfControlArea
                             || priv.bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Operator)
          ? Main.BottomStackMode.FixedControlOneRow : Main.BottomStackMode.Resizable

    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    // The detached remote panel windows open now (components/RemoteVx6xxWindow.qml).
    property var vx6xx_windows: []

    signal navigateToConnectionsAreaRequested(var obj)
    signal ioLayoutRequested(var obj)
    signal navigateToTrunksTabAreaRequested(string id)
    signal navigateToDeviceTabAreaRequested(string id)
    // Esc: the focused view clears its selection, a focused field gives up
    // the focus.
    signal resetSelection()
    signal shiftF10Shortcut()
    // One per stored shortcut (window/ShortcutsSettings.qml).
    signal openConnectionsTabShortcut()
    signal openDevicesTabShortcut()
    signal openTrunkTabShortcut()
    signal openAutomationTabShortcut()
    signal openSettingsTabShortcut()
    signal openStatisticsTabShortcut()
    signal openStateTabShortcut()
    signal enableFullscreenModeShortcut()
    signal openCloseControlTabShortcut()
    signal setFocusToFilterTextFieldShortcut()
    signal resetFiltersShortcut()
    signal openSettingsMenuShortcut()
    signal switchingBetweenWorkspaceHalvesShortcut()
    signal switchingBetweenAbonentsGroupsPropertiesShortcut()
    signal switchingBetweenAbonentsGroupsFiltersShortcut()
    signal followToAssignedAbonentShortcut()
    signal collapseExpandAllTableRowsShortcut()
    signal assignAbonetSlotForControlShortcut()
    signal collapseExpandAllPropertiesAreasShortcut()
    signal expandDevicePropertiesAreaShortcut()
    signal expandLevelsAreaShortcut()
    signal expandVx6xxSpecificPropertiesAreaShortcut()
    signal onOffListenToSelectedAbonentShortcut()
    signal onOffSpeakToSelectedAbonentShortcut()
    signal onOffDialogToSelectedAbonentShortcut()
    signal onOffTone1OnSelectedAbonentShortcut()
    signal onOffLoopOnSelectedAbonentShortcut()
    signal onOffLoopBackOnSelectedAbonentShortcut()
    signal disableAllInstalledTestModesShortcut()
    signal createGroupShortcut()
    signal resetSelectionShortcut()
    signal toggleSearchBarShortcut()

    width: 1500
    height: 720
    title: defaultTitle
    palette: Style.palette

    // The bottom stack's areas (window/BottomStack.qml).
    function navigateToAbonentControlCell(abonent_id: string) { bottom_stack.navigateToAbonentControlCell(abonent_id) }
    function assignToControl(obj: var) { bottom_stack.assignToControl(obj) }
    function removeFromControl(obj: var) { bottom_stack.removeFromControl(obj) }
    function assignOnRemotePanel(obj: var) { bottom_stack.assignOnRemotePanel(obj) }
    function assignOffRemotePanel(obj: var) { bottom_stack.assignOffRemotePanel(obj) }
    function navigateToRemoteVx6xxArea(device_id: string) { bottom_stack.navigateToRemoteVx6xxArea(device_id) }
    // Each window leaves the list as it closes, so the loop runs over a copy.
    function closeVx6xxWindows() {
        for (const window of vx6xx_windows.slice()) {
            if (window)
                window.close()
        }
    }

    function logOut() { session_flow.logOut() }

    // The connection actions and their predicates (window/ConnectionActions.qml).
    function connectObjects(src_objs: var, dest_obj: var, rearrange: var, copy_slot: var) {
        connection_actions.connectObjects(src_objs, dest_obj, rearrange === true, copy_slot === true)
    }
    function disconnectObjects(objects: var) { connection_actions.disconnectObjects(objects) }
    function onDropped(src_objects: var, dest_object: var, with_ctrl_modifier: bool) {
        connection_actions.onDropped(src_objects, dest_object, with_ctrl_modifier)
    }
    function deleteGroups(selected_objects: var) { connection_actions.deleteGroups(selected_objects) }
    function deleteGroupsWithConfirm(selected_objects: var) { connection_actions.deleteGroupsWithConfirm(selected_objects) }
    function unlinkTrunk(abo_obj: var) { connection_actions.unlinkTrunk(abo_obj) }
    function canDeleteGroup(object: var): bool { return connection_actions.canDeleteGroup(object) }
    function isMultiAbo(object: var): bool { return connection_actions.isMultiAbo(object) }
    function getSelfIcomAbonentObject(object: var): var { return connection_actions.getSelfIcomAbonentObject(object) }
    function isMultiAboMember(object: var): bool { return connection_actions.isMultiAboMember(object) }
    function canDisconnectObject(object: var): bool { return connection_actions.canDisconnectObject(object) }

    // `theme`: a scheme of the application's hint (Unknown for the
    // system's). The styles take the scheme the hint then reports, else the
    // one asked for, light when neither names one.
    function setTheme(theme: int) {
        general_settings.currentTheme = theme
        OrvCommonUi.ColorSchemeHint.colorScheme = theme
        const hint = OrvCommonUi.ColorSchemeHint.colorScheme
        const scheme = priv.isDefiniteScheme(hint) ? hint
                     : priv.isDefiniteScheme(theme) ? theme : OrvCommonUi.ColorSchemeHint.Light
        Style.colorScheme = scheme
        OrvCommonUi.Style.colorScheme = scheme
    }

    // The PFL parameters come with the data manager: without one there is
    // nothing to toggle.
    function toggleMic() {
        if (priv.pflParams)
            priv.dataManager.toggleAndApplySpeak(priv.pflParams.abonentId)
    }
    function pushToTalkBegin() { push_to_talk.begin() }
    function pushToTalkEnd() { push_to_talk.end() }

    function getStatusRowWidth(icon_height: real): real { return icon_height * 10 }
    function textFound(searched_in: string, searched_for: string, contains: bool, ignore_case: bool): bool {
        if (searched_for === "")
            return false
        const text = ignore_case ? searched_in.toLowerCase() : searched_in
        const part = ignore_case ? searched_for.toLowerCase() : searched_for
        return contains ? text.includes(part) : text === part
    }
    function isActiveOrStandby(state: int): bool {
        return state === OrvCommonUi.Enums.ServerRedundancyState.Standby
            || state === OrvCommonUi.Enums.ServerRedundancyState.Active
    }

    // Whether a connection subtype is one of the multiabonent kinds.
    function isMultiAboOrRefSubtype(subtype: int): bool {
        return subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
            || subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced
    }

    // The parts of an abonent's test mode, for the menus that offer them:
    // "Enabled" tells whether a part is on in `mode`, "Available" whether it
    // may be switched from `mode`.
    function tone1Available(mode: int): bool { return !priv.tone1Blocked.includes(mode) }
    function tone1Enabled(mode: int): bool { return priv.tone1Modes.includes(mode) }
    function tone2Available(mode: int): bool { return !priv.tone2Blocked.includes(mode) }
    function tone2Enabled(mode: int): bool { return priv.tone2Modes.includes(mode) }
    function loopAvailable(mode: int): bool { return mode !== OrvCommonUi.Enums.ETestMode.LoopBack }
    function loopEnabled(mode: int): bool { return priv.loopModes.includes(mode) }
    function loopBackAvailable(mode: int): bool { return !priv.tone1Modes.concat(priv.tone2Modes, priv.loopModes).includes(mode) }
    function loopBackEnabled(mode: int): bool { return mode === OrvCommonUi.Enums.ETestMode.LoopBack }

    // Control modes and column roles as stored texts (window/StoredTexts.qml).
    function controlModeToStr(mode: int): string { return stored_texts.controlModeToStr(mode) }
    function controlModeFromStr(text: string): int { return stored_texts.controlModeFromStr(text) }
    function controlModeToTranslatedStr(mode: int): string { return stored_texts.controlModeToTranslatedStr(mode) }
    function getAllControlModes(): var { return stored_texts.getAllControlModes() }
    function columnRolesListToStringList(roles: var): var { return stored_texts.columnRolesListToStringList(roles) }
    function columnRolesMapToStringMap(map: var): var { return stored_texts.columnRolesMapToStringMap(map) }
    function stringListToColumnRolesList(names: var): var { return stored_texts.stringListToColumnRolesList(names) }
    function stringMapToColumnRolesMap(map: var): var { return stored_texts.stringMapToColumnRolesMap(map) }

    function changePassword(usr_login: string, title: string) { server_warnings.changePassword(usr_login, title) }
    function startWaitCurrentServerChanged() { server_warnings.startWaitCurrentServerChanged() }

    onBottomStackModeChanged: {
        if (bottomStackMode !== Main.BottomStackMode.Resizable)
            bottom_stack.currentIndex = bottom_stack.controlIndex
    }
    onSceneGraphError: general_settings.graphicsAPI = OrvCommonUi.Enums.QtQuickBackend.Default
    onClosing: close => session_flow.close(close)
    onEnableFullscreenModeShortcut: {
        if (priv.bridge.currentUserRole !== OrvCommonUi.Enums.UserRole.Operator)
            visibility = visibility === Window.FullScreen ? Window.Windowed : Window.FullScreen
    }
    onOpenCloseControlTabShortcut: bottom_stack.toggleControlArea()
    onResetSelectionShortcut: resetSelection()

    Component.onCompleted: window_placement.restore()
    // The stored texts of what lives outside the settings object.
    Component.onDestruction: general_settings.storeCurrentValues()

    QtObject {
        id: priv

        // qmllint disable unqualified
        // Untyped: qmllint 6.4 does not know the common module's enumeration
        // types of its properties.
        readonly property var bridge: _qml_bridge
        // Published only while the program has a data manager, which it makes
        // when it has a REST client to send the edits through.
        readonly property var dataManager: typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        readonly property bool debug: typeof _debug !== "undefined" && _debug
        // qmllint enable unqualified
        readonly property var pflParams: dataManager ? dataManager.pflParams : null
        readonly property var passwordPolicy: bridge.passwordPolicyConfig ?? {}
        readonly property var speakingPflTypes: [
            OrvCommonUi.Enums.PflType.Dialog, OrvCommonUi.Enums.PflType.ServerDialog,
            OrvCommonUi.Enums.PflType.MixDialog, OrvCommonUi.Enums.PflType.Speak,
            OrvCommonUi.Enums.PflType.ServerSpeak, OrvCommonUi.Enums.PflType.MixSpeak]

        // The test modes with each part on, and those that keep a tone off.
        readonly property var tone1Modes: [OrvCommonUi.Enums.ETestMode.Tone, OrvCommonUi.Enums.ETestMode.LoopAndTone]
        readonly property var tone2Modes: [OrvCommonUi.Enums.ETestMode.Tone2, OrvCommonUi.Enums.ETestMode.LoopAndTone2]
        readonly property var loopModes: [OrvCommonUi.Enums.ETestMode.Loop, OrvCommonUi.Enums.ETestMode.LoopAndTone,
                                          OrvCommonUi.Enums.ETestMode.LoopAndTone2]
        readonly property var tone1Blocked: tone2Modes.concat([OrvCommonUi.Enums.ETestMode.LoopBack])
        readonly property var tone2Blocked: tone1Modes.concat([OrvCommonUi.Enums.ETestMode.LoopBack])

        function isDefiniteScheme(scheme: int): bool {
            return scheme === OrvCommonUi.ColorSchemeHint.Light || scheme === OrvCommonUi.ColorSchemeHint.Dark
        }
    }

    CommonSettings {
        id: app_wnd_settings
        category: "Application_Window"
        property alias width: appWindow.width
        property alias height: appWindow.height
        property alias x: appWindow.x
        property alias y: appWindow.y
        property alias windowedX: appWindow.windowedX
        property alias windowedY: appWindow.windowedY
        property alias windowedWidth: appWindow.windowedWidth
        property alias windowedHeight: appWindow.windowedHeight
        property alias windowedScreenX: appWindow.windowedScreenX
        property alias windowedScreenY: appWindow.windowedScreenY
        property alias windowedScreenWidth: appWindow.windowedScreenWidth
        property alias windowedScreenHeight: appWindow.windowedScreenHeight
        property alias isMaximized: appWindow.isMaximized
        property int bottomStackCurrentIndex: -1
        property alias mainStackRatio: main_stack.ratio
    }
    DefaultGeneralSettings { id: default_general_settings }
    GeneralSettings { id: general_settings }
    DefaultConnectionsSideSettings { id: default_connections_side_settings }
    ConnectionsSideAreaSettings {
        id: connections_left_area_settings
        category: "Connections_Left_Area"
        right: false
    }
    ConnectionsSideAreaSettings {
        id: connections_right_area_settings
        category: "Connections_Right_Area"
        right: true
    }
    ShortcutsSettings { id: shortcuts_settings }
    ShortcutActions {}
    Shortcut {
        sequence: "Shift+F10"
        context: Qt.ApplicationShortcut
        enabled: appWindow.dataLoaded && appWindow.inConnectionsArea
        onActivated: appWindow.shiftF10Shortcut()
    }

    TextContextMenu { id: text_context_menu }
    SessionFlow {
        id: session_flow
        mainStack: main_stack
        bottomStack: bottom_stack
        windowSettings: app_wnd_settings
    }
    StoredTexts {
        id: stored_texts
        bridge: priv.bridge
    }
    PushToTalk { id: push_to_talk }
    WindowPlacement {
        id: window_placement
        mainStack: main_stack
    }
    ConnectionActions { id: connection_actions }

    Item {
        id: app_content_item
        anchors.fill: parent

        SplitView {
            id: split_view
            anchors.fill: parent
            orientation: Qt.Vertical

            onResizingChanged: {
                if (!resizing && appWindow.bottomStackMode === Main.BottomStackMode.Resizable && height > 0)
                    main_stack.ratio = main_stack.height / height
            }

            StackView {
                id: main_stack
                objectName: "mainStack"

                // The share of the height the main stack takes while the
                // user sizes the stacks.
                property real ratio: 2 / 3
                readonly property real pageHeight: currentItem ? currentItem.implicitHeight : 0

                initialItem: session_flow.loginPage
                SplitView.fillHeight: appWindow.bottomStackMode === Main.BottomStackMode.FixedControlOneRow
                SplitView.preferredHeight: appWindow.bottomStackMode === Main.BottomStackMode.Resizable
                                           ? split_view.height * ratio : pageHeight
                SplitView.minimumHeight: appWindow.bottomStackMode === Main.BottomStackMode.FixedControlFillHeight
                                         ? pageHeight : 0
                SplitView.maximumHeight: appWindow.bottomStackMode === Main.BottomStackMode.FixedControlFillHeight
                                         ? pageHeight : Infinity
            }
            BottomStack {
                id: bottom_stack
                objectName: "bottomStack"

                mode: appWindow.bottomStackMode
                splitHeight: split_view.height
                mainStackRatio: main_stack.ratio
                controlArea: control_area
                vx6xxArea: vx6xx_area

                Item { id: empty_area }
                ErrorArea { id: error_area }
                ControlArea {
                    id: control_area
                    objectName: "controlArea"
                }
                RemoteVx6xxArea {
                    id: vx6xx_area
                    objectName: "vx6xxArea"
                }
            }
        }
    }
    footer: StatusToolBar {
        id: tool_bar
        objectName: "tool_bar"
        bottomStack: bottom_stack
        errorArea: error_area
        controlArea: control_area
    }

    ServerWarnings {
        id: server_warnings
        anchors.fill: parent
        onCloseRemotePanelWindowsRequested: appWindow.closeVx6xxWindows()
    }
}
