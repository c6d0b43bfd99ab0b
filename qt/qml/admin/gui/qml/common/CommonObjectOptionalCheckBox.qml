// A check box over an integer property `propertyName` of `object` that
// holds 1 for on, 0 for off and any other value where the option does not
// apply: then the box hides. It writes 1 or 0.
import QtQuick
import admin.gui

CommonOrvAdminCheckBox {
    id: box

    required property string propertyName
    required property var object
    readonly property bool objectValid: !!object && object.valid === true
    property bool checkedInObject: objectValid && getBool(object[propertyName])

    function getBool(value): bool {
        return value === 1
    }
    function getInt(value): int {
        return value ? 1 : 0
    }
    function updateChecked() {
        if (checked !== checkedInObject)
            checked = checkedInObject
    }

    enabled: objectValid
    visible: objectValid && (object[propertyName] === 0 || object[propertyName] === 1)

    onCheckedChanged: {
        if (objectValid && getBool(object[propertyName]) !== checked)
            object[propertyName] = getInt(checked)
    }
    Component.onCompleted: updateChecked()

    Connections {
        target: box
        function onObjectChanged() { box.updateChecked() }
        function onPropertyNameChanged() { box.updateChecked() }
        function onCheckedInObjectChanged() { box.updateChecked() }
    }
}
