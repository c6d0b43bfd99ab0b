// The main window's shortcuts on the selected abonent of an intercom tree
// view: follow its partner, put it under control or take it out, PFL
// listening, speaking and dialogue, the test modes, clearing the selection
// and the row's menu. The window's shortcuts act on a view only while it has
// the key focus of the focused half.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

QtObject {
    id: shortcuts

    // The IntercomTreeView the shortcuts act on: its focus, its signals and
    // the controlled abonents. Untyped: the view makes this object, and a
    // property of the view's own type would make a cycle of types.
    required property var view
    required property TreeView treeView
    required property ItemSelectionModel selectionModel
    required property ObjectSelection objectSelection
    required property IntercomTreeViewSelection selection
    required property IntercomTreeViewKeys keys
    // The main window, whose shortcut signals these are.
    required property var window
    required property var dataManager

    function active(): bool { return shortcuts.treeView.activeFocus && shortcuts.view.withinFocus }
    function followToAssignedAbonent() {
        if (shortcuts.objectSelection.selectionState === ObjectSelection.State.SingleObject)
            shortcuts.view.followIcomAbonent(shortcuts.objectSelection.singleObject)
    }
    function assignSelectedAbonentForControl() {
        const abonent = shortcuts.selection.singleAbonent()
        if (!abonent || abonent.type !== Enums.EntryType.Abonent)
            return
        if (abonent.controlled)
            shortcuts.window.removeFromControl(abonent)
        else
            shortcuts.window.assignToControl(abonent)
    }
    // PFL `mode` for the single selected abonent; the same mode again
    // switches it off.
    function setSelectedAbonentPflMode(mode: int) {
        if (!shortcuts.selection.hasSingleAbonent())
            return
        // The abonent's own id: a device answers with its abonent's only
        // while it has just the one.
        const abonentId = shortcuts.selection.singleAbonent()?.abonentId ?? ""
        if (abonentId === "")
            return
        const pfl = shortcuts.dataManager.pflParams
        if (pfl && pfl.abonentId === abonentId && pfl.pflType === mode)
            shortcuts.dataManager.setPflType("", OrvCommonUi.Enums.PflType.Off)
        else
            shortcuts.dataManager.setPflType(abonentId, mode)
    }
    function setTestModeIfActive(mode: int) {
        if (shortcuts.active())
            shortcuts.view.setSelectedAbonentTestMode(mode)
    }
    function setPflModeIfActive(mode: int) {
        if (shortcuts.active())
            shortcuts.setSelectedAbonentPflMode(mode)
    }

    // The window's shortcut signals; handlers of a Connections made here,
    // within this file, so that they see its names.
    readonly property Connections windowShortcuts: Connections {
        target: shortcuts.window
        ignoreUnknownSignals: true

        function onFollowToAssignedAbonentShortcut() {
            if (shortcuts.active())
                shortcuts.followToAssignedAbonent()
        }
        function onAssignAbonetSlotForControlShortcut() {
            if (shortcuts.active())
                shortcuts.assignSelectedAbonentForControl()
        }
        function onOnOffListenToSelectedAbonentShortcut() {
            shortcuts.setPflModeIfActive(OrvCommonUi.Enums.PflType.Listen)
        }
        function onOnOffSpeakToSelectedAbonentShortcut() {
            shortcuts.setPflModeIfActive(OrvCommonUi.Enums.PflType.Speak)
        }
        function onOnOffDialogToSelectedAbonentShortcut() {
            shortcuts.setPflModeIfActive(OrvCommonUi.Enums.PflType.Dialog)
        }
        function onOnOffTone1OnSelectedAbonentShortcut() {
            shortcuts.setTestModeIfActive(OrvCommonUi.Enums.ETestMode.Tone)
        }
        function onOnOffLoopOnSelectedAbonentShortcut() {
            shortcuts.setTestModeIfActive(OrvCommonUi.Enums.ETestMode.Loop)
        }
        function onOnOffLoopBackOnSelectedAbonentShortcut() {
            shortcuts.setTestModeIfActive(OrvCommonUi.Enums.ETestMode.LoopBack)
        }
        function onDisableAllInstalledTestModesShortcut() {
            if (!shortcuts.active())
                return
            shortcuts.view.setSelectedAbonentTestMode(OrvCommonUi.Enums.ETestMode.Off)
            shortcuts.setSelectedAbonentPflMode(OrvCommonUi.Enums.PflType.Off)
        }
        function onResetSelection() {
            if (shortcuts.active())
                shortcuts.selectionModel.clearSelection()
        }
        function onShiftF10Shortcut() {
            if (shortcuts.active())
                shortcuts.keys.openCurrentRowMenu()
        }
    }
}
