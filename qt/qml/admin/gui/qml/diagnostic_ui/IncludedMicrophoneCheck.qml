// The included microphone test: the device's microphone is connected to an
// abonent of the administrator's choice, who listens and judges.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

CommonTest {
    id: panel

    readonly property bool running: !!panel.testObj && panel.testObj.state === DiagnosticEnums.ETestState.InProgress

    title: qsTr("Included microphone check")

    RowLayout {
        Layout.fillWidth: true

        RowLayout {
            Layout.preferredWidth: panel.leftBlockWidth

            StartTestButton {
                testObj: panel.testObj
                enabled: out_abonent.text !== "" && !panel.running && panel.view.enableTesting
            }
            StopTestButton {
                view: panel.view
                testObj: panel.testObj
            }
        }
        Label {
            text: qsTr("Pre-install adonent ID")
        }
        // Not bound to the test actions nor to edit mode: the abonent can be
        // chosen while another administrator tests the device.
        AbonentIdField {
            id: out_abonent
            view: panel.view
            object: panel.testObj
            propertyName: "outAbonentId"
            enabled: !!panel.testObj && !panel.running
        }
        Item {
            Layout.fillWidth: true
        }
        PassedButton {
            view: panel.view
            testObj: panel.testObj
        }
        ErrorButton {
            view: panel.view
            testObj: panel.testObj
        }
    }
}
