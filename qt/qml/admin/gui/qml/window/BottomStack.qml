// The window's bottom stack below the work page: nothing, the error list,
// the control area or the remote panels area, which the window puts in it
// in that order. Its height follows the window's bottom stack mode: a share
// of the window the user sizes, one row of the control area, or all the
// room the work page leaves.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

StackLayout {
    id: stack

    // The window's bottom stack mode.
    required property int mode
    // The height of the split view the stack shares with the main stack,
    // and the share of it the main stack takes while the user sizes them.
    required property real splitHeight
    required property real mainStackRatio
    // The control area and the remote panels area.
    required property ControlArea controlArea
    required property RemoteVx6xxArea vx6xxArea

    // The stack's children.
    readonly property int emptyIndex: 0
    readonly property int errorIndex: 1
    readonly property int controlIndex: 2
    readonly property int vx6xxIndex: 3

    readonly property real oneRowHeight: stack.controlArea.cellHeight + stack.controlArea.margins

    function navigateToAbonentControlCell(abonent_id: string) {
        stack.currentIndex = stack.controlIndex
        stack.controlArea.positionAtAbonentId(abonent_id)
    }
    function assignToControl(obj: var) { stack.controlArea.assignObject(obj) }
    function removeFromControl(obj: var) { stack.controlArea.removeWithCheck(obj) }
    function assignOnRemotePanel(obj: var) {
        stack.vx6xxArea.assignObject(obj)
        if (obj)
            stack.navigateToRemoteVx6xxArea(obj.id)
    }
    function assignOffRemotePanel(obj: var) { stack.vx6xxArea.removeWithCheck(obj) }
    function navigateToRemoteVx6xxArea(device_id: string) {
        stack.currentIndex = stack.vx6xxIndex
        stack.vx6xxArea.positionAtDeviceId(device_id)
    }
    function toggleControlArea() {
        stack.currentIndex = stack.currentIndex === stack.controlIndex ? stack.emptyIndex : stack.controlIndex
    }

    visible: stack.mode !== Main.BottomStackMode.Resizable
             || (currentIndex !== -1 && currentIndex !== stack.emptyIndex)
    SplitView.fillHeight: stack.mode === Main.BottomStackMode.FixedControlFillHeight
    SplitView.preferredHeight: stack.mode === Main.BottomStackMode.Resizable
                               ? stack.splitHeight * (1 - stack.mainStackRatio) : stack.oneRowHeight
    SplitView.minimumHeight: stack.mode === Main.BottomStackMode.FixedControlOneRow ? stack.oneRowHeight : 0
    SplitView.maximumHeight: stack.mode === Main.BottomStackMode.FixedControlOneRow ? stack.oneRowHeight : Infinity
}
