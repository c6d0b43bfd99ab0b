// The properties of one automation state machine, shown beside the state
// machines table: its name, kind, enabled flag and comment, the startup
// condition, the on and off events, the on and off conditions, the on and
// off actions, the trigger count with its reset, and the errors the server
// reports. Every control reads and writes the state machine object: the
// edits stay in its unsaved values until the page applies or drops them.
// A machine of kind ConditionOperated has no events and one condition.
//
// Conditions are typed; "!=" appends an operator at the end, the editor
// popup a variable reference. Events and actions are id lists, added only
// through that popup and removed here one at a time. One popup per field
// (seven) appends what the administrator composed.
//
// The blocks' heights are kept in the settings ("StateMachinesProperties").
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    // The machine edited; a new one while the page creates one.
    property AutomationStateMachineObject stateMachineObject: null
    // The automation tab's device filter, for the editor popups.
    property list<string> includedDeviceIds: []
    readonly property bool modified: !!root.stateMachineObject && root.stateMachineObject.modified
    // The height the panel needs, its margins included, for the page's
    // scroll view.
    readonly property int contentHeight: column.implicitHeight + 2 * Style.defaultMargin
    // What the Name field shows, written into the object or not yet.
    readonly property string userName: name_field.text
    // The lint of Qt 6.4 knows the other module's enumeration as no
    // property type.
    // qmllint disable type
    readonly property bool isFullAutomatonType: !!root.stateMachineObject
                                                && root.stateMachineObject.automatonType === OrvCommonUi.Enums.AutomatonType.Full
    // qmllint enable type
    readonly property int textAreaHeight: 84
    // Two blocks side by side at their minimum, with spacing and margins.
    readonly property int minimumContentWidth: 2 * 300 + 3 * Style.defaultMargin

    function applyChanges() {
        if (root.stateMachineObject)
            root.stateMachineObject.applyChanges(true)
    }
    function resetChanges() {
        if (root.stateMachineObject)
            root.stateMachineObject.resetChanges()
    }
    // The list property `property_name` with `str` after its last entry.
    function addStringInList(str: string, property_name: string) {
        if (!ctx.objectUsable)
            return
        const list = Array.from(root.stateMachineObject[property_name] ?? [])
        list.push(str)
        root.stateMachineObject[property_name] = list
    }
    // The text property `property_name` with `str` at its end, with nothing
    // between: the administrator places spaces and operands.
    function addStringInText(str: string, property_name: string) {
        if (!ctx.objectUsable)
            return
        root.stateMachineObject[property_name] = (root.stateMachineObject[property_name] ?? "") + str
    }

    visible: !!root.stateMachineObject
    implicitWidth: column.implicitWidth + 2 * Style.defaultMargin
    implicitHeight: root.contentHeight

    QtObject {
        id: ctx

        // An object that is gone from the server takes no edits.
        readonly property bool objectUsable: !!root.stateMachineObject && root.stateMachineObject.valid
        // The lint of Qt 6.4 knows no quint32.
        // qmllint disable type
        readonly property string triggerCounterText: root.stateMachineObject ? String(root.stateMachineObject.triggerCounter) : ""
        // qmllint enable type
        readonly property int blockHeight: root.textAreaHeight + Style.defaultControlHeight + 2 * Style.itemsMargin
        readonly property int footerHeight: Style.defaultControlHeight - 5
        readonly property int borderWidth: 1
        readonly property int startupBlockHeight: ctx.blockHeight + 3 * ctx.borderWidth + ctx.footerHeight
        readonly property color faintShadow: Qt.rgba(root.palette.shadow.r, root.palette.shadow.g,
                                                      root.palette.shadow.b, 0.2)
        // The field kinds of the lists' popups.
        // qmllint disable type
        readonly property int eventTypes: OrvCommonUi.Enums.StateMachineField.EventTypes
        readonly property int actionTypes: OrvCommonUi.Enums.StateMachineField.ActionTypes
        // qmllint enable type
        // The resizable blocks by the keys of their stored heights.
        function blocks(): var {
            return {
                "startupConditionHeight": startup_block,
                "eventsHeight": events_block,
                "conditionsHeight": conditions_block,
                "actionsHeight": actions_block,
                "validationErrorsHeight": validation_errors_block,
                "runtimeErrorsHeight": runtime_errors_block
            }
        }
    }

    CommonSettings {
        id: settings
        category: "StateMachinesProperties"

        property int startupConditionHeight: ctx.startupBlockHeight
        property int eventsHeight: ctx.blockHeight
        property int conditionsHeight: ctx.blockHeight
        property int actionsHeight: ctx.blockHeight
        property int validationErrorsHeight: root.textAreaHeight
        property int runtimeErrorsHeight: root.textAreaHeight
    }

    Component.onCompleted: {
        const blocks = ctx.blocks()
        for (const key in blocks)
            blocks[key].height = settings[key]
    }
    Component.onDestruction: {
        const blocks = ctx.blocks()
        for (const key in blocks)
            settings[key] = blocks[key].height
        settings.sync()
    }

    // A block the user makes higher or lower with its corner.
    component Block: CommonResizableItem {
        xResize: false
        minimumHeight: root.textAreaHeight
        height: ctx.blockHeight
        Layout.fillWidth: true
        Layout.minimumWidth: 300
    }

    // A condition box of the panel with its variable popup: operators and
    // composed references go at the end of the machine's text.
    component ConditionBox: StateMachineVariableTextArea {
        id: box

        required property string headerText

        function append(str: string) {
            root.addStringInText(str, box.propertyName)
            box.update()
        }

        object: root.stateMachineObject
        onAddConditionalOperator: str => box.append(str)
        onAddClicked: box_popup.initOpen(root.stateMachineObject?.id ?? "")

        EditPopup {
            id: box_popup
            // qmllint disable type
            stateMachineFieldType: OrvCommonUi.Enums.StateMachineField.VariableTypes
            // qmllint enable type
            propertyName: box.propertyName
            headerText: box.headerText
            onAddString: str => box.append(str)
        }
    }

    // An id list of the panel with its popup: a composed entry goes after
    // the list's last one.
    component FieldsList: StateMachineFieldsListView {
        id: list

        required property int fieldType
        required property string headerText

        object: root.stateMachineObject
        Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
        onAddClicked: list_popup.initOpen(root.stateMachineObject?.id ?? "")

        EditPopup {
            id: list_popup
            stateMachineFieldType: list.fieldType
            propertyName: list.propertyName
            headerText: list.headerText
            onAddString: str => root.addStringInList(str, list.propertyName)
        }
    }

    component EditPopup: StateMachineEditPopup {
        objectName: "stateMachineEditPopup"
        stateMachineObject: root.stateMachineObject
        includedDeviceIds: root.includedDeviceIds
    }

    // An error text of the server, on the error background while there is
    // one.
    component ErrorBlock: CommonResizableItem {
        id: errors

        property string propertyName

        xResize: false
        height: root.textAreaHeight
        Layout.fillWidth: true

        CommonObjectTextArea {
            anchors.fill: parent
            object: root.stateMachineObject
            propertyName: errors.propertyName
            readOnly: true
            checkError: true
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: ctx.borderWidth
            border.color: ctx.faintShadow
        }
    }

    ColumnLayout {
        id: column

        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Style.defaultMargin }
        spacing: Style.defaultLayoutSpacing

        GridLayout {
            columns: 3
            columnSpacing: Style.defaultMargin
            rowSpacing: Style.itemsMargin
            Layout.fillWidth: true

            Label { text: qsTr("Name"); Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            Label { text: qsTr("Type"); Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
            Item { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0 }

            CommonObjectTextField {
                id: name_field
                objectName: "stateMachineName"
                object: root.stateMachineObject
                propertyName: "userName"
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            CommonObjectComboBox {
                objectName: "stateMachineType"
                object: root.stateMachineObject
                propertyName: "automatonType"
                model: OrvCommonUi.EnumConvert.getAllAutomationTypes(Qt.uiLanguage)
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
            }
            RowLayout {
                spacing: Style.itemsMargin
                Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

                CommonObjectCheckBox { objectName: "stateMachineEnabled"; object: root.stateMachineObject; propertyName: "enabled" }
                Label { text: qsTr("State machine enabled"); elide: Text.ElideRight; Layout.fillWidth: true }
            }
        }

        RowLayout {
            spacing: Style.defaultMargin
            Layout.fillWidth: true

            Label { text: qsTr("Comment") }
            CommonObjectTextField { objectName: "stateMachineComment"; object: root.stateMachineObject; propertyName: "comment"; Layout.fillWidth: true }
        }

        Block {
            id: startup_block
            objectName: "startupConditionBlock"
            height: ctx.startupBlockHeight

            ConditionBox {
                objectName: "startConditionOnBox"
                anchors.fill: parent
                title: qsTr("Startup condition")
                headerText: qsTr("start variable")
                propertyName: "startConditionOn"
                footerHeight: ctx.footerHeight
            }
            RowLayout {
                anchors { left: parent.left; bottom: parent.bottom; margins: Style.itemsMargin }
                height: ctx.footerHeight
                spacing: Style.itemsMargin

                CommonObjectCheckBox { objectName: "startActionsEnabled"; object: root.stateMachineObject; propertyName: "startActionsEnabled" }
                Label { text: qsTr("Permission to perform an action at startup") }
            }
        }

        Block {
            id: events_block
            objectName: "eventsBlock"
            visible: root.isFullAutomatonType

            RowLayout {
                anchors.fill: parent
                spacing: Style.defaultMargin

                FieldsList {
                    objectName: "eventsOnIdList"
                    title: qsTr("On events")
                    headerText: qsTr("on event")
                    propertyName: "eventsOnId"
                    fieldType: ctx.eventTypes
                }
                FieldsList {
                    objectName: "eventsOffIdList"
                    title: qsTr("Off events")
                    headerText: qsTr("off event")
                    propertyName: "eventsOffId"
                    fieldType: ctx.eventTypes
                }
            }
        }

        Block {
            id: conditions_block
            objectName: "conditionsBlock"

            RowLayout {
                anchors.fill: parent
                spacing: Style.defaultMargin

                ConditionBox {
                    objectName: "conditionOnBox"
                    title: root.isFullAutomatonType ? qsTr("On condition") : qsTr("Condition")
                    headerText: qsTr("on variable")
                    propertyName: "conditionOn"
                    Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                }
                ConditionBox {
                    objectName: "conditionOffBox"
                    visible: root.isFullAutomatonType
                    title: qsTr("Off condition")
                    headerText: qsTr("off variable")
                    propertyName: "conditionOff"
                    Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                }
            }
        }

        Block {
            id: actions_block
            objectName: "actionsBlock"

            RowLayout {
                anchors.fill: parent
                spacing: Style.defaultMargin

                FieldsList {
                    objectName: "actionsOnList"
                    title: qsTr("On actions")
                    headerText: qsTr("on action")
                    propertyName: "actionsOn"
                    fieldType: ctx.actionTypes
                }
                FieldsList {
                    objectName: "actionsOffList"
                    title: qsTr("Off actions")
                    headerText: qsTr("off action")
                    propertyName: "actionsOff"
                    fieldType: ctx.actionTypes
                }
            }
        }

        RowLayout {
            spacing: Style.defaultMargin
            Layout.alignment: Qt.AlignRight

            Label { text: qsTr("Trigger count") }
            CommonReadOnlyTextField { objectName: "triggerCounter"; text: ctx.triggerCounterText; Layout.preferredWidth: 50 }
            Button {
                objectName: "resetTriggerCounter"
                text: qsTr("Reset")
                enabled: ctx.objectUsable
                onClicked: root.stateMachineObject.resetTriggerCounter()
            }
        }

        Label { text: qsTr("Validation errors") }
        ErrorBlock { id: validation_errors_block; objectName: "validationErrorsBlock"; propertyName: "validationErrorStr" }
        Label { text: qsTr("Runtime errors") }
        ErrorBlock { id: runtime_errors_block; objectName: "runtimeErrorsBlock"; propertyName: "errorStr" }
    }
}
