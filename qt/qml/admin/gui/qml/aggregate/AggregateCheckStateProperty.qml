// A bool property shown in a three-state check box.
import QtQuick
import admin.gui

AggregateVarProperty {
    differentValue: Qt.PartiallyChecked
    convFromObject: function(value) { return value === true ? Qt.Checked : Qt.Unchecked }
    convToObject: function(value) {
        if (value === Qt.Checked)
            return true
        if (value === Qt.Unchecked)
            return false
        return null
    }
}
