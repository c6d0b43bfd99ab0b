// "Stop" of a test: stops it; enabled whenever tests may be acted on, also
// when the test does not run.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: button

    required property TestsViewState view
    required property CommonTestObject testObj

    objectName: "stopTestButton"
    text: qsTranslate("TestsArea", "Stop")
    enabled: button.view.enableTesting
    onClicked: {
        if (button.testObj)
            button.testObj.stopTest()
    }
}
