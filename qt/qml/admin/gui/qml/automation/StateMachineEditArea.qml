// The editor of one entry the administrator is about to add to a field of an
// automation state machine: an event, an action or a variable term. The
// left side lists the capabilities the server offers for the field's kind,
// the right side shows the chosen one's parameters (StateMachineParameterPage)
// or, for the mail action, the mail form (StateMachineMailForm), and the
// bottom row the composed entry, which the administrator may still change
// by hand. The popup around it sets the field kind and the edit object,
// clears the editor when it opens and takes the result.
//
// What the editor keeps and how it composes is its base's
// (StateMachineEditAreaBase), which the pieces take. The file leaves
// `pragma ComponentBehavior: Bound` out: Qt 6.4 refuses to let a Loader
// create a bound component (in a context of the Loader's own).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

StateMachineEditAreaBase {
    id: root

    // Makes row `new_index` of the capability list current; a row that is
    // current already composes nothing again.
    function changeIndex(new_index: int) {
        if (capability_list.currentIndex === new_index)
            return
        capability_list.currentIndex = new_index
        if (new_index < 0)
            return
        // The page changes with the id at once, so the composition sees
        // the new cells' values.
        root.currentId = capability_list.model[new_index].id
        root.createStateMachineId()
        // The message kept from earlier in this opening decides at once,
        // not the edit object's verdict on another capability.
        if (root.currentId === "modalWindow" && root.stateMachineEditObject)
            root.stateMachineEditObject.checkCanCreateIdWithParameterValue(
                        OrvCommonUi.Enums.AutomationParameterType.Message, root.messageObject.message)
    }
    function getStateMachineId(): string {
        return result_field.text
    }
    // Every opening starts with new objects, no capability chosen and the
    // result composed for none.
    function clearAll() {
        root.automationObject = root.initAutomationObject()
        root.mailObject = root.initMailObject()
        root.messageObject = root.initMessageObject()
        capability_list.currentIndex = -1
        root.currentId = ""
        root.createStateMachineId()
    }

    Connections {
        target: root
        function onComposed(text: string) { result_field.text = text }
        // A new edit object is a new opening's, for which nothing is chosen
        // yet: the former choice's page is not built again over it (its
        // lists read afresh) only to be cleared when the popup has opened.
        function onStateMachineEditObjectChanged() { root.currentId = "" }
    }

    Component {
        id: parameter_page
        StateMachineParameterPage { area: root }
    }
    Component {
        id: mail_form
        StateMachineMailForm { area: root }
    }

    RowLayout {
        anchors.fill: parent
        spacing: Style.defaultMargin

        Rectangle {
            id: capability_frame

            Layout.fillHeight: true
            Layout.preferredWidth: root.listViewWidth
            border.width: 1
            border.color: Qt.rgba(root.palette.shadow.r, root.palette.shadow.g, root.palette.shadow.b, 0.2)
            color: root.palette.base

            ListView {
                id: capability_list
                objectName: "capabilityList"

                anchors { fill: parent; margins: capability_frame.border.width }
                clip: true
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                model: root.stateMachineEditObject ? root.stateMachineEditObject.getAllFieldTypes(root.stateMachineFieldType)
                                                   : null

                delegate: ItemDelegate {
                    id: capability_row
                    objectName: "capabilityRow"

                    required property int index
                    required property var modelData
                    readonly property bool current: capability_row.index === capability_list.currentIndex

                    width: capability_frame.width - 2 * capability_frame.border.width
                    height: 40
                    background: Rectangle {
                        color: capability_row.current ? root.palette.highlight
                                                      : capability_row.index % 2 === 1 ? root.palette.base
                                                                                       : root.palette.alternateBase
                    }
                    contentItem: Item {}
                    onClicked: root.changeIndex(capability_row.index)

                    ColumnLayout {
                        anchors { fill: parent; topMargin: Style.itemsMargin; bottomMargin: Style.itemsMargin }
                        spacing: 3

                        Text {
                            objectName: "capabilityName"
                            Layout.fillWidth: true
                            Layout.leftMargin: 3
                            Layout.rightMargin: 3
                            elide: Text.ElideRight
                            text: capability_row.modelData.userName
                            color: capability_row.current ? root.palette.light : root.palette.text
                        }
                        Text {
                            objectName: "capabilityDescription"
                            Layout.fillWidth: true
                            Layout.leftMargin: 3
                            Layout.rightMargin: 3
                            elide: Text.ElideRight
                            text: capability_row.modelData.desc
                            color: capability_row.current ? root.palette.light : root.palette.dark
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "capabilityPage"
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: root.currentId === "SendMail" ? mail_form : parameter_page
            }
            RowLayout {
                Layout.fillWidth: true

                Label { text: qsTr("Result:") }
                CommonOrvTextField {
                    id: result_field
                    objectName: "resultField"
                    Layout.fillWidth: true
                }
            }
        }
    }
}
