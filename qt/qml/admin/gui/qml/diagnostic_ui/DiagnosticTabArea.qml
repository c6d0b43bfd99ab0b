// The Devices tab's Diagnostic page: the device's properties on the left
// and its diagnostic tests on the right, with a draggable divider. A page
// narrower than the two panes' least widths scrolls sideways, so that every
// test's controls stay within reach (at a large interface scale the side
// pane is often narrower than that).
import QtQuick
import QtQuick.Controls
import admin.gui

CommonScrollFlickableHorizontal {
    id: tab

    property DeviceObject device: null

    SplitView {
        id: split
        objectName: "diagnosticSplitView"
        // The properties' natural width, the tests' least width and the
        // divider.
        width: Math.max(tab.width, Math.max(200, properties_pane.implicitWidth) + 860 + 8)
        orientation: Qt.Horizontal

        // Its natural width.
        Item {
            id: properties_pane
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
}
