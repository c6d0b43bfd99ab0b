// The parameter page of the state machine field editor: one cell per
// parameter of the chosen capability, two side by side, each with the
// control of the parameter's kind (a list, a combo box, the GPIO number or
// the message). The controls write into the editor's automation object
// (the message into its message object) and compose the result again; the
// lists of dependent parameters follow the device, abonent and automation
// id the edit object last took. A kind the page does not know gets an
// empty cell. The file leaves `pragma ComponentBehavior: Bound` out: Qt 6.4
// refuses to let a Loader create a bound component (in a context of the
// Loader's own).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

GridView {
    id: page

    required property StateMachineEditAreaBase area

    // The entries of kind `kind` for the chosen capability.
    function valuesOf(kind: int): var {
        return page.area.stateMachineEditObject.getAllParameterValues(page.area.stateMachineFieldType, kind,
                                                                       page.area.currentId)
    }

    // A combo box of fixed entries; it shows the stored value (the first
    // entry, stored, when the entries lack it).
    component ComboBoxItem: Item {
        id: combo_item

        required property string text
        required property string propertyName
        required property int automationParameterType

        ColumnLayout {
            anchors { fill: parent; margins: 3 }

            Label { objectName: "parameterTitle"; text: combo_item.text }
            ComboBox {
                id: combo
                objectName: "parameterComboBox"

                textRole: "data"
                model: page.area.stateMachineEditObject ? page.valuesOf(combo_item.automationParameterType) : null
                Component.onCompleted: {
                    const entries = combo.model ?? []
                    if (entries.length === 0)
                        return
                    const stored = page.area.automationObject[combo_item.propertyName]
                    const at = entries.findIndex(entry => entry.data === stored)
                    if (at >= 0) {
                        combo.currentIndex = at
                        return
                    }
                    combo.currentIndex = 0
                    page.area.automationObject[combo_item.propertyName] = entries[0].data
                }
                onActivated: index => {
                    const data = combo.model[index].data
                    if (page.area.automationObject[combo_item.propertyName] === data)
                        return
                    page.area.automationObject[combo_item.propertyName] = data
                    page.area.createStateMachineId()
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    // The modal window's message; it shows the text kept in the message
    // object.
    component MessageItem: Item {
        id: message_item

        required property string title
        required property string propertyName

        ColumnLayout {
            anchors { fill: parent; margins: 3 }

            Label { objectName: "parameterTitle"; text: message_item.title }
            TextField {
                id: message_field
                objectName: "messageField"

                Layout.fillWidth: true
                Component.onCompleted: message_field.text = page.area.messageObject[message_item.propertyName]
                onTextChanged: {
                    if (page.area.messageObject[message_item.propertyName] === message_field.text)
                        return
                    page.area.messageObject[message_item.propertyName] = message_field.text
                    page.area.createStateMachineId()
                    page.area.stateMachineEditObject.checkCanCreateIdWithParameterValue(
                                OrvCommonUi.Enums.AutomationParameterType.Message, message_field.text)
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    // The lists, by the signals that change what they offer.
    component DeviceList: StateMachineParameterList {
        area: page.area
        title: qsTranslate("StateMachineEditArea", "Device Name")
        propertyName: "DeviceId"
        model: page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.DeviceId)
    }
    component AbonentList: StateMachineParameterList {
        id: abonent_list
        area: page.area
        title: qsTranslate("StateMachineEditArea", "Abonent Name")
        propertyName: "AbonentId"
        model: page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.AbonentId)

        Connections {
            target: page.area.stateMachineEditObject
            function onParamDeviceIdChanged() {
                abonent_list.model = page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.AbonentId)
                abonent_list.clearIndex()
            }
            function onParamAutomationIdChanged() {
                abonent_list.model = page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.AbonentId)
                const chosen = page.area.automationObject.AbonentId
                if (chosen !== "")
                    abonent_list.setIndexByValue(chosen)
                else
                    abonent_list.clearIndex()
            }
        }
    }
    component AutomationIdList: StateMachineParameterList {
        id: automation_list
        area: page.area
        title: qsTranslate("StateMachineEditArea", "Automation ID")
        propertyName: "AutomationId"
        model: page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.AutomationId)

        Connections {
            target: page.area.stateMachineEditObject
            function onParamAbonentIdChanged() {
                automation_list.model = page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.AutomationId)
                const chosen = page.area.automationObject.AutomationId
                if (chosen !== "")
                    automation_list.setIndexByValue(chosen)
                else
                    automation_list.clearIndex()
            }
        }
    }
    component ConnectionStateList: StateMachineParameterList {
        id: state_list
        area: page.area
        title: qsTranslate("StateMachineEditArea", "Connection State")
        propertyName: "IntercomConnectionState"
        useModelValue: true
        model: page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.IntercomConnectionState)

        function reload() {
            state_list.model = page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.IntercomConnectionState)
            state_list.clearIndex()
        }

        Connections {
            target: page.area.stateMachineEditObject
            function onParamAbonentIdChanged() { state_list.reload() }
            function onParamAutomationIdChanged() { state_list.reload() }
        }
    }

    width: page.area.width - page.area.listViewWidth - Style.defaultMargin
    interactive: false
    cellWidth: page.area.gridCellWidth
    cellHeight: page.area.gridCellHeight
    model: page.area.stateMachineEditObject ? page.area.stateMachineEditObject.getAllParametersById(
                                                  page.area.stateMachineFieldType, page.area.currentId)
                                            : null

    delegate: Item {
        id: cell

        required property var modelData
        readonly property int kind: cell.modelData.param

        width: page.cellWidth
        height: page.cellHeight

        Rectangle {
            x: Style.defaultMargin / 2
            y: Style.defaultMargin / 2
            width: page.area.gridCellWidth - 8
            height: 242
            color: "transparent"

            Loader {
                objectName: "parameterCell"
                anchors.fill: parent
                sourceComponent: {
                    const P = OrvCommonUi.Enums.AutomationParameterType
                    switch (cell.kind) {
                    case P.DeviceId:
                    case P.UiDeviceId:
                        return device_list
                    case P.GpioPinNum:
                        return gpio_cell
                    case P.AbonentId:
                        return abonent_list_cell
                    case P.AutomationId:
                        return automation_list_cell
                    case P.IntercomConnectionState:
                        return state_list_cell
                    case P.SipStatus:
                        return sip_list
                    case P.ServerRole:
                        return server_role_box
                    case P.OnOff:
                        return on_off_box
                    case P.SwitchOperation:
                        return switch_box
                    case P.Direction:
                        return direction_box
                    case P.Message:
                        return message_cell
                    }
                    return null
                }
            }
        }

        Component { id: device_list; DeviceList {} }
        Component { id: abonent_list_cell; AbonentList {} }
        Component { id: automation_list_cell; AutomationIdList {} }
        Component { id: state_list_cell; ConnectionStateList {} }
        Component {
            id: sip_list
            StateMachineParameterList {
                area: page.area
                title: qsTranslate("StateMachineEditArea", "SIP status")
                propertyName: "SipStatus"
                model: page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.SipStatus)
            }
        }
        Component {
            id: server_role_box
            ComboBoxItem {
                text: qsTranslate("StateMachineEditArea", "Server role")
                propertyName: "ServerRole"
                automationParameterType: OrvCommonUi.Enums.AutomationParameterType.ServerRole
            }
        }
        Component {
            id: on_off_box
            ComboBoxItem {
                text: qsTranslate("StateMachineEditArea", "ON / OFF")
                propertyName: "OnOff"
                automationParameterType: OrvCommonUi.Enums.AutomationParameterType.OnOff
            }
        }
        Component {
            id: switch_box
            ComboBoxItem {
                text: qsTranslate("StateMachineEditArea", "Switch operation")
                propertyName: "SwitchOperation"
                automationParameterType: OrvCommonUi.Enums.AutomationParameterType.SwitchOperation
            }
        }
        Component {
            id: direction_box
            ComboBoxItem {
                text: qsTranslate("StateMachineEditArea", "Direction")
                propertyName: "Direction"
                automationParameterType: OrvCommonUi.Enums.AutomationParameterType.Direction
            }
        }
        Component {
            id: message_cell
            MessageItem { title: qsTranslate("StateMachineEditArea", "Message"); propertyName: "message" }
        }
        Component {
            id: gpio_cell
            Item {
                ColumnLayout {
                    anchors { fill: parent; margins: 3 }

                    Label { objectName: "parameterTitle"; text: qsTranslate("StateMachineEditArea", "GPIO number") }
                    SpinBox {
                        id: gpio_spin
                        objectName: "gpioSpinBox"

                        // The pins of the device the edit object last took.
                        property int pinAmount: 0
                        // Values set while the box is made are no change.
                        property bool ready: false

                        function getPinAmount(): int {
                            return page.valuesOf(OrvCommonUi.Enums.AutomationParameterType.GpioPinNum).length
                        }

                        Layout.preferredWidth: 150
                        editable: true
                        from: 1
                        // Pin 1 while no device offers pins: the box is off
                        // then, and shows no number that is not a pin.
                        to: Math.max(1, gpio_spin.pinAmount)
                        enabled: gpio_spin.pinAmount > 0
                        Component.onCompleted: {
                            gpio_spin.pinAmount = gpio_spin.getPinAmount()
                            gpio_spin.ready = true
                        }
                        onValueChanged: {
                            if (!gpio_spin.ready)
                                return
                            page.area.automationObject.GpioPinNum = gpio_spin.value
                            page.area.createStateMachineId()
                        }

                        Connections {
                            target: page.area.stateMachineEditObject
                            function onParamDeviceIdChanged() {
                                gpio_spin.pinAmount = gpio_spin.getPinAmount()
                                if (gpio_spin.value > gpio_spin.to)
                                    gpio_spin.value = gpio_spin.to
                            }
                        }
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }
}
