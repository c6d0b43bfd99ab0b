// "Start" of a test: starts it. The panel that places it says when it is
// enabled.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: button

    required property CommonTestObject testObj

    objectName: "startTestButton"
    text: qsTranslate("TestsArea", "Start")
    onClicked: {
        if (button.testObj)
            button.testObj.startTest()
    }
}
