// The properties pane of a work area: the one property panel that fits what
// its selection (`objectSelection`, written by the host) holds, under a
// header with a title and Apply and Reset. One device or abonent gets the
// device-and-abonent panel, one slot or member its connection and member,
// one connection the connection with its members, and several objects the
// panel that edits them together; anything else the empty panel with its
// hint.
//
// The pane decides what counts as an unsaved edit of the shown panel
// (`modifiedByUser`) and what Apply and Reset do with it; the host resolves
// the edits before it hands over another selection. With the general
// setting "autoApplyChanges" on, an edit is applied on the next turn of
// the event loop, once however many edits that turn made; an edit already
// sent and not yet confirmed by the server is not sent again (the objects
// keep track of it), and one the server refuses is dropped, so that the
// fields show the server's values and the next edit is applied in turn.
//
// One file past 400 lines: the choice of the panel, what counts as its
// unsaved edits and what Apply and Reset do with them are three tables over
// the same panels, read side by side.
//
// Each panel is made when first shown and kept; a panel not shown holds no
// objects. The window's shortcuts that open or close groups reach only the
// panel shown. Reads the main window (`appWindow`): its general settings
// and those shortcuts.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: pane

    enum Panel {
        Empty,
        DeviceAndAbonent,
        ConnectionAndAbonent,
        ConnectionAndMembers,
        MultiDeviceAndAbonent,
        MultiDevice,
        MultiAbonent,
        MultiMember,
        MultiConnection
    }

    readonly property alias objectSelection: selection
    property real minWidth: 250
    property real maxWidth: 500
    // The panel the selection calls for (PropertiesArea.Panel).
    readonly property int panel: priv.choose()
    readonly property bool modifiedByUser: priv.modified()

    function applyChanges() {
        const single = priv.single()
        // Edits applied without the user's Apply roll back when refused:
        // kept, they would hold the pane modified and stop the automatic
        // application of every later edit.
        const rollBack = priv.autoApply()
        switch (pane.panel) {
        case PropertiesArea.Panel.MultiDevice:
            priv.applyAggregates([selection.multiDeviceObject])
            break
        case PropertiesArea.Panel.MultiDeviceAndAbonent:
            priv.applyAggregates([selection.multiDeviceObject, selection.multiAbonentObject,
                                  selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.MultiAbonent:
            priv.applyAggregates([selection.multiAbonentObject, selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.MultiMember:
            priv.applyAggregates([selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.MultiConnection:
            priv.applyAggregates([selection.multiIntercomConnectionObject, selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.ConnectionAndAbonent:
            if (single && selection.icomConnection)
                selection.icomConnection.applyConnectionAndAbonentsChanges(rollBack)
            break
        case PropertiesArea.Panel.DeviceAndAbonent:
            if (!single)
                break
            if (selection.device)
                selection.device.applyDeviceAndAbonentsChanges(rollBack)
            else if (selection.abonent)
                selection.abonent.applyChanges(rollBack)
            priv.applyAggregates([priv.deviceAndAbonentChannels()])
            break
        case PropertiesArea.Panel.ConnectionAndMembers:
            if (!single)
                break
            if (selection.icomConnection)
                selection.icomConnection.applyConnectionAndAbonentsChanges(rollBack)
            priv.applyAggregates([selection.multiIntercomAbonentObject])
            break
        default:
            break
        }
    }
    function resetChanges() {
        const single = priv.single()
        switch (pane.panel) {
        case PropertiesArea.Panel.MultiDevice:
            priv.resetAggregates([selection.multiDeviceObject])
            break
        case PropertiesArea.Panel.MultiDeviceAndAbonent:
            priv.resetAggregates([selection.multiDeviceObject, selection.multiAbonentObject,
                                  selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.MultiAbonent:
            priv.resetAggregates([selection.multiAbonentObject, selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.MultiMember:
            priv.resetAggregates([selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.MultiConnection:
            priv.resetAggregates([selection.multiIntercomConnectionObject, selection.multiIntercomAbonentObject])
            break
        case PropertiesArea.Panel.ConnectionAndAbonent:
            if (!single)
                break
            for (const object of [selection.icomConnection, selection.icomAbonent])
                if (priv.isModified(object))
                    object.resetChanges()
            break
        case PropertiesArea.Panel.DeviceAndAbonent: {
            if (!single)
                break
            for (const object of [selection.device, selection.abonent])
                if (priv.isModified(object))
                    object.resetChanges()
            const channels = priv.deviceAndAbonentChannels()
            if (priv.isModified(channels))
                channels.reset()
            break
        }
        case PropertiesArea.Panel.ConnectionAndMembers:
            if (!single)
                break
            if (selection.icomConnection)
                selection.icomConnection.resetChanges()
            priv.resetAggregates([selection.multiIntercomAbonentObject])
            break
        default:
            break
        }
    }

    onModifiedByUserChanged: {
        if (pane.modifiedByUser && priv.autoApply())
            priv.later(pane.applyChanges)
    }

    ObjectSelection {
        id: selection
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        readonly property string multiDevicesTitle: qsTr("Multiple devices' properties")
        readonly property string multiChannelsTitle: qsTr("Multiple channels' properties")

        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        function autoApply(): bool {
            return ctx.window.generalSettings.autoApplyChanges === true
        }
        function isModified(object: var): bool {
            return !!object && object.modified === true
        }
        // The one selected object while it is there and valid, else null.
        function single(): var {
            const object = selection.singleObject
            return !!object && object.valid === true ? object : null
        }
        function isSlotKind(type: int): bool {
            return type === Enums.EntryType.Slot || type === Enums.EntryType.SlotIoNode
                    || type === Enums.EntryType.SlotInConnection || type === Enums.EntryType.SlotSelectorLayout
        }
        function choose(): int {
            switch (selection.selectionState) {
            case ObjectSelection.State.SingleObject: {
                const object = priv.single()
                if (!object)
                    return PropertiesArea.Panel.Empty
                const type = object.type
                if (type === Enums.EntryType.Device || type === Enums.EntryType.Abonent)
                    return PropertiesArea.Panel.DeviceAndAbonent
                if (priv.isSlotKind(type))
                    return selection.icomConnection && selection.icomAbonent ? PropertiesArea.Panel.ConnectionAndAbonent
                                                                             : PropertiesArea.Panel.Empty
                if (type === Enums.EntryType.IcomConnection)
                    return PropertiesArea.Panel.ConnectionAndMembers
                if (type === Enums.EntryType.IcomAbonent)
                    return PropertiesArea.Panel.ConnectionAndAbonent
                return PropertiesArea.Panel.Empty
            }
            case ObjectSelection.State.MultipleDevices:
                return selection.multiDeviceObject && selection.multiDeviceObject.alwaysOneAbonent === true
                        ? PropertiesArea.Panel.MultiDeviceAndAbonent : PropertiesArea.Panel.MultiDevice
            case ObjectSelection.State.MultipleAbonents:
                return PropertiesArea.Panel.MultiAbonent
            case ObjectSelection.State.MultipleIntercomAbonents:
            case ObjectSelection.State.MultipleSlots:
                return PropertiesArea.Panel.MultiMember
            case ObjectSelection.State.MultipleIntercomConnections:
            case ObjectSelection.State.MultipleGroups:
                return PropertiesArea.Panel.MultiConnection
            default:
                return PropertiesArea.Panel.Empty
            }
        }
        // The device-and-abonent panel's own aggregate of the abonent's
        // channels, once the panel is made.
        function deviceAndAbonentChannels(): var {
            const area = device_and_abonent.item as DeviceAndAbonentPropertiesArea
            return area ? area.icomAbonentAggrObject : null
        }
        function modified(): bool {
            const single = priv.single()
            switch (pane.panel) {
            case PropertiesArea.Panel.Empty:
                return false
            case PropertiesArea.Panel.MultiDevice:
                return priv.isModified(selection.multiDeviceObject)
            case PropertiesArea.Panel.MultiDeviceAndAbonent:
                return priv.isModified(selection.multiDeviceObject) || priv.isModified(selection.multiAbonentObject)
                        || priv.isModified(selection.multiIntercomAbonentObject)
            case PropertiesArea.Panel.MultiAbonent:
                return priv.isModified(selection.multiAbonentObject)
                        || priv.isModified(selection.multiIntercomAbonentObject)
            case PropertiesArea.Panel.MultiMember:
                return priv.isModified(selection.multiIntercomAbonentObject)
            case PropertiesArea.Panel.MultiConnection:
                return priv.isModified(selection.multiIntercomConnectionObject)
                        || priv.isModified(selection.multiIntercomAbonentObject)
            case PropertiesArea.Panel.ConnectionAndAbonent:
                return !!single && (priv.isModified(selection.icomConnection)
                                    || priv.isModified(selection.icomAbonent))
            case PropertiesArea.Panel.DeviceAndAbonent:
                return !!single && (priv.isModified(selection.device) || priv.isModified(selection.abonent)
                                    || priv.isModified(priv.deviceAndAbonentChannels()))
            case PropertiesArea.Panel.ConnectionAndMembers:
                return !!single && (priv.isModified(selection.icomConnection)
                                    || priv.isModified(selection.multiIntercomAbonentObject))
            default:
                return false
            }
        }
        function applyAggregates(aggregates: var) {
            for (const aggregate of aggregates)
                if (aggregate)
                    aggregate.apply()
        }
        function resetAggregates(aggregates: var) {
            for (const aggregate of aggregates)
                if (aggregate)
                    aggregate.reset()
        }
        // The shown panel when it answers `name`, else null.
        function shownOffering(name: string): var {
            const shown = stack.children[stack.currentIndex] as Loader
            const item = shown ? shown.item : null
            return item && typeof item[name] === "function" ? item : null
        }
        function callShown(name: string, panels: var) {
            if (!panels.includes(pane.panel))
                return
            const item = priv.shownOffering(name)
            if (item)
                item[name]()
        }
    }

    // The window's shortcuts open or close the groups of the panel shown.
    Connections {
        target: ctx.window

        function onCollapseExpandAllPropertiesAreasShortcut() {
            priv.callShown("collapseExpandAll", [PropertiesArea.Panel.DeviceAndAbonent,
                                                 PropertiesArea.Panel.ConnectionAndAbonent,
                                                 PropertiesArea.Panel.ConnectionAndMembers,
                                                 PropertiesArea.Panel.MultiDevice,
                                                 PropertiesArea.Panel.MultiDeviceAndAbonent,
                                                 PropertiesArea.Panel.MultiAbonent,
                                                 PropertiesArea.Panel.MultiConnection])
        }
        function onExpandDevicePropertiesAreaShortcut() {
            priv.callShown("expandDeviceProperties", [PropertiesArea.Panel.DeviceAndAbonent,
                                                      PropertiesArea.Panel.MultiDeviceAndAbonent])
        }
        function onExpandLevelsAreaShortcut() {
            priv.callShown("expandLevels", [PropertiesArea.Panel.DeviceAndAbonent])
        }
        function onExpandVx6xxSpecificPropertiesAreaShortcut() {
            priv.callShown("expandVx6xxSpecificProperties", [PropertiesArea.Panel.DeviceAndAbonent])
        }
    }

    // A side narrower than the panels' least width scrolls sideways, so
    // that Apply, Reset and every field stay within reach.
    CommonScrollFlickableHorizontal {
        id: side_scroll
        objectName: "propertiesSideScroll"
        anchors.fill: parent

        ColumnLayout {
            width: Math.max(side_scroll.width, pane.minWidth)

            RowLayout {
                objectName: "propertiesHeader"
                visible: pane.panel !== PropertiesArea.Panel.Empty
                Layout.fillWidth: true
                Layout.preferredWidth: pane.maxWidth - view.barWidth
                Layout.rightMargin: view.barWidth
                Layout.minimumWidth: pane.minWidth - view.barWidth
                Layout.maximumWidth: pane.maxWidth - view.barWidth

                Label {
                    objectName: "propertiesTitle"
                    text: pane.panel === PropertiesArea.Panel.MultiDevice ? priv.multiDevicesTitle
                          : pane.panel === PropertiesArea.Panel.MultiMember ? priv.multiChannelsTitle : ""
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                CommonOrvButton {
                    objectName: "propertiesApplyButton"
                    text: qsTr("Apply")
                    enabled: pane.modifiedByUser
                    onPressed: pane.applyChanges()
                }
                CommonOrvButton {
                    objectName: "propertiesResetButton"
                    text: qsTr("Reset")
                    enabled: pane.modifiedByUser
                    onPressed: pane.resetChanges()
                }
            }

            CommonScrollFlickable {
                id: view
                objectName: "propertiesView"

                readonly property real barWidth: view.ScrollBar.vertical ? view.ScrollBar.vertical.width : 0

                // As wide as the pane lets it, within its bounds: not from the
                // panel's implicit width, which itself follows the width given.
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: pane.maxWidth
                Layout.minimumWidth: pane.minWidth
                Layout.maximumWidth: pane.maxWidth

                StackLayout {
                    id: stack
                    objectName: "propertiesStack"

                    currentIndex: pane.panel
                    height: stack.children[stack.currentIndex]?.implicitHeight ?? 0

                    Label {
                        objectName: "propertiesEmpty"
                        text: qsTr("Please, select an entry to view its properties")
                        color: pane.palette.windowText
                        wrapMode: Text.WordWrap
                    }
                    PropertiesPanelLoader {
                        id: device_and_abonent
                        objectName: "deviceAndAbonentPanel"
                        current: pane.panel === PropertiesArea.Panel.DeviceAndAbonent
                        sourceComponent: DeviceAndAbonentPropertiesArea {
                            device: device_and_abonent.current ? selection.device : null
                            abonent: device_and_abonent.current ? selection.abonent : null
                            appliesChangesItself: false
                        }
                    }
                    PropertiesPanelLoader {
                        id: connection_and_abonent
                        objectName: "connectionAndAbonentPanel"
                        current: pane.panel === PropertiesArea.Panel.ConnectionAndAbonent
                        sourceComponent: IntercomConnectionAndAbonentPropertiesArea {
                            icomAbonent: connection_and_abonent.current ? selection.icomAbonent : null
                            icomConnection: connection_and_abonent.current ? selection.icomConnection : null
                        }
                    }
                    PropertiesPanelLoader {
                        id: connection_and_members
                        objectName: "connectionAndMembersPanel"
                        current: pane.panel === PropertiesArea.Panel.ConnectionAndMembers
                        sourceComponent: IcomConnectionAndMultiIcomAbonentPropertiesArea {
                            icomConnection: connection_and_members.current ? selection.icomConnection : null
                            icomAbonentAggrObject: connection_and_members.current ? selection.multiIntercomAbonentObject
                                                                                  : null
                        }
                    }
                    PropertiesPanelLoader {
                        id: multi_device_and_abonent
                        objectName: "multiDeviceAndAbonentPanel"
                        current: pane.panel === PropertiesArea.Panel.MultiDeviceAndAbonent
                        sourceComponent: MultiDeviceAndMultiAbonentPropertiesArea {
                            deviceAggrObject: multi_device_and_abonent.current ? selection.multiDeviceObject : null
                            abonentAggrObject: multi_device_and_abonent.current ? selection.multiAbonentObject : null
                            icomAbonentAggrObject: multi_device_and_abonent.current
                                                   ? selection.multiIntercomAbonentObject : null
                        }
                    }
                    PropertiesPanelLoader {
                        id: multi_device
                        objectName: "multiDevicePanel"
                        current: pane.panel === PropertiesArea.Panel.MultiDevice
                        sourceComponent: MultiDevicePropertiesArea {
                            aggrObject: multi_device.current ? selection.multiDeviceObject : null
                        }
                    }
                    PropertiesPanelLoader {
                        id: multi_abonent
                        objectName: "multiAbonentPanel"
                        current: pane.panel === PropertiesArea.Panel.MultiAbonent
                        sourceComponent: MultiAbonentAndMultiIntercomAbonentPropertiesArea {
                            borderType: 2
                            layoutSpacing: 0
                            abonentAggrObject: multi_abonent.current ? selection.multiAbonentObject : null
                            icomAbonentAggrObject: multi_abonent.current ? selection.multiIntercomAbonentObject : null
                        }
                    }
                    PropertiesPanelLoader {
                        id: multi_member
                        objectName: "multiMemberPanel"
                        current: pane.panel === PropertiesArea.Panel.MultiMember
                        sourceComponent: MultiIntercomAbonentPropertiesArea {
                            aggrObject: multi_member.current ? selection.multiIntercomAbonentObject : null
                        }
                    }
                    PropertiesPanelLoader {
                        id: multi_connection
                        objectName: "multiConnectionPanel"
                        current: pane.panel === PropertiesArea.Panel.MultiConnection
                        sourceComponent: MultiIcomConnectionAndMultiIcomAbonentPropertiesArea {
                            borderType: 1
                            layoutSpacing: 6
                            onlyGroups: selection.selectionState === ObjectSelection.State.MultipleGroups
                            icomConnectionAggrObject: multi_connection.current ? selection.multiIntercomConnectionObject
                                                                               : null
                            icomAbonentAggrObject: multi_connection.current ? selection.multiIntercomAbonentObject : null
                        }
                    }
                }
            }
        }
    }
}
