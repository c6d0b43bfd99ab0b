// The GPIO test: "Start" and "Stop", one square per output with the
// verdict of its check (orange not checked, green passed, red failed) and
// one square per input showing whether it is active.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

CommonTest {
    id: panel

    readonly property GPIOTestObject test: panel.testObj as GPIOTestObject
    readonly property int squaresBlockWidth: 200

    title: qsTr("GPIO check")

    RowLayout {
        Layout.fillWidth: true

        RowLayout {
            Layout.preferredWidth: panel.leftBlockWidth
            Layout.maximumWidth: panel.leftBlockWidth

            StartTestButton {
                testObj: panel.testObj
                enabled: panel.testObj !== null && panel.testObj.state !== DiagnosticEnums.ETestState.InProgress
                         && panel.view.enableTesting
            }
            StopTestButton {
                view: panel.view
                testObj: panel.testObj
            }
            Item { Layout.fillWidth: true }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.preferredWidth: panel.squaresBlockWidth
            Layout.maximumWidth: panel.squaresBlockWidth

            Label { text: qsTr("Checking GPIO") }
            Item { Layout.fillWidth: true }
            Repeater {
                model: panel.test ? panel.test.gpioCheck : []

                Rectangle {
                    id: check_square

                    required property var modelData

                    objectName: "gpioCheckSquare"
                    implicitWidth: 20
                    implicitHeight: 20
                    color: {
                        switch (check_square.modelData.gpioCheck) {
                        case DiagnosticEnums.ETestState.Passed:
                            return "green"
                        case DiagnosticEnums.ETestState.Error:
                            return "red"
                        default:
                            return "orange"
                        }
                    }
                }
            }
        }
        Item { Layout.fillWidth: true }
    }
    RowLayout {
        Layout.fillWidth: true

        Item { Layout.preferredWidth: panel.leftBlockWidth }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.preferredWidth: panel.squaresBlockWidth
            Layout.maximumWidth: panel.squaresBlockWidth

            Label { text: qsTr("GPI state") }
            Item { Layout.fillWidth: true }
            Repeater {
                model: panel.test ? panel.test.gpiValue : []

                Rectangle {
                    id: input_square

                    required property var modelData

                    objectName: "gpiValueSquare"
                    implicitWidth: 20
                    implicitHeight: 20
                    color: input_square.modelData.gpiValue ? "#a3f07c" : "#e4e4e4"
                }
            }
        }
        Item { Layout.fillWidth: true }
    }
}
