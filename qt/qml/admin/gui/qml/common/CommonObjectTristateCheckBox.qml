// A check box over the check-state property `propertyName` of `object`
// (0 unchecked, 1 partially checked, 2 checked). The partial state comes
// only from the object (an aggregate of objects that differ): a click
// checks a box that is not checked and unchecks a checked one.
import QtQuick
import admin.gui

CommonOrvAdminCheckBox {
    id: box

    required property string propertyName
    required property var object
    readonly property bool objectValid: !!object && object.valid === true
    property int checkStateInObject: objectValid && object[propertyName] != null ? object[propertyName] : Qt.Unchecked

    function updateCheckState() {
        if (checkState !== checkStateInObject)
            checkState = checkStateInObject
    }

    enabled: objectValid
    tristate: true
    nextCheckState: function() {
        return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked
    }

    onCheckStateChanged: {
        if (objectValid && object[propertyName] !== checkState)
            object[propertyName] = checkState
    }
    Component.onCompleted: updateCheckState()

    Connections {
        target: box
        function onObjectChanged() { box.updateCheckState() }
        function onPropertyNameChanged() { box.updateCheckState() }
        function onCheckStateInObjectChanged() { box.updateCheckState() }
    }
}
