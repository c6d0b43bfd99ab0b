// How the tone gets back to the measured abonents: "Stubs" or "Relay".
// Each button shows itself checked while the test object's `useStubs`
// says so and sets it on a click; neither toggles itself.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

RowLayout {
    id: block

    required property TestsViewState view
    required property CommonTestObject testObj
    // Untyped: the tests with this switch share no class that declares
    // `useStubs`.
    readonly property var switchable: block.testObj
    readonly property bool useStubs: !!block.switchable && block.switchable.useStubs === true
    readonly property bool switchEnabled: block.testObj !== null
        && block.testObj.state !== DiagnosticEnums.ETestState.InProgress && block.view.enableTesting

    Button {
        objectName: "stubsButton"
        text: qsTr("Stubs")
        checkable: false
        checked: block.useStubs
        enabled: block.switchEnabled
        onClicked: block.switchable.useStubs = true
    }
    Button {
        objectName: "relayButton"
        text: qsTr("Relay")
        checkable: false
        checked: !block.useStubs
        enabled: block.switchEnabled
        onClicked: block.switchable.useStubs = false
    }
}
