// A lower and an upper bound, the number properties `firstPropertyName` and
// `secondPropertyName` of `object`, on the two handles of a range slider.
// The owner sets `from` and `to`; the lower handle stays at or below
// `firstMax`, the upper one at or above `secondMin`.
//
// Only what the user moves goes into the object: a value the handles show
// clamped (the object's bound lies beyond `firstMax`, `secondMin`, `from` or
// `to`) is left in the object until the user moves that handle, so merely
// showing an object never modifies it. While the general setting "Auto
// apply changes" is off each step of a drag is written at once (the page
// shows the object as modified); while it is on, every modification reaches
// the server, so a handle's value is written once, when it is released.
import QtQuick
import QtQuick.Controls

RangeSlider {
    id: slider

    required property var object
    required property string firstPropertyName
    required property string secondPropertyName
    property bool autoSendChangesToObject: !appWindow.generalSettings.autoApplyChanges
    property real firstMax: 0
    property real secondMin: 0
    property real firstValueInObject: numberIn(object, firstPropertyName)
    property real secondValueInObject: numberIn(object, secondPropertyName)
    // Whether the user moved the handle since it was pressed; written on
    // release.
    property bool firstMovedWhilePressed: false
    property bool secondMovedWhilePressed: false

    // A value that is no number (no object, a property it lacks) is NaN.
    function numberIn(holder, name: string): real {
        const value = !!holder ? holder[name] : undefined
        return typeof value === "number" ? value : NaN
    }
    function updateFirstFromObject() {
        if (!!object && !isNaN(firstValueInObject) && first.value !== firstValueInObject)
            first.value = firstValueInObject
    }
    function updateSecondFromObject() {
        if (!!object && !isNaN(secondValueInObject) && second.value !== secondValueInObject)
            second.value = secondValueInObject
    }
    function updateFromObject() {
        updateFirstFromObject()
        updateSecondFromObject()
    }
    function setFirstToObject() {
        if (!!object && object[firstPropertyName] !== first.value)
            object[firstPropertyName] = first.value
    }
    function setSecondToObject() {
        if (!!object && object[secondPropertyName] !== second.value)
            object[secondPropertyName] = second.value
    }

    stepSize: 1
    snapMode: RangeSlider.SnapAlways

    first.onValueChanged: {
        if (first.value > firstMax)
            first.value = firstMax
    }
    second.onValueChanged: {
        if (second.value < secondMin)
            second.value = secondMin
    }
    // `moved` comes after the value (and its clamp) has settled, and only
    // for the user's drag or keys. A key moves without a release to wait
    // for, so its value is written at once.
    first.onMoved: {
        if (autoSendChangesToObject || !first.pressed)
            setFirstToObject()
        else
            firstMovedWhilePressed = true
    }
    second.onMoved: {
        if (autoSendChangesToObject || !second.pressed)
            setSecondToObject()
        else
            secondMovedWhilePressed = true
    }
    first.onPressedChanged: {
        if (first.pressed || !firstMovedWhilePressed)
            return
        firstMovedWhilePressed = false
        setFirstToObject()
    }
    second.onPressedChanged: {
        if (second.pressed || !secondMovedWhilePressed)
            return
        secondMovedWhilePressed = false
        setSecondToObject()
    }
    Component.onCompleted: updateFromObject()

    Connections {
        target: slider
        function onObjectChanged() { slider.updateFromObject() }
        function onFirstPropertyNameChanged() { slider.updateFirstFromObject() }
        function onFirstValueInObjectChanged() { slider.updateFirstFromObject() }
        function onSecondPropertyNameChanged() { slider.updateSecondFromObject() }
        function onSecondValueInObjectChanged() { slider.updateSecondFromObject() }
    }
}
