// The rules the intercom tree view's cells draw by, one per view rather than
// made again for every cell: the text's colour, a row drawn as unusable by
// the device, abonent and partner states, the pictures drawn white, the
// connection state's lamp colour and the VU cell's hover text.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

QtObject {
    id: rules

    // The IntercomTreeView whose cells these are, for its palette, and
    // whether it is on the page holding the keyboard focus of its window
    // half. The view makes this object: a property of the view's own type
    // would make a cycle of types.
    required property Item view
    required property bool withinFocus
    required property IntercomTreeViewTable treeView
    // The hover text the VU and status cells share, one per view.
    required property IntercomTreeViewHoverLabel tooltipLabel

    // Whether a cell's pictures are drawn white: on the selection of the
    // focused half in a light theme, on an unselected row in a dark one, and
    // never on a pressed row.
    function picturesWhite(selected: bool, down: bool): bool {
        const dark = !Style.isLight()
        return !down && (selected ? rules.withinFocus && !dark : dark)
    }
    function connectionStateColor(state: int, deviceEnabled: bool): color {
        return Style.deviceConnectionStateColor(state, deviceEnabled)
    }
    function partnerDisabled(data: var): bool {
        if (!data.icomPartnerEntryPtr)
            return false
        return data.icomPartnerAbonentEnabled === false || data.icomPartnerDeviceEnabled === false
            || data.icomPartnerAbonentAvailable === false
            || data.icomPartnerDeviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
    }
    function disabledByState(data: var): bool {
        switch (data.type) {
        case Enums.EntryType.Device:
            return data.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                || data.deviceEnabled === false
        case Enums.EntryType.Abonent:
        case Enums.EntryType.Slot:
        case Enums.EntryType.SlotIoNode:
        case Enums.EntryType.SlotInConnection:
            return data.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                || data.deviceEnabled === false || data.abonentEnabled === false
                || data.abonentAvailable === false || rules.partnerDisabled(data)
        case Enums.EntryType.IcomAbonent:
            return rules.partnerDisabled(data)
        default:
            return false
        }
    }
    // The cells draw in the view's palette: the window gives every role of
    // every group, so a cell's own would hold the same colours, and it would
    // be an object more for every cell.
    function textColor(text_cell: var): color {
        const palette = rules.view.palette
        if (text_cell.textFound)
            return Style.redText
        if (text_cell.rowDown || (text_cell.isSelected && !rules.withinFocus))
            return palette.text
        if (text_cell.isSelected)
            return palette.brightText
        return text_cell.rowDisabled ? palette.dark : palette.buttonText
    }
    // The VU cell `cell` is hovered or left by `hover`, its hover handler:
    // the shared label shows the object's VU text beside the pointer.
    function vuHovered(cell: var, hover: HoverHandler) {
        const tree = rules.treeView
        const label = rules.tooltipLabel
        if (hover.hovered) {
            tree.tooltipLastHoveredRow = cell.row
            tree.tooltipLastHoveredCol = cell.column
            const object = cell.getObject()
            label.text = object && (object.isDevice || object.isAbonent) ? object.vuText : ""
            label.hoverHandler = hover
            label.visible = true
        } else if (tree.tooltipLastHoveredRow === cell.row && tree.tooltipLastHoveredCol === cell.column) {
            label.text = ""
            label.hoverHandler = null
            label.visible = false
        }
    }
}
