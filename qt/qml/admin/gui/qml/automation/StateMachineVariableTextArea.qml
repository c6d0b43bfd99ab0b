// A condition text of a state machine, typed by the administrator, with the
// helpers that append at its end, wherever the cursor is: "VAR" asks its
// host for a variable reference (the editor popup), "!=" offers the
// operators. The host appends what they give and calls `update()`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Rectangle {
    id: condition

    property string title
    required property string propertyName
    required property AutomationStateMachineObject object
    property bool checkError: false
    property int footerHeight: 0
    // Whether the object takes edits (one gone from the server does not).
    readonly property bool objectUsable: !!condition.object && condition.object.valid

    signal addClicked()
    signal addConditionalOperator(string str)

    // After the object's text changed behind the area's back.
    function update() { condition_text.updateText() }

    radius: 2
    color: condition.palette.base
    border.width: 1
    border.color: condition.palette.midlight

    QtObject {
        id: ctx

        // The items of the "!=" menu and the texts they append.
        readonly property var operators: [
            { "text": qsTr("Insert EQUALS operator"), "operatorText": "= " },
            { "text": qsTr("Insert NOT EQUALS operator"), "operatorText": "!= " },
            { "text": qsTr("Insert logical AND"), "operatorText": "and " },
            { "text": qsTr("Insert logical OR"), "operatorText": "or " },
            { "text": qsTr("Insert logical NOT"), "operatorText": "not " },
            { "text": qsTr("Insert brackets"), "operatorText": "()" }
        ]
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
                enabled: condition.objectUsable
                Layout.preferredWidth: 40; Layout.preferredHeight: Style.defaultControlHeight
                onClicked: condition.addClicked()
            }
            Button {
                id: operator_button
                objectName: "operatorButton"
                text: "!="
                enabled: condition.objectUsable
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
