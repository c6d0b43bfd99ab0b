// A spin box over the integer property `propertyName` of `object`: every
// change of the value by the user goes into the object through
// `applyChanges`, which a host may replace with its own function.
import QtQuick
import QtQuick.Controls

SpinBox {
    id: box

    required property string propertyName
    property var object: null
    property var valueInObject: enabled && !!object && object[propertyName] != null ? object[propertyName] : ""
    property var applyChanges: setValueToObject
    // True while the value is being set from the object (and until the box
    // first reads it): the box may clamp it into its range (its start value
    // 0 below a lower bound above 0, too), and that must not go back into
    // the object.
    property bool updatingFromObject: true

    // A value that gives no integer (no object, or an aggregate of objects
    // that hold different numbers) shows `from`.
    function updateValue() {
        const parsed = parseInt(valueInObject, 10)
        const shown = isNaN(parsed) ? from : parsed
        if (value === shown)
            return
        updatingFromObject = true
        value = shown
        updatingFromObject = false
    }
    function setValueToObject() {
        object[propertyName] = value
    }

    enabled: !!object && object.valid === true
    editable: true

    onValueChanged: {
        if (updatingFromObject || !enabled || !object || object[propertyName] === value)
            return
        // A host's function, or the box's own method bound to the box.
        const apply = box.applyChanges
        apply()
    }
    Component.onCompleted: {
        box.updatingFromObject = false
        box.updateValue()
    }

    Connections {
        target: box
        function onObjectChanged() { box.updateValue() }
        function onPropertyNameChanged() { box.updateValue() }
        function onValueInObjectChanged() { box.updateValue() }
    }
}
