// The drag and drop of the intercom tree view's rows, one per view: the
// label that follows the pointer while rows of the view are dragged (the
// drag's source, whose `draggedObjects` every drop area reads), the rules
// which rows may be dragged and which take the dragged objects, the drop,
// and the scroll near the tree's edges while the label is held there.
import QtQuick
import orvanel_common.gui as OrvCommonUi
import admin.gui

Text {
    id: drag

    // The IntercomTreeView whose rows are dragged: its drag parent, palette,
    // and its own drag switch. Untyped: the view makes this item, and a
    // property of the view's own type would make a cycle of types.
    required property var view
    required property TreeView treeView
    required property ObjectSelection objectSelection
    required property IntercomTreeViewSelection selection
    required property var dataManager
    required property var window

    property var draggedObjects: []
    // The mouse area that drives the drag, or null; null again, and the drag
    // over, when that area goes with its cell.
    property MouseArea dragMouseArea: null
    readonly property bool dragged: drag.draggedObjects.length > 0 && drag.dragMouseArea !== null
    // The Ctrl flag of the view, where the drag started: a drop takes the
    // copy request from here.
    readonly property bool withCtrlModifier: drag.view.withCtrlModifier
    property bool withinDragParent: true

    function isSlotRow(object: var): bool {
        return !!object && (object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
                            || object.type === Enums.EntryType.SlotInConnection)
    }
    // Whether the row of `entryPtr` takes the dragged objects; every answer
    // of the data manager here is a check that sends nothing. For a trunk
    // link the manager takes a row for the abonent whose it is (a slot
    // place for the abonent whose slot holds it, not the partner it names),
    // as the window's drop does.
    function canDrop(objects: var, entryPtr: var): bool {
        if (!objects || objects.length === 0 || !entryPtr)
            return false
        for (let i = 0; i < objects.length; ++i)
            if (!objects[i] || !objects[i].entryPtr)
                return false
        const manager = drag.dataManager
        if (objects.length === 1) {
            const source = objects[0].entryPtr
            const sourceTrunk = manager.isMasterProxyTrunkAbonent(source)
            if (sourceTrunk !== manager.isMasterProxyTrunkAbonent(entryPtr))
                return sourceTrunk ? manager.checkLinkTrunkAbonent(source, entryPtr, true)
                                   : manager.checkLinkTrunkAbonent(entryPtr, source, true)
            if (manager.isSelectorLayoutSlot(source) && manager.isSelectorLayoutSlot(entryPtr))
                return manager.checkCanSelectorLayoutManage(source, entryPtr)
        }
        return manager.canConnectOrRearrange(objects.map(object => object.entryPtr), entryPtr)
    }
    // The dragged label: a title per object, or one slot's title with the
    // copy request when Ctrl is held in the view.
    function dragText(objects: var, copy: bool): string {
        if (objects.length === 1 && copy && drag.isSlotRow(objects[0]) && objects[0].valid
                && !!objects[0].getSelfIcomAbonentObject())
            return objects[0].getTitleOrId() + qsTranslate("IntercomTreeView", " Copy slot")
        return objects.filter(object => !!object && object.valid).map(object => object.getTitleOrId()).join("\n")
    }
    // The row's kind may be dragged at all. Asked at a press, not bound: a
    // binding would run again for every role of every reused cell.
    function thisCanBeDragged(data: var): bool {
        switch (data.type) {
        case Enums.EntryType.Device:
        case Enums.EntryType.Abonent:
        case Enums.EntryType.SlotSelectorLayout:
            return true
        case Enums.EntryType.Slot:
        case Enums.EntryType.SlotIoNode:
        case Enums.EntryType.SlotInConnection:
            return data.slotType === Enums.SlotType.Channel || data.abonentHasChannelSlots === true
        case Enums.EntryType.IcomConnection:
            return data.icomConnectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
        default:
            return false
        }
    }
    // A drag may start at `cell`: its row alone, or the whole selection when
    // the row is selected and the selection can go together.
    function dragEnabled(cell: var): bool {
        if (!drag.view.dragEnabled)
            return false
        if (!cell.isSelected)
            return drag.thisCanBeDragged(cell.model)
        const objects = drag.objectSelection.selectedObjects
        switch (drag.objectSelection.selectionState) {
        case ObjectSelection.State.SingleObject:
            return drag.thisCanBeDragged(cell.model)
        case ObjectSelection.State.MultipleDevices:
            return objects.every(object => object.abonentsCount === 1)
        case ObjectSelection.State.MultipleAbonents:
            return true
        case ObjectSelection.State.MultipleIntercomConnections:
            return objects.every(object => object.connectionType
                                 === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection)
        default:
            return false
        }
    }
    // The drag of `area`, a cell's mouse area, has started: the selection
    // when the cell's row is in it, else the row alone, made the selection.
    function start(area: MouseArea, cell: var) {
        if (cell.isSelected) {
            drag.draggedObjects = drag.objectSelection.selectedObjects.slice()
        } else {
            drag.selection.clearAndSetCurrent(drag.treeView.modelIndex(0, cell.row))
            const object = cell.getObject()
            drag.draggedObjects = object ? [object] : []
        }
        drag.dragMouseArea = area
    }
    // After the release has dropped the label, unless another drag runs.
    function end(area: MouseArea): bool {
        if (area.drag.active || drag.dragMouseArea !== area)
            return false
        drag.draggedObjects = []
        drag.dragMouseArea = null
        return true
    }
    // A drop onto the row of `cell`, a text cell; a VX-632 among the objects
    // is never dropped.
    function dropOnto(cell: var, event: var) {
        if (!cell.dropEnabled || !event.source)
            return
        const objects = event.source.draggedObjects
        if (!Array.isArray(objects))
            return
        if (objects.some(object => object.deviceType === OrvCommonUi.Enums.DeviceType.VX632))
            return
        drag.window.onDropped(objects, cell.getObject(), event.source.withCtrlModifier === true)
    }

    objectName: "dragLabel"
    parent: drag.view.globalDragParent
    visible: drag.dragged
    x: drag.dragMouseArea ? drag.dragMouseArea.mouseX : 0
    y: drag.dragMouseArea ? drag.dragMouseArea.mouseY : 0
    z: 1000
    leftPadding: 15
    topPadding: 15
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    font.pixelSize: Style.tableTextPixelSize
    color: drag.view.palette.text
    text: drag.dragText(drag.draggedObjects, drag.withCtrlModifier)

    Drag.active: drag.dragged
    Drag.dragType: Drag.Internal

    onDraggedChanged: drag.Drag.dragType = Drag.Internal
    onDragMouseAreaChanged: {
        if (!drag.dragMouseArea && drag.draggedObjects.length > 0)
            drag.draggedObjects = []
    }
    // Outside the window content the drag goes on as the platform's, so that
    // it reaches the program's other windows.
    onWithinDragParentChanged: {
        if (drag.withinDragParent || !drag.dragged)
            return
        drag.Drag.active = false
        drag.Drag.dragType = Drag.Automatic
        drag.Drag.active = Qt.binding(() => drag.dragged)
    }

    // Delayed against flicker while the label crosses the edge.
    Binding {
        target: drag
        property: "withinDragParent"
        delayed: true
        value: !!drag.parent && drag.x > 0 && drag.y > 0 && drag.x < drag.parent.width
               && drag.y < drag.parent.height
    }
    // Scrolls the tree where the drag started while the label is held near
    // its top or bottom edge.
    Timer {
        interval: 50
        repeat: true
        running: drag.dragged && drag.Drag.dragType === Drag.Internal
        onTriggered: {
            if (!drag.parent)
                return
            const tree = drag.treeView
            const y = drag.parent.mapToItem(tree, drag.x, drag.y).y
            if (y > 0 && y < 50)
                tree.flick(0, 500)
            else if (y > tree.height - 50 && y < tree.height)
                tree.flick(0, -500)
        }
    }
}
