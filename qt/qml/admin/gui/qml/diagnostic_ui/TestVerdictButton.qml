// The administrator's verdict on a test ("Passed" or "Error", see
// PassedButton and ErrorButton): sets the test's state, which the manager
// also stores for the device, so that the row's background follows. Filled
// with `fillColor` while the test is in that state.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: button

    required property TestsViewState view
    required property CommonTestObject testObj
    required property int verdict
    required property color fillColor

    enabled: button.view.enableTesting
    onClicked: {
        if (button.testObj)
            button.testObj.setTestState(button.verdict)
    }
    background: Rectangle {
        implicitWidth: button.view.buttonWidth
        implicitHeight: button.view.buttonHeight
        radius: 2
        border.width: 1
        border.color: button.pressed ? button.palette.mid : button.palette.midlight
        color: button.testObj && button.testObj.state === button.verdict ? button.fillColor : button.palette.base
    }
}
