// What the tests view shares with its rows, panels and building blocks:
// the device shown, the edit mode and the limit fields that refuse what was
// typed, whether tests may be acted on, the sizes of buttons and cells, the
// colour rules of rows and result cells, and the request to open the view's
// abonent pick menu for a field. The view makes one and hands it to every
// piece as `view`; the pieces read nothing else of the view.
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

QtObject {
    id: state

    required property DeviceDiagnosticManager manager
    property DeviceObject device: null
    // Unlocks the configuration, the descriptions and the limits; only the
    // configuration header changes it, and a change of device keeps it.
    property bool editMode: false
    // The limit fields whose typed text is refused (each says so itself).
    // The edits are not applied while one is: its object still holds the
    // value from before, which Apply would send while the field shows
    // another.
    property var refusedFields: []
    readonly property bool anyFieldRefused: state.refusedFields.length > 0

    readonly property bool hasDevice: state.device !== null && state.device.valid
    // The controls that act on a test: never while another administrator
    // tests the device, while it is not connected, or once it is deleted.
    readonly property bool enableTesting: state.hasDevice
        && state.device.diagnosticState !== DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother
        && state.deviceConnected
    // Untyped for its connection state: qmllint 6.4 does not know the
    // common module's enumeration type of that property.
    readonly property var untypedDevice: state.device
    readonly property bool deviceConnected: !!state.untypedDevice
        && state.untypedDevice.connectionState === OrvCommonUi.Enums.DeviceConnectionState.Connected

    readonly property int buttonHeight: 20
    readonly property int buttonWidth: 100
    readonly property int toleranceFieldsWidth: 34

    // A field asks the view to open the pick menu for it; the chosen
    // abonent's id becomes the field's text.
    signal abonentPickRequested(Item field)

    // A limit field tells whether it refuses its text now.
    function setFieldRefused(field: Item, refused: bool) {
        const others = state.refusedFields.filter(held => held !== field)
        if (refused)
            others.push(field)
        if (others.length !== state.refusedFields.length)
            state.refusedFields = others
    }

    // The test object of `testType` for the device shown, null without one.
    function testObject(testType: int): CommonTestObject {
        return state.hasDevice ? state.manager.getTestObject(state.device.id, testType) : null
    }
    // How many abonents the test checks on the device shown.
    function abonentsAmount(testType: int): int {
        return state.hasDevice ? state.manager.getAbonentsAmountForTest(state.device.id, testType) : 0
    }
    // A result cell's colour from its verdict; `base` for any state between.
    function resultColor(passState: int, base: color): color {
        switch (passState) {
        case DiagnosticEnums.ETestState.NotStarted:
            return "orange"
        case DiagnosticEnums.ETestState.Passed:
            return "green"
        case DiagnosticEnums.ETestState.Error:
            return "red"
        default:
            return base
        }
    }
    // A test row's background from the state stored for the device and test.
    function rowColor(storedState: int): color {
        switch (storedState) {
        case DiagnosticEnums.ETestState.Passed:
            return Style.highlightBaseGreen
        case DiagnosticEnums.ETestState.Error:
            return Style.highlightBaseRed
        default:
            return "transparent"
        }
    }
}
