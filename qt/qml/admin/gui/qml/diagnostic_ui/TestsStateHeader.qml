// The head of the tests view: the device's diagnostic state in words and
// colour, and "Stop" while another administrator tests the device, which
// asks the view to confirm the forced stop (`stopRequested`).
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

RowLayout {
    id: header

    required property TestsViewState view

    readonly property int diagnosticState: header.view.device !== null ? header.view.device.diagnosticState
                                                                       : DiagnosticEnums.EDeviceDiagnosticState.NotStarted
    // A deleted device has nothing left to stop.
    readonly property bool anotherTests: header.view.hasDevice
        && header.diagnosticState === DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother

    signal stopRequested()

    Label {
        objectName: "testStateCaption"
        font.pixelSize: Style.pageTitlePixelSize
        text: qsTranslate("TestsArea", "Test state: ")
    }
    // The first rule that applies: no device, a device deleted while it is
    // shown, not connected, then the diagnostic state.
    Label {
        id: state_text
        objectName: "testStateValue"
        font.pixelSize: Style.pageTitlePixelSize
        text: {
            if (header.view.device === null)
                return qsTranslate("TestsArea", "Not started")
            if (!header.view.hasDevice)
                return qsTranslate("TestsArea", "Device deleted")
            if (!header.view.deviceConnected)
                return qsTranslate("TestsArea", "Device not connected")
            switch (header.diagnosticState) {
            case DiagnosticEnums.EDeviceDiagnosticState.InProcessCurrent:
                return qsTranslate("TestsArea", "In process")
            case DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother:
                return qsTranslate("TestsArea", "In process from another administrator")
            default:
                return qsTranslate("TestsArea", "Not started")
            }
        }
        color: {
            if (header.view.device === null)
                return state_text.palette.shadow
            if (!header.view.hasDevice || !header.view.deviceConnected)
                return "red"
            switch (header.diagnosticState) {
            case DiagnosticEnums.EDeviceDiagnosticState.InProcessCurrent:
                return "orange"
            case DiagnosticEnums.EDeviceDiagnosticState.InProcessAnother:
                return "red"
            default:
                return state_text.palette.shadow
            }
        }
    }
    Button {
        objectName: "forceStopButton"
        text: qsTranslate("TestsArea", "Stop")
        visible: header.anotherTests
        onClicked: header.stopRequested()
    }
    Item {
        Layout.fillWidth: true
    }
}
