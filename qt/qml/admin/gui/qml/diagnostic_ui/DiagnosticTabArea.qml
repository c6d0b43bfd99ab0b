// The Devices tab's Diagnostic page: the device's properties on the left
// and its diagnostic tests on the right, with a draggable divider.
import QtQuick
import QtQuick.Controls
import admin.gui

SplitView {
    id: tab

    property DeviceObject device: null

    orientation: Qt.Horizontal

    // Its natural width.
    Item {
        objectName: "diagnosticPropertiesPane"
        SplitView.minimumWidth: 200
        implicitWidth: properties_scroll.implicitWidth + Style.itemsMargin

        CommonScrollFlickable {
            id: properties_scroll
            anchors.fill: parent
            anchors.rightMargin: Style.itemsMargin

            DevicePropertiesArea {
                objectName: "diagnosticDeviceProperties"
                device: tab.device
            }
        }
    }
    // The rest.
    Item {
        objectName: "diagnosticTestsPane"
        SplitView.minimumWidth: 860
        SplitView.fillWidth: true

        CommonScrollFlickable {
            anchors.fill: parent
            anchors.leftMargin: Style.itemsMargin

            TestsArea {
                objectName: "diagnosticTestsArea"
                device: tab.device
            }
        }
    }
}
