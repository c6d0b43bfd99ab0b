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
// through that popup (not part of the panel yet: its buttons stay disabled)
// and removed here one at a time.
//
// The blocks' heights are kept in the settings ("StateMachinesProperties").
// The condition box and the list box are inline components: they read the
// panel's object and sizes, which apart they would need handed in one by one.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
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
        // The items of the "!=" menu and the texts they append.
        readonly property var operators: [
            { "text": qsTr("Insert EQUALS operator"), "operatorText": "= " },
            { "text": qsTr("Insert NOT EQUALS operator"), "operatorText": "!= " },
            { "text": qsTr("Insert logical AND"), "operatorText": "and " },
            { "text": qsTr("Insert logical OR"), "operatorText": "or " },
            { "text": qsTr("Insert logical NOT"), "operatorText": "not " },
            { "text": qsTr("Insert brackets"), "operatorText": "()" }
        ]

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

    Settings {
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

    // A condition text of the object, typed by the administrator, with the
    // helpers that append a variable reference ("VAR") or an operator at its
    // end, wherever the cursor is.
    component StateMachineVariableTextArea: Rectangle {
        id: condition

        property string title
        required property string propertyName
        required property AutomationStateMachineObject object
        property bool checkError: false
        property int footerHeight: 0

        signal addClicked()
        signal addConditionalOperator(string str)

        // After the object's text changed behind the area's back.
        function update() { condition_text.updateText() }

        radius: 2
        color: root.palette.base
        border.width: ctx.borderWidth
        border.color: root.palette.midlight
        onAddConditionalOperator: str => {
            root.addStringInText(str, condition.propertyName)
            condition.update()
        }

        ColumnLayout {
            anchors { fill: parent; margins: Style.itemsMargin }
            spacing: 0

            RowLayout {
                spacing: Style.itemsMargin
                Layout.fillWidth: true; Layout.preferredHeight: Style.defaultControlHeight

                Label { objectName: "conditionTitle"; text: condition.title; elide: Text.ElideRight; Layout.fillWidth: true }
                Button {
                    objectName: "variableButton"
                    text: "VAR"
                    // The variable popup comes with the editor popup.
                    enabled: false
                    Layout.preferredWidth: 40; Layout.preferredHeight: Style.defaultControlHeight
                    onClicked: condition.addClicked()
                }
                Button {
                    id: operator_button
                    objectName: "operatorButton"
                    text: "!="
                    enabled: ctx.objectUsable
                    Layout.preferredWidth: 40; Layout.preferredHeight: Style.defaultControlHeight
                    onClicked: operator_menu.open()

                    Menu {
                        id: operator_menu
                        objectName: "operatorMenu"
                        y: operator_button.height

                        Instantiator {
                            model: ctx.operators
                            onObjectAdded: (index, object) => operator_menu.insertItem(index, object)
                            onObjectRemoved: (index, object) => operator_menu.removeItem(object)

                            MenuItem {
                                id: operator_item
                                required property var modelData
                                text: operator_item.modelData.text
                                onTriggered: condition.addConditionalOperator(operator_item.modelData.operatorText)
                            }
                        }
                    }
                }
            }
            CommonObjectTextArea {
                id: condition_text
                objectName: "conditionText"
                object: condition.object
                propertyName: condition.propertyName
                checkError: condition.checkError
                Layout.fillWidth: true; Layout.fillHeight: true
            }
            Item { visible: condition.footerHeight > 0; Layout.fillWidth: true; Layout.preferredHeight: condition.footerHeight }
        }
    }

    // An id list of the object: entries added by the editor popup ("Add"),
    // the current one removed ("Delete").
    component StateMachineFieldsListView: Rectangle {
        id: fields

        property string title: "Title"
        property string propertyName

        signal addClicked()

        // The list without its current entry goes back into the object.
        function deleteCurrent() {
            const at = entry_list.currentIndex
            const list = Array.from(root.stateMachineObject?.[fields.propertyName] ?? [])
            if (!ctx.objectUsable || at < 0 || at >= list.length)
                return
            list.splice(at, 1)
            root.stateMachineObject[fields.propertyName] = list
        }

        radius: 2
        color: root.palette.base
        border.width: ctx.borderWidth
        border.color: ctx.faintShadow
        Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1

        ColumnLayout {
            anchors { fill: parent; margins: Style.itemsMargin }
            spacing: 0

            RowLayout {
                spacing: Style.itemsMargin
                Layout.fillWidth: true; Layout.preferredHeight: Style.defaultControlHeight

                Label { objectName: "fieldsTitle"; text: fields.title; elide: Text.ElideRight; Layout.fillWidth: true }
                CommonIconButton {
                    objectName: "addEntryButton"
                    icon.source: Icons.add
                    ToolTip.text: qsTr("Add")
                    // The entries come from the editor popup, not built yet.
                    enabled: false
                    onClicked: fields.addClicked()
                }
                CommonIconButton {
                    objectName: "deleteEntryButton"
                    icon.source: Icons.deleteIcon
                    ToolTip.text: qsTr("Delete")
                    enabled: ctx.objectUsable && entry_list.currentIndex >= 0
                    onClicked: fields.deleteCurrent()
                }
            }
            ListView {
                id: entry_list
                objectName: "entryList"

                clip: true
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                model: root.stateMachineObject?.[fields.propertyName] ?? []
                Layout.fillWidth: true; Layout.fillHeight: true
                // A new list (another machine, an entry removed) has no
                // current entry: Delete removes only one that was chosen.
                onModelChanged: entry_list.currentIndex = -1

                ScrollBar.vertical: ScrollBar {
                    policy: entry_list.contentHeight > entry_list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                delegate: Rectangle {
                    id: entry_row
                    objectName: "entryRow"

                    required property int index
                    required property string modelData
                    readonly property bool current: entry_row.ListView.isCurrentItem

                    width: entry_list.width
                    height: 20
                    color: entry_row.current ? root.palette.highlight
                                             : entry_row.index % 2 === 0 ? root.palette.alternateBase : root.palette.base

                    Text {
                        anchors { fill: parent; leftMargin: Style.itemsMargin }
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: entry_row.modelData
                        color: entry_row.current ? root.palette.light : root.palette.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: mouse => {
                            if (mouse.modifiers === Qt.NoModifier)
                                entry_list.currentIndex = entry_row.index
                        }
                    }
                }
            }
        }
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
                model: OrvCommonUi.EnumConvert.getAllAutomationTypes()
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

            StateMachineVariableTextArea {
                objectName: "startConditionOnBox"
                anchors.fill: parent
                title: qsTr("Startup condition")
                propertyName: "startConditionOn"
                object: root.stateMachineObject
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

                StateMachineFieldsListView { objectName: "eventsOnIdList"; title: qsTr("On events"); propertyName: "eventsOnId" }
                StateMachineFieldsListView { objectName: "eventsOffIdList"; title: qsTr("Off events"); propertyName: "eventsOffId" }
            }
        }

        Block {
            id: conditions_block
            objectName: "conditionsBlock"

            RowLayout {
                anchors.fill: parent
                spacing: Style.defaultMargin

                StateMachineVariableTextArea {
                    objectName: "conditionOnBox"
                    title: root.isFullAutomatonType ? qsTr("On condition") : qsTr("Condition")
                    propertyName: "conditionOn"
                    object: root.stateMachineObject
                    Layout.fillWidth: true; Layout.fillHeight: true; Layout.preferredWidth: 1
                }
                StateMachineVariableTextArea {
                    objectName: "conditionOffBox"
                    visible: root.isFullAutomatonType
                    title: qsTr("Off condition")
                    propertyName: "conditionOff"
                    object: root.stateMachineObject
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

                StateMachineFieldsListView { objectName: "actionsOnList"; title: qsTr("On actions"); propertyName: "actionsOn" }
                StateMachineFieldsListView { objectName: "actionsOffList"; title: qsTr("Off actions"); propertyName: "actionsOff" }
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
