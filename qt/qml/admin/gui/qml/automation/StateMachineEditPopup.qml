// The dialog in which the administrator builds one entry for a field of a
// state machine: the field editor framed by a title and "Add" / "Cancel".
// Every opening asks the machine's object for a new edit object, so the
// editor starts from nothing each time; "Add" hands the editor's result to
// the host, which appends it to the field.
//
// The title's source text begins with a Cyrillic "А" (the catalogue keeps
// it under exactly that text): keep it as it is.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

CommonIconlessDialog {
    id: root

    // A value of OrvCommonUi.Enums.StateMachineField.
    required property int stateMachineFieldType
    // The machine's property the entry is for.
    required property var propertyName
    // The field's name in the title.
    required property string headerText
    property AutomationStateMachineObject stateMachineObject: null
    property StateMachineEditObject stateMachineEditObject: null
    property list<string> includedDeviceIds: []

    signal addString(string str)

    // Prepares the editor and opens; nothing without a machine or an edit
    // object. The machine's id is not needed: its object makes the editor.
    function initOpen(state_machine_id: string) {
        if (!root.stateMachineObject)
            return
        root.stateMachineEditObject = root.stateMachineObject.createEditObject(root.stateMachineFieldType,
                                                                               root.propertyName,
                                                                               root.includedDeviceIds)
        if (!root.stateMachineEditObject)
            return
        edit_area.stateMachineEditObject = root.stateMachineEditObject
        root.open()
    }

    // Never larger than the window, which at a large interface scale is
    // smaller than the dialog's own size: its result and buttons stay in
    // reach.
    width: Math.min(950, root.parent ? root.parent.width : 950)
    height: Math.min(600, root.parent ? root.parent.height : 600)
    padding: Style.defaultMargin
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: edit_area.clearAll()

    ColumnLayout {
        anchors.fill: parent

        Label {
            objectName: "editPopupTitle"
            text: qsTr("Аdd ") + root.headerText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Style.pageTitlePixelSize
            Layout.fillWidth: true
        }
        StateMachineEditArea {
            id: edit_area
            objectName: "stateMachineEditArea"
            stateMachineFieldType: root.stateMachineFieldType
            Layout.fillWidth: true; Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignRight

            Item { Layout.fillWidth: true }
            Button {
                objectName: "editPopupAdd"
                text: qsTr("Add")
                enabled: edit_area.canCreateId
                // On the press: the result as it reads now, hand edits
                // included.
                onPressed: {
                    root.addString(edit_area.getStateMachineId())
                    root.close()
                }
            }
            Button {
                objectName: "editPopupCancel"
                text: qsTr("Cancel")
                onPressed: root.close()
            }
        }
    }
}
