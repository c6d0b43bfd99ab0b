// The status icons of a row, ten 20-pixel slots in a fixed order, each
// keeping its place whether or not it shows an icon (the row is always 200
// pixels wide; the main window's getStatusRowWidth counts the same ten):
// work error, PFL, tone, loop, control, DECT / SIP state, remote panel,
// volume off, headset, automation.
//
// Slots 5 and 9 name something on hover (the device a DECT handset is
// connected to, the state machines that use the entry) in one label shared
// by the whole view, `tooltipLabel`, which follows the hovering handler's
// `rootX` / `rootY`. The view remembers the last hovered cell
// (`parentTreeView.tooltipLastHoveredRow` / `tooltipLastHoveredCol`), so a
// cell's leave that arrives after the next cell's enter leaves that cell's
// text up. Without the view or the label nothing is shown on hover.
//
// The device's title is read through the data manager's context name
// `_icom_data_manager` (getDeviceEntryPtrById, getObject), as the design
// fixes for this row.
import QtQuick
import admin.gui

Row {
    id: root

    required property bool isWhite
    // The cell of the view that holds this row.
    required property int row
    required property int column
    required property int rowHeight

    property bool workError: false
    // A text, or null / undefined for none.
    property var workErrorDesc: ""
    property int pflType: 0
    property int testMode: 0
    property bool controlled: false
    property int specificIcon: 0
    property string specificIconDectConnectedDeviceId: ""
    property bool remoteControlled: false
    property int volumeOffState: 0
    property bool useHeadset: false
    property bool inAutomation: false
    property string icomSelfUsedInAutomationSmNames: ""

    // The item the label's place is given in, the view that remembers the
    // last hovered cell, and the label.
    property var rootItem: null
    property var parentTreeView: null
    property var tooltipLabel: null

    // Whether the cell holding the row is hovered (the work error's
    // tooltip); a cell delegate may bind its own state.
    property bool cellHovered: rowHover.hovered

    spacing: 0

    // The pointer of `hover_handler` (in its image's coordinates) read as a
    // place in this row, in the coordinates of `rootItem`; the x moved on
    // by one row height per slot before the image.
    function calculateRootX(image_idx: int, hover_handler: var): real {
        const position = hover_handler.point.position
        return root.mapToItem(root.rootItem, position.x, position.y).x + root.rowHeight * image_idx
    }

    // The same place's y, one row higher.
    function calculateRootY(hover_handler: var): real {
        const position = hover_handler.point.position
        return root.mapToItem(root.rootItem, position.x, position.y).y - root.rowHeight
    }

    // Shows `text` in the shared label while `hover_handler` hovers; on its
    // leave hides the label, but only when this cell is still the last one
    // hovered.
    function hoverProcess(hover_handler: var, text: string) {
        if (!root.parentTreeView || !root.tooltipLabel)
            return
        if (hover_handler.hovered) {
            root.parentTreeView.tooltipLastHoveredRow = root.row
            root.parentTreeView.tooltipLastHoveredCol = root.column
            root.tooltipLabel.text = text
            root.tooltipLabel.hoverHandler = hover_handler
            root.tooltipLabel.visible = true
        } else if (root.parentTreeView.tooltipLastHoveredRow === root.row
                   && root.parentTreeView.tooltipLastHoveredCol === root.column) {
            root.tooltipLabel.hoverHandler = null
            root.tooltipLabel.text = ""
            root.tooltipLabel.visible = false
        }
    }

    // The title of the DECT handset's device on enter, when the device is
    // known and live. A leave always goes the hiding way: the device may
    // have gone while the pointer rested on the icon, and its label must not
    // stay up.
    function dectHoverChanged(hover_handler: var) {
        if (!hover_handler.hovered) {
            root.hoverProcess(hover_handler, "")
            return
        }
        if (root.specificIconDectConnectedDeviceId === "" || typeof _icom_data_manager === "undefined")
            return
        const entry = _icom_data_manager.getDeviceEntryPtrById(root.specificIconDectConnectedDeviceId)
        const object = _icom_data_manager.getObject(entry)
        if (object && object.valid)
            root.hoverProcess(hover_handler, object.getTitleOrId())
    }

    HoverHandler {
        id: rowHover
    }

    // Whether the row has something to show or to name, or the pointer is
    // on it (the hover texts and the work error's tooltip).
    readonly property bool slotsWanted: rowHover.hovered || root.workError || root.pflType !== 0
                                        || root.testMode !== 0 || root.controlled || root.specificIcon !== 0
                                        || root.specificIconDectConnectedDeviceId !== "" || root.remoteControlled
                                        || root.volumeOffState !== 0 || root.useHeadset || root.inAutomation
                                        || root.icomSelfUsedInAutomationSmNames !== ""
    // Set when the slots are first wanted, at the row's making too; once
    // made, the slots stay: a hover handler taken away under the pointer
    // would leave its label up.
    property bool slotsMade: false
    onSlotsWantedChanged: {
        if (root.slotsWanted)
            root.slotsMade = true
    }

    // The ten slots, made when first wanted. A table shows many rows, most
    // with no status at all: until then the row is the same empty strip
    // without its images.
    Loader {
        id: slots

        objectName: "statusSlots"
        width: 200
        height: 20
        active: root.slotsMade
        sourceComponent: Row {
            spacing: 0

            CommonWorkErrorStatusImage {
                objectName: "workErrorStatusImage"
                isWhite: root.isWhite
                workError: root.workError
                workErrorDesc: root.workErrorDesc
                cellHovered: root.cellHovered
            }
            CommonPflStatusImage {
                objectName: "pflStatusImage"
                isWhite: root.isWhite
                pflType: root.pflType
            }
            CommonToneStatusImage {
                objectName: "toneStatusImage"
                isWhite: root.isWhite
                testMode: root.testMode
            }
            CommonLoopStatusImage {
                objectName: "loopStatusImage"
                isWhite: root.isWhite
                testMode: root.testMode
            }
            CommonControlledStatusImage {
                objectName: "controlledStatusImage"
                isWhite: root.isWhite
                controlled: root.controlled
            }
            CommonSpecificStatusImage {
                objectName: "specificStatusImage"
                isWhite: root.isWhite
                specificIcon: root.specificIcon

                HoverHandler {
                    id: specificHover
                    objectName: "specificHover"
                    // Mapped only while hovered: every row has the handler.
                    property int rootX: specificHover.hovered ? root.calculateRootX(5, specificHover) : 0
                    property int rootY: specificHover.hovered ? root.calculateRootY(specificHover) : 0
                    onHoveredChanged: root.dectHoverChanged(specificHover)
                }
            }
            CommonRemoteControlledStatusImage {
                objectName: "remoteControlledStatusImage"
                isWhite: root.isWhite
                remoteControlled: root.remoteControlled
            }
            CommonVolumeOffStateImage {
                objectName: "volumeOffStateImage"
                isWhite: root.isWhite
                volumeOffState: root.volumeOffState
            }
            CommonHeadsetStatusImage {
                objectName: "headsetStatusImage"
                isWhite: root.isWhite
                useHeadset: root.useHeadset
            }
            CommonInAutomationStatusImage {
                objectName: "inAutomationStatusImage"
                isWhite: root.isWhite
                inAutomation: root.inAutomation

                HoverHandler {
                    id: automationHover
                    objectName: "automationHover"
                    // Mapped only while hovered: every row has the handler.
                    property int rootX: automationHover.hovered ? root.calculateRootX(9, automationHover) : 0
                    property int rootY: automationHover.hovered ? root.calculateRootY(automationHover) : 0
                    onHoveredChanged: root.hoverProcess(automationHover, root.icomSelfUsedInAutomationSmNames)
                }
            }
        }
    }
}
