// The VOX thresholds of several devices, over the device aggregate.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

GridLayout {
    id: vox

    required property var aggrObject

    columns: 2

    CommonGridLabel { text: qsTr("Signal activation level (dB):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    MultiNumberTextField {
        objectName: "signalActivationLevel"
        object: vox.aggrObject
        propertyName: "signalActivationLevel"
        numberType: "float"
        placeholderText: vox.aggrObject && vox.aggrObject.signalActivationLevelDifferent
                         ? vox.aggrObject.differentPlaceholderText : ""
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Signal deactivation level (dB):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    MultiNumberTextField {
        objectName: "signalDeactivationLevel"
        object: vox.aggrObject
        propertyName: "signalDeactivationLevel"
        numberType: "float"
        placeholderText: vox.aggrObject && vox.aggrObject.signalDeactivationLevelDifferent
                         ? vox.aggrObject.differentPlaceholderText : ""
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Signal deactivation count (ms):"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    MultiNumberTextField {
        objectName: "signalDeactivationCount"
        object: vox.aggrObject
        propertyName: "signalDeactivationCount"
        numberType: "int32"
        placeholderText: vox.aggrObject && vox.aggrObject.signalDeactivationCountDifferent
                         ? vox.aggrObject.differentPlaceholderText : ""
        Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
}
