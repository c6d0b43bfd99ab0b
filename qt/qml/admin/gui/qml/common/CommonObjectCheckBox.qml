// A check box over the boolean property `propertyName` of `object`: every
// change of the box goes into the object. A host disables the box with
// `externalEnabled`.
import QtQuick
import admin.gui

CommonOrvAdminCheckBox {
    id: box

    required property string propertyName
    required property var object
    property bool externalEnabled: true
    property bool checkedInObject: !!object && !!object[propertyName]
    property var applyChanges: setCheckedToObject

    function updateChecked() {
        if (checked != checkedInObject)
            checked = checkedInObject
    }
    // An object that is no longer valid takes nothing.
    function setCheckedToObject() {
        if (!!object && object.valid !== false && object[propertyName] != checked)
            object[propertyName] = checked
    }

    enabled: !!object && object.valid === true && externalEnabled

    onCheckedChanged: setCheckedToObject()
    Component.onCompleted: updateChecked()

    Connections {
        target: box
        function onObjectChanged() { box.updateChecked() }
        function onPropertyNameChanged() { box.updateChecked() }
        function onCheckedInObjectChanged() { box.updateChecked() }
    }
}
