// The main window as the shared components see it, for tests: the members
// they read, and a record of every call of the window's functions.
import QtQuick
import QtQuick.Controls
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: standIn

    // As the main window's: every control below inherits the theme's palette.
    palette: Style.palette

    // "name(arg, ...)" per call, in order.
    property list<string> calls: []

    // The window's Esc shortcut: fields give up their focus.
    signal resetSelection()
    // The window's shortcuts that act on the selected abonent.
    signal followToAssignedAbonentShortcut()
    signal assignAbonetSlotForControlShortcut()
    signal onOffListenToSelectedAbonentShortcut()
    signal onOffSpeakToSelectedAbonentShortcut()
    signal onOffDialogToSelectedAbonentShortcut()
    signal onOffTone1OnSelectedAbonentShortcut()
    signal onOffLoopOnSelectedAbonentShortcut()
    signal onOffLoopBackOnSelectedAbonentShortcut()
    signal disableAllInstalledTestModesShortcut()
    // The window's shortcuts that collapse or expand the shown panel's
    // groups.
    signal collapseExpandAllPropertiesAreasShortcut()
    signal expandDevicePropertiesAreaShortcut()
    signal expandLevelsAreaShortcut()
    signal expandVx6xxSpecificPropertiesAreaShortcut()
    // The fixed Shift+F10: the context menu of the current row.
    signal shiftF10Shortcut()

    // The window's defaults of its general settings, which the general
    // settings object a test makes takes its values from.
    readonly property DefaultGeneralSettings defaultGeneralSettings: DefaultGeneralSettings {}
    readonly property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        // The tick lines across the level bars, off as the window's default.
        property bool showAudioIndicatorTickmarks: false
        // The Settings tab's page flags, on as the window's defaults.
        property bool showSettingsServerConfigTab: true
        property bool showSettingsUsersTab: true
        property bool showSettingsServersTab: true
        property bool showSettingsMailServersTab: true
        property bool showSettingsCustomAttributesTab: true
        // The operator matrix and the control area, as the window's
        // defaults.
        property int operatorLayoutButtonsTextPixelSize: 14
        property int operatorLayoutGroupsTextPixelSize: 14
        property bool operatorForcedFullScreenMode: false
        property bool operatorForcedOpeningOfControlArea: false
        property int controlDefaultModeCellWidth: 150
        property int controlDefaultModeCellHeight: 300
        property int controlExtendedModeCellWidth: 150
        property int controlExtendedModeCellHeight: 300
        property int controlSimplifiedModeCellWidth: 150
        property int controlSimplifiedModeCellHeight: 150
        // The General page's client settings and behaviour flags, as the
        // window's defaults.
        property int currentTheme: 1
        property real appScale: 1
        property int graphicsAPI: 0
        property bool saveBottomStackState: false
        property bool compactMode: false
        property bool confirmConnect: false
        property bool confirmDisconnect: false
        property bool showConnectionsToolbar: true
        // The main area's tab flags, on as the window's defaults.
        property bool showConnectionsTab: true
        property bool showDevicesTab: true
        property bool showTrunksTab: true
        property bool showAutomationTab: true
        property bool showStatisticsTab: true
        property bool showAudioProcessingTab: true
        property bool showOperatorTab: true
        property bool showServerStateTab: true
        property bool showDevicesServicesTab: true
        function resetDefaults() { standIn.record("generalSettings.resetDefaults", []) }
    }
    // The two Connections sides' tab flags, on as the window's defaults.
    component SideSettingsStandIn: QtObject {
        property bool showAbonentsTab: true
        property bool showGroupsTab: true
        property bool showAutogroupsTab: true
        property bool showSelectorTab: true
        property bool showSelectorDevicesTab: true
        property bool showProxyGroupsTab: true
        property bool showDynamicPartnersTab: true
        property bool showPropertiesTab: true
        function resetDefaults() {}
    }
    // The window's shortcut store, which the Settings tab's Shortcuts page
    // edits: the window's keys and sequences, held here only (the window's
    // own store needs the application's settings file).
    readonly property QtObject shortcutsSettings: QtObject {
        property string openConnectionsTab: "F1"
        property string openDevicesTab: "F2"
        property string openTrunkTab: "F3"
        property string openAutomationTab: "F4"
        property string openSettingsTab: "F5"
        property string openStatisticsTab: "F6"
        property string openStateTab: "F7"
        property string enableFullscreenMode: "F11"
        property string openCloseControlTab: "Ctrl+W"
        property string setFocusToFilterTextField: "Home"
        property string resetFilters: "Ctrl+R"
        property string openSettingsMenu: "Ctrl+S"
        property string switchingBetweenWorkspaceHalves: "Tab"
        property string switchingBetweenAbonentsGroupsProperties: "Shift+Tab"
        property string switchingBetweenAbonentsGroupsFilters: "Ctrl+Tab"
        property string followToAssignedAbonent: "F"
        property string collapseExpandAllTableRows: "Alt+Q"
        property string assignAbonetSlotForControl: "Alt+R"
        property string collapseExpandAllPropertiesAreas: "Alt+\\"
        property string expandDevicePropertiesArea: "Alt+1"
        property string expandLevelsArea: "Alt+2"
        property string expandVx6xxSpecificPropertiesArea: "Alt+3"
        property string onOffListenToSelectedAbonent: "Alt+U"
        property string onOffSpeakToSelectedAbonent: "Alt+S"
        property string onOffDialogToSelectedAbonent: "Alt+I"
        property string onOffTone1OnSelectedAbonent: "Alt+T"
        property string onOffLoopOnSelectedAbonent: "Alt+Y"
        property string onOffLoopBackOnSelectedAbonent: "Alt+G"
        property string disableAllInstalledTestModes: "Alt+O"
        property string createGroup: "Alt+N"
        property string resetSelection: "Esc"
        property string toggleSearchBar: "Ctrl+F"
    }
    readonly property QtObject connectionsLeftAreaSettings: SideSettingsStandIn {}
    readonly property QtObject connectionsRightAreaSettings: SideSettingsStandIn {}
    // The control area's mode (`Main.ControlMode`), and the window's texts
    // of the modes (questions, not recorded; the window's own answer the
    // same table).
    property int controlMode: Main.ControlMode.Default
    function controlModeToStr(mode: int): string {
        return mode === Main.ControlMode.Extended ? "Extended"
             : mode === Main.ControlMode.Simplified ? "Simplified" : "Default"
    }
    function getAllControlModes(): var {
        return [{ "string": "Default", "number": Main.ControlMode.Default },
                { "string": "Extended", "number": Main.ControlMode.Extended },
                { "string": "Simplified", "number": Main.ControlMode.Simplified }]
    }
    readonly property Menu globalTextContextMenu: textMenu
    readonly property Item globalDragParentItem: standIn
    // The window's content item: the loaded item lies in the stand-in.
    readonly property Item contentItem: standIn
    property var globalDraggedObjects: []
    // The gain scales of the window: input from -12 to 12 dB, output from -40.
    readonly property int outGainDbMinDef: -40
    readonly property int outGainDbMaxDef: 12
    readonly property int inGainDbMinDef: -12
    readonly property int inGainDbMaxDef: 12
    // The column roles that column menus never let the user switch off.
    readonly property var nonDisabledColumns: [Enums.Role.TreeTitleOrId]

    // The window title's connection part, which the login form writes, and
    // the server's password policy as the window hands it to the views.
    property string connTitle: ""
    property bool passwordPolicyHideLiterals: false
    property bool passwordPolicyShowLastLiteral: false
    property int passwordMaskDelay: 250

    // The state of the view's window, read and written as the main window's
    // own: a write changes the window, and a change of the window by other
    // means shows here.
    property int visibility: Window.Hidden
    readonly property QtObject hostWindow: Window.window

    onHostWindowChanged: {
        if (hostWindow)
            visibility = hostWindow.visibility
    }
    onVisibilityChanged: {
        if (hostWindow && hostWindow.visibility !== visibility)
            hostWindow.visibility = visibility
    }
    Connections {
        target: standIn.hostWindow
        function onVisibilityChanged() { standIn.visibility = standIn.hostWindow.visibility }
    }

    // The objects of every recorded call stay referenced here: a record names
    // an object by its address, and an object nothing holds may be
    // collected and handed out anew at another address before the test
    // compares.
    property var recordedArguments: []
    function record(name: string, args: var) {
        calls.push(name + "(" + args.map(arg => String(arg)).join(", ") + ")")
        recordedArguments.push(args)
    }

    function setTheme(theme: int) { record("setTheme", [theme]) }
    function onDropped(srcObjects: var, destObject: var, withCtrlModifier: bool) {
        record("onDropped", [srcObjects, destObject, withCtrlModifier])
    }
    function deleteGroupsWithConfirm(objects: var) { record("deleteGroupsWithConfirm", [objects]) }
    function deleteGroups(objects: var) { record("deleteGroups", [objects]) }
    function connectObjects(srcObjs: var, destObj: var, rearrange: var, copySlot: var) {
        record("connectObjects", [srcObjs, destObj, rearrange === true, copySlot === true])
    }
    function disconnectObjects(objects: var) { record("disconnectObjects", [objects]) }
    function assignToControl(obj: var) { record("assignToControl", [obj]) }
    function removeFromControl(obj: var) { record("removeFromControl", [obj]) }
    function assignOnRemotePanel(obj: var) { record("assignOnRemotePanel", [obj]) }
    function assignOffRemotePanel(obj: var) { record("assignOffRemotePanel", [obj]) }
    function navigateToAbonentControlCell(abonentId: string) {
        record("navigateToAbonentControlCell", [abonentId])
    }
    function unlinkTrunk(aboObj: var) { record("unlinkTrunk", [aboObj]) }
    function logOut() { record("logOut", []) }
    function startWaitCurrentServerChanged() { record("startWaitCurrentServerChanged", []) }
    function changePassword(usrLogin: string, title: string) { record("changePassword", [usrLogin, title]) }
    // The devices tab's request to open a device's I/O layout.
    signal ioLayoutRequested(var obj)
    onIoLayoutRequested: obj => record("ioLayoutRequested", [obj])
    // The devices tab's request to show a trunk's configuration.
    signal navigateToTrunksTabAreaRequested(string id)
    onNavigateToTrunksTabAreaRequested: id => record("navigateToTrunksTabAreaRequested", [id])

    // The window's predicates for the menus (questions, not recorded; the
    // window's own answer the same table): the multiabonent subtypes, and
    // the parts of a test mode that are on and may be switched.
    function isMultiAboOrRefSubtype(subtype: int): bool {
        return [OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent,
                OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced].includes(subtype)
    }
    readonly property var testModeParts: ({
        [OrvCommonUi.Enums.ETestMode.Tone]: ["tone1"],
        [OrvCommonUi.Enums.ETestMode.Tone2]: ["tone2"],
        [OrvCommonUi.Enums.ETestMode.Loop]: ["loop"],
        [OrvCommonUi.Enums.ETestMode.LoopAndTone]: ["tone1", "loop"],
        [OrvCommonUi.Enums.ETestMode.LoopAndTone2]: ["tone2", "loop"],
        [OrvCommonUi.Enums.ETestMode.LoopBack]: ["loopBack"]
    })
    function partsOn(mode: int): var { return testModeParts[mode] ?? [] }
    function tone1Enabled(mode: int): bool { return partsOn(mode).includes("tone1") }
    function tone2Enabled(mode: int): bool { return partsOn(mode).includes("tone2") }
    function loopEnabled(mode: int): bool { return partsOn(mode).includes("loop") }
    function loopBackEnabled(mode: int): bool { return partsOn(mode).includes("loopBack") }
    // A tone excludes the other tone and the loop back; the loop back
    // excludes everything else.
    function tone1Available(mode: int): bool { return !partsOn(mode).some(part => part === "tone2" || part === "loopBack") }
    function tone2Available(mode: int): bool { return !partsOn(mode).some(part => part === "tone1" || part === "loopBack") }
    function loopAvailable(mode: int): bool { return !loopBackEnabled(mode) }
    function loopBackAvailable(mode: int): bool { return partsOn(mode).every(part => part === "loopBack") }
    // Answers as the window does: by the member the object stands for.
    function canDisconnectObject(object: var): bool {
        record("canDisconnectObject", [object])
        const member = getSelfIcomAbonentObject(object)
        return !!member && member.valid === true && member.canBeDisconnected()
    }
    // The window's questions about groups and members (not recorded): a
    // valid group connection, a multiabonent, and the member an object
    // stands for (a member itself or a slot's).
    function canDeleteGroup(object: var): bool {
        return !!object && object.valid === true && object.type === Enums.EntryType.IcomConnection
                && object.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
    }
    function isMultiAbo(object: var): bool {
        return !!object && object.type === Enums.EntryType.IcomConnection
                && object.subtype === OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
    }
    function getSelfIcomAbonentObject(object: var): var {
        if (!object || object.valid !== true)
            return null
        if (object.type === Enums.EntryType.IcomAbonent)
            return object
        const slotKinds = [Enums.EntryType.Slot, Enums.EntryType.SlotIoNode, Enums.EntryType.SlotInConnection]
        return slotKinds.includes(object.type) && typeof object.getSelfIcomAbonentObject === "function"
                ? object.getSelfIcomAbonentObject() : null
    }
    function isMultiAboMember(object: var): bool {
        const member = getSelfIcomAbonentObject(object)
        return !!member && member.connectionSubtype === OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent
    }

    // The status tool bar's: the help text the views set, the sizing mode
    // of the bottom stack (`Main.BottomStackMode`), and the window's
    // predicate whether a server's redundancy state is one it is reached in
    // (a question, not recorded).
    property string toolBarHelpTextOperator: ""
    property int bottomStackMode: Main.BottomStackMode.Resizable
    function isActiveOrStandby(state: int): bool {
        return state === OrvCommonUi.Enums.ServerRedundancyState.Standby
            || state === OrvCommonUi.Enums.ServerRedundancyState.Active
    }

    // The status row's width for an icon height, and the bridge's table of
    // starting column widths in characters by role (a test hands over the
    // real bridge's).
    function getStatusRowWidth(icon_height: real): real { return icon_height * 10 }
    property var defaultTableTextWidths: ({})

    // The window's match rule of the search boxes (a question, not
    // recorded; the window's own is checked against the same cases).
    function textFound(searched_in: string, searched_for: string, contains: bool, ignore_case: bool): bool {
        const fold = text => ignore_case ? text.toLowerCase() : text
        if (searched_for === "")
            return false
        return contains ? fold(searched_in).includes(fold(searched_for)) : fold(searched_in) === fold(searched_for)
    }

    // The window's title, which settings pages write, and the title it
    // shows when no page names the connection.
    property string defaultTitle: "Orvanel Administrator"
    property string title: defaultTitle

    Menu {
        id: textMenu

        property bool enableSelectAll: true
        property bool enableCut: true
        property bool enableCopy: true
        property bool enablePaste: true
        property var target: null

        onClosed: target = null

        MenuItem {
            objectName: "textMenuSelectAll"
            text: "Select All"
            enabled: textMenu.enableSelectAll
            onTriggered: textMenu.target.selectAll()
        }
        MenuItem {
            objectName: "textMenuCut"
            text: "Cut"
            enabled: textMenu.enableCut
            onTriggered: textMenu.target.cut()
        }
        MenuItem {
            objectName: "textMenuCopy"
            text: "Copy"
            enabled: textMenu.enableCopy
            onTriggered: textMenu.target.copy()
        }
        MenuItem {
            objectName: "textMenuPaste"
            text: "Paste"
            enabled: textMenu.enablePaste
            onTriggered: textMenu.target.paste()
        }
    }

    // The Trunks tab's: the request to show a trunk's device, and the
    // window's role-name conversions of a stored column order (questions,
    // not recorded), here with names "role<number>" only: any other name is
    // one that no longer exists and is dropped.
    signal navigateToDeviceTabAreaRequested(string id)
    onNavigateToDeviceTabAreaRequested: id => record("navigateToDeviceTabAreaRequested", [id])
    function columnRolesListToStringList(roles: var): var {
        return Array.from(roles ?? []).map(role => "role" + role)
    }
    function stringListToColumnRolesList(names: var): var {
        return Array.from(names ?? []).map(name => /^role[0-9]+$/.test(String(name)) ? Number(String(name).slice(4)) : -1)
            .filter(role => role !== -1)
    }
}
