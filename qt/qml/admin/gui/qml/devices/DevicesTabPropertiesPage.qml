// The Properties page of the Devices tab: Apply, Reset and "Reset all
// abonents' titles" over the panel that fits the selection the tab handed
// over (`selection`): the multi-device panel for several devices, the
// device-and-abonent panel for a device shown as one abonent or a service
// device (with its abonent's channels), the device-with-abonents page for any other device, nothing for
// anything else. Edits follow the panel shown; with "autoApplyChanges" on
// they are applied as soon as they are made.
//
// The panels other than the empty one are each made when first shown and
// kept after: the tab opens without building them.
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: page

    required property DevicesTabDialogs dialogs
    // The Devices tab is the main area's current one.
    required property bool isCurrent
    required property bool autoApply

    // The tab's deferred copy of the table's selection.
    readonly property alias selection: props_object_selection
    readonly property alias modifiedByUser: props_stack.modifiedByUser
    // The least width of the property panels: a narrower side scrolls.
    readonly property int leastWidth: 250

    function applyChanges() { props_stack.applyChanges() }
    function resetChanges() { props_stack.resetChanges() }

    QtObject {
        id: priv

        readonly property var device: props_object_selection.device
        readonly property var abonent: props_object_selection.abonent
        readonly property var aggregate: props_object_selection.multiDeviceObject

        function isModified(object: var): bool {
            return !!object && object.modified === true
        }
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
        // The child for the selection: by its state, and for one object
        // by what it is.
        function choose(): Item {
            const state = props_object_selection.selectionState
            if (state === ObjectSelection.State.MultipleDevices)
                return multi_device_props
            if (state !== ObjectSelection.State.SingleObject)
                return properties_empty
            const object = props_object_selection.singleObject
            if (!object || object.type !== Enums.EntryType.Device)
                return properties_empty
            if (object.alwaysOneAbonent === true || object.isServiceDevice === true)
                return always_one_abonent_props
            return dev_and_abos_properties_area
        }
        function autoApplyNow() {
            if (props_stack.modifiedByUser && page.isCurrent && page.autoApply)
                props_stack.applyChanges()
        }
    }

    // A narrow pane wraps the buttons onto further lines.
    Flow {
        id: buttons
        objectName: "devicesPropertiesButtons"
        spacing: 5
        Layout.fillWidth: true
        Layout.preferredHeight: buttons.implicitHeight

        CommonOrvButton {
            objectName: "devicesApplyButton"
            text: qsTranslate("DevicesTabArea", "Apply")
            enabled: props_stack.modifiedByUser
            onClicked: props_stack.applyChanges()
        }
        CommonOrvButton {
            objectName: "devicesResetButton"
            text: qsTranslate("DevicesTabArea", "Reset")
            enabled: props_stack.modifiedByUser
            onClicked: props_stack.resetChanges()
        }
        CommonOrvButton {
            objectName: "devicesResetAbonentsTitlesButton"
            text: qsTranslate("DevicesTabArea", "Reset all abonents' titles")
            visible: props_stack.currentItem === dev_and_abos_properties_area
            enabled: props_stack.currentItem === dev_and_abos_properties_area
            onClicked: page.dialogs.confirmMassRename(priv.device)
        }
    }

    StackLayout {
        id: props_stack
        objectName: "devicesPropertiesStack"

        readonly property Item currentItem: priv.choose()
        readonly property bool modifiedByUser: {
            if (props_stack.currentItem === multi_device_props)
                return priv.isModified(priv.aggregate)
            if (props_stack.currentItem === always_one_abonent_props)
                return !!always_one_abonent_props.area && (always_one_abonent_props.area.modifiedByUser
                                                           || priv.isModified(always_one_abonent_props.channels))
            if (props_stack.currentItem === dev_and_abos_properties_area)
                return dev_and_abos_properties_area.modifiedByUser
            return false
        }

        function applyChanges() {
            if (props_stack.currentItem === multi_device_props) {
                if (priv.aggregate)
                    priv.aggregate.apply()
            } else if (props_stack.currentItem === always_one_abonent_props) {
                if (always_one_abonent_props.area)
                    always_one_abonent_props.area.applyChanges()
                if (always_one_abonent_props.channels)
                    always_one_abonent_props.channels.apply()
            } else if (props_stack.currentItem === dev_and_abos_properties_area) {
                dev_and_abos_properties_area.applyChanges()
            }
        }
        function resetChanges() {
            if (props_stack.currentItem === multi_device_props) {
                if (priv.aggregate)
                    priv.aggregate.reset()
            } else if (props_stack.currentItem === always_one_abonent_props) {
                if (always_one_abonent_props.area)
                    always_one_abonent_props.area.resetChanges()
                if (priv.isModified(always_one_abonent_props.channels))
                    always_one_abonent_props.channels.reset()
            } else if (props_stack.currentItem === dev_and_abos_properties_area) {
                dev_and_abos_properties_area.resetChanges()
            }
        }

        currentIndex: props_stack.currentItem.StackLayout.index
        Layout.fillWidth: true
        Layout.fillHeight: true

        onModifiedByUserChanged: {
            if (props_stack.modifiedByUser && page.isCurrent && page.autoApply)
                priv.later(priv.autoApplyNow)
        }

        Item {
            id: properties_empty
            objectName: "devicesPropertiesEmpty"

            ObjectSelection {
                id: props_object_selection
            }
        }
        // A device shown as one abonent, or a service device: the device
        // with its abonent in one column of groups. The page applies the
        // edits, so the area does not apply them itself.
        CommonScrollFlickable {
            id: always_one_abonent_props
            objectName: "devicesAlwaysOneAbonentProps"

            readonly property bool current: props_stack.currentItem === always_one_abonent_props
            readonly property DeviceAndAbonentPropertiesArea area: area_loader.item as DeviceAndAbonentPropertiesArea
            // The area's own aggregate of the abonent's channels: its edits
            // count and go with the device's.
            readonly property var channels: always_one_abonent_props.area
                                            ? always_one_abonent_props.area.icomAbonentAggrObject : null

            Layout.minimumWidth: page.leastWidth
            Layout.maximumWidth: 500

            onCurrentChanged: {
                if (current)
                    area_loader.active = true
            }

            Loader {
                id: area_loader
                active: false
                sourceComponent: DeviceAndAbonentPropertiesArea {
                    objectName: "devicesDeviceAndAbonentArea"
                    device: always_one_abonent_props.current ? priv.device : null
                    abonent: always_one_abonent_props.current ? priv.abonent : null
                    appliesChangesItself: false
                }
            }
        }
        CommonScrollFlickable {
            id: multi_device_props
            objectName: "devicesMultiDeviceProps"

            readonly property bool current: props_stack.currentItem === multi_device_props

            Layout.minimumWidth: page.leastWidth
            Layout.maximumWidth: 500

            onCurrentChanged: {
                if (current)
                    multi_device_loader.active = true
            }

            Loader {
                id: multi_device_loader
                active: false
                sourceComponent: MultiDevicePropertiesArea {
                    objectName: "devicesMultiDevicePropertiesArea"
                    aggrObject: multi_device_props.current ? priv.aggregate : null
                }
            }
        }
        // A device with several abonents: its page, made when first shown
        // and kept after. The page applies the edits it collects.
        Item {
            id: dev_and_abos_properties_area
            objectName: "devicesDeviceAndAbonentsArea"

            readonly property bool current: props_stack.currentItem === dev_and_abos_properties_area
            readonly property DeviceAndMultipleAbonentsArea area: dev_and_abos_loader.item as DeviceAndMultipleAbonentsArea
            readonly property bool modifiedByUser: !!dev_and_abos_properties_area.area
                                                   && dev_and_abos_properties_area.area.modifiedByUser

            function applyChanges() {
                if (dev_and_abos_properties_area.area)
                    dev_and_abos_properties_area.area.applyChanges()
            }
            function resetChanges() {
                if (dev_and_abos_properties_area.area)
                    dev_and_abos_properties_area.area.resetChanges()
            }

            onCurrentChanged: {
                if (current)
                    dev_and_abos_loader.active = true
            }

            Loader {
                id: dev_and_abos_loader
                anchors.fill: parent
                active: false
                sourceComponent: DeviceAndMultipleAbonentsArea {
                    objectName: "devicesDeviceAndMultipleAbonentsArea"
                    device: dev_and_abos_properties_area.current ? priv.device : null
                }
            }
        }
    }
}
