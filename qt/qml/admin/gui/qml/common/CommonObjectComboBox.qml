// A combo box over the property `propertyName` of `object` whose value is
// one of the model's "number" values: the entry holding the object's value
// is selected (`defaultIndex` when there is none, no entry for a value no
// entry has), and the entry the user picks goes into the object.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonOrvAdminComboBox {
    id: box

    required property string propertyName
    required property var object
    // False for objects without a `valid` property (rows of a model).
    property bool validCheck: true
    property bool toolTipEnabled: false
    property int defaultIndex: -1
    property var valueInObject: usable() && object[propertyName] != null ? object[propertyName] : null

    function usable(): bool {
        return !!object && (!validCheck || object.valid === true)
    }
    function updateCurrentIndex() {
        const index = valueInObject === null ? defaultIndex : indexOfValue(valueInObject)
        if (currentIndex !== index)
            currentIndex = index
    }

    enabled: usable()
    hoverEnabled: true
    popup.modal: true

    ToolTip.text: displayText
    ToolTip.visible: toolTipEnabled && hovered
    // The linter of Qt 6.4 knows the style hints only as a plain object.
    // qmllint disable type
    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
    // qmllint enable type
    ToolTip.timeout: 1500

    onActivated: {
        if (enabled && object[propertyName] !== currentValue)
            object[propertyName] = currentValue
    }
    Component.onCompleted: updateCurrentIndex()

    Connections {
        target: box
        function onObjectChanged() { box.updateCurrentIndex() }
        function onModelChanged() { box.updateCurrentIndex() }
        function onValueInObjectChanged() { box.updateCurrentIndex() }
    }
}
