pragma ComponentBehavior: Bound
// One monochrome screen of an emulated panel with the panel's channel slots
// laid over it. It draws the screen regions and clears the bridge sends for
// its screen (the ScreenPixelBuffer surface takes and decodes the regions),
// reports when its surface can draw, and lets each slot hand its object to a
// drag, take a dropped object and ask the host for a context menu.
//
// It reads the main window by its id, appWindow, for the parent of the drag
// label and the application's list of dragged objects; without one the label
// moves over this window's content item.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    required property var bridgeObj
    required property var deviceObj
    property string deviceId: root.deviceObj ? root.deviceObj.id : ""
    property int screenId: 0
    property int screenRow: 0
    property int channels: 2
    property int ioSlots: 1
    property real screenScale: 1
    property Item globalDragParent: typeof appWindow !== "undefined" && appWindow ? appWindow.globalDragParentItem
                                                                              : root.Window.contentItem
    property bool withCtrlModifier: false
    property bool dbgLogEnabled: false

    signal canvasAvailable(int screen_id, bool available)
    signal dropObjAction(int joystick_id, var draggedObjects)
    signal contextMenuCall(int joystick_id, var point)

    implicitWidth: 128
    implicitHeight: 64

    onFocusChanged: root.withCtrlModifier = false
    Component.onCompleted: root.clear()

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str)
    }
    function setPixel(x, y, r, g, b) {
        surface.setPixel(x, y, r, g, b)
    }
    function clear() {
        surface.clear()
    }
    function repaintWhole() {
        surface.repaintWhole()
    }
    function repaintRegion(x, y, w, h) {
        surface.repaintRegion(x, y, w, h)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    OrvCommonUi.ScreenPixelBuffer {
        id: surface
        objectName: "screenSurface"
        anchors.fill: parent
        screenScale: root.screenScale
        bridge: root.bridgeObj
        deviceId: root.deviceId
        screenId: root.screenId
        drawColor: OrvCommonUi.Style.screenDrawColor
        eraseColor: OrvCommonUi.Style.screenEraseColor
        onAvailableChanged: root.canvasAvailable(root.screenId, surface.available)
    }

    // The regions of this screen go from the bridge to the surface directly.
    Connections {
        target: root.bridgeObj
        ignoreUnknownSignals: true

        function onScreenCleared(device_id, screen_id) {
            if (device_id !== "" && device_id !== root.deviceId)
                return
            if (screen_id !== -1 && screen_id !== root.screenId)
                return
            root.clear()
        }
    }

    GridLayout {
        anchors.fill: parent
        rows: root.ioSlots
        columns: root.channels

        Repeater {
            model: root.channels
            delegate: SlotDelegate {
                joystickAmount: root.channels
            }
        }
    }

    component SlotDelegate: Rectangle {
        id: slot
        objectName: "screenSlot" + slot.joystick_id

        required property int index
        required property int joystickAmount
        readonly property int joystick_id: root.screenId * slot.joystickAmount + slot.index - 2 * root.screenRow
        property bool dragEnabled: true
        property var aboObject: root.deviceObj && typeof root.deviceObj.getAbonentObject === "function"
                                ? root.deviceObj.getAbonentObject() : null
        property string objId: {
            const obj = slot.getObject()
            return obj ? obj.getTitle() : ""
        }

        // The object shown in the slot: the free-channel slot of the
        // device's current free-channel abonent on the service slot, else
        // the abonent's channel slot of this number; null when there is none.
        function getObject() {
            const device = root.deviceObj
            const abonent = slot.aboObject
            if (!device || !abonent)
                return null
            const serviceSlot = OrvCommonUi.Validator.getServiceChannelSlot(device.deviceType, root.screenId)
            const serviceScreen = OrvCommonUi.Validator.getControlScreenIndexByType(device.deviceType)
            if (slot.joystick_id === serviceSlot && root.screenId === serviceScreen) {
                const free = abonent.getFreeChannelSlot(device.currentFreeChannelAbonentId) ?? null
                root.dbgLog(" service slot " + (free ? free.id : ""))
                return free
            }
            return abonent.getChannelSlot(slot.joystick_id) ?? null
        }

        color: "transparent"
        border.width: 1
        border.color: hover.hovered ? "white" : "transparent"
        z: 1
        visible: OrvCommonUi.Style.showSlotBorder
        // Equal cells (each fills with the same weight), the slot at most
        // its share less the borders.
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        Layout.preferredHeight: 1
        Layout.minimumWidth: 0
        Layout.minimumHeight: 0
        Layout.maximumWidth: root.width / root.channels - 2 * slot.border.width
        Layout.maximumHeight: root.height / root.ioSlots
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Control)
                root.withCtrlModifier = true
            event.accepted = true
        }
        Keys.onReleased: event => {
            if (event.key === Qt.Key_Control)
                root.withCtrlModifier = false
            event.accepted = false
        }

        HoverHandler {
            id: hover
        }

        DelegateMouseArea {
            delegate: slot
        }

        DropArea {
            anchors.fill: parent
            onDropped: drop => {
                const source = drop.source
                const objects = source ? source.draggedObjects : undefined
                // One object only; an empty slot's list holds null, which no
                // host can assign.
                if (!Array.isArray(objects) || objects.length !== 1 || objects[0] === null
                        || objects[0] === undefined)
                    return
                root.dropObjAction(slot.joystick_id, objects)
            }
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (eventPoint, button) => {
                eventPoint.accepted = true
                root.contextMenuCall(slot.joystick_id, slot.mapToGlobal(eventPoint.position))
            }
        }
    }

    component DelegateMouseArea: MouseArea {
        id: area

        required property SlotDelegate delegate

        anchors.left: area.delegate.left
        anchors.right: area.delegate.right
        anchors.top: area.delegate.top
        anchors.bottom: area.delegate.bottom
        anchors.leftMargin: area.drag.active ? 0 : -6
        anchors.bottomMargin: area.drag.active ? 0 : -1
        drag.target: dragLabel
        drag.axis: area.delegate.dragEnabled ? Drag.XAndYAxis : 0
        drag.threshold: 0

        // An empty slot has nothing to drag: its press is left alone.
        onPressed: mouse => {
            if (area.delegate.getObject() === null)
                mouse.accepted = false
        }
        onReleased: dragLabel.Drag.drop()
        onParentChanged: {
            if (area.drag.active)
                root.dbgLog("delegate_mouse_area_component parent changed " + area.delegate.objId)
        }

        drag.onActiveChanged: {
            area.delegate.forceActiveFocus()
            if (area.drag.active) {
                root.dbgLog(" getObject for " + area.delegate.joystick_id)
                const obj = area.delegate.getObject()
                if (obj === null)
                    return
                dragLabel.draggedObjects = [obj]
                dragLabel.dragMouseArea = area
            } else {
                dragLabel.draggedObjects = []
                dragLabel.dragMouseArea = null
            }
        }

        // Under the label's parent while dragging, so the area outlives a
        // reuse of its slot.
        states: State {
            name: "dragging"
            when: area.drag.active

            ParentChange {
                target: area
                parent: dragLabel.parent
            }
            AnchorChanges {
                target: area
                anchors.left: undefined
                anchors.right: undefined
                anchors.top: undefined
                anchors.bottom: undefined
            }
        }
    }

    Text {
        id: dragLabel
        objectName: "dragLabel"

        property MouseArea dragMouseArea: null
        property var draggedObjects: []
        readonly property bool dragged: dragLabel.draggedObjects.length > 0 && dragLabel.dragMouseArea !== null

        parent: root.globalDragParent
        visible: dragLabel.dragged
        z: 1
        leftPadding: 15
        topPadding: 15
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        anchors.horizontalCenter: undefined
        anchors.verticalCenter: undefined
        Drag.active: dragLabel.dragged
        Drag.dragType: Drag.Automatic
        text: {
            const objects = dragLabel.draggedObjects
            const lines = []
            for (let i = 0; i < objects.length; ++i) {
                if (objects[i] && objects[i].valid)
                    lines.push(objects[i].getTitleOrId())
            }
            const first = objects.length === 1 ? objects[0] : null
            if (first && root.withCtrlModifier && typeof first.getSelfIcomAbonentObject === "function"
                    && first.getSelfIcomAbonentObject() !== null) {
                lines[0] = (lines.length > 0 ? lines[0] : "") + qsTr(" Copy slot")
            }
            return lines.join("\n")
        }

        // The area that goes while it drives the label ends the drag here,
        // not in a Component.onDestruction of the area: Qt 6.4 runs such a
        // handler from inside a garbage collection when the collector drops
        // the last reference to a panel's context (its destruction reaches
        // the contexts of the panel's canvases and slots), and what the
        // script allocates there corrupts the engine's heap, a crash in a
        // later allocation. The typed property is nulled when its area is
        // destroyed; `dragged`, and with it Drag.active, then turn false,
        // which cancels the drag.
        onDragMouseAreaChanged: {
            if (!dragLabel.dragMouseArea && dragLabel.draggedObjects.length > 0)
                dragLabel.draggedObjects = []
        }
        onDraggedObjectsChanged: {
            if (typeof appWindow !== "undefined" && appWindow)
                appWindow.globalDraggedObjects = dragLabel.draggedObjects
        }

        Binding {
            target: dragLabel
            property: "x"
            when: dragLabel.dragMouseArea !== null
            value: dragLabel.cursorInParent().x
        }
        Binding {
            target: dragLabel
            property: "y"
            when: dragLabel.dragMouseArea !== null
            value: dragLabel.cursorInParent().y
        }

        // The driving area's cursor, through global coordinates, in the
        // label's parent (unused while no area drives the label; the
        // label's own position is not read, so the bindings do not loop).
        function cursorInParent() {
            const area = dragLabel.dragMouseArea
            if (!area || !root.globalDragParent)
                return Qt.point(0, 0)
            const global = area.mapToGlobal(area.mouseX, area.mouseY)
            return root.globalDragParent.mapFromGlobal(global.x, global.y)
        }
    }
}
