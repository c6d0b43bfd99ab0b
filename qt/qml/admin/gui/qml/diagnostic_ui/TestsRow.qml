// One test of the tests view: a frame of the test's height, painted by the
// state the manager keeps for the device and test, holding the panel of the
// test's kind. A type without a panel leaves the frame empty.
import QtQuick
import admin.gui

Rectangle {
    id: row

    required property TestsViewState view
    required property int testType

    // The state stored for the device and test, asked again on every change
    // of the stored states and of the device shown.
    property int storedState: DiagnosticEnums.ETestState.NotStarted

    function refreshStoredState() {
        row.storedState = row.view.hasDevice ? row.view.manager.getTestStateForDevice(row.view.device.id, row.testType)
                                             : DiagnosticEnums.ETestState.NotStarted
    }
    // A board test grows by one line per abonent it checks.
    function heightOf(type: int): int {
        switch (type) {
        case DiagnosticEnums.ETestType.Vx6xxSpeaker:
        case DiagnosticEnums.ETestType.Vx6xxIncludedMicrophone:
        case DiagnosticEnums.ETestType.Vx604Speaker:
        case DiagnosticEnums.ETestType.Vx604Dect:
            return 100
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputXLR:
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputJack:
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputAddXLR:
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputAddJack:
        case DiagnosticEnums.ETestType.Vx6xxHeadsetMicrophoneInput:
        case DiagnosticEnums.ETestType.Vx6xxGpio:
        case DiagnosticEnums.ETestType.Vx604HeadsetMicrophoneInput:
        case DiagnosticEnums.ETestType.Vx604Gpio:
        case DiagnosticEnums.ETestType.Vx601ThdN:
        case DiagnosticEnums.ETestType.Vx601Gpio:
            return 124
        case DiagnosticEnums.ETestType.Vx6xxHeadsetHeadphoneOutput:
        case DiagnosticEnums.ETestType.Vx6xxLineOutput:
        case DiagnosticEnums.ETestType.Vx604HeadsetHeadphoneOutput:
            return 154
        case DiagnosticEnums.ETestType.Vx604LineRelay:
        case DiagnosticEnums.ETestType.Vx604LineThdN:
        case DiagnosticEnums.ETestType.Vx604LineFrequencyResponse:
        case DiagnosticEnums.ETestType.Vx604AesRelay:
        case DiagnosticEnums.ETestType.Vx604AesThdN:
        case DiagnosticEnums.ETestType.Vx604DanteThdN:
            return 154 + 21 * row.view.abonentsAmount(type)
        default:
            return 140
        }
    }
    function panelOf(type: int): Component {
        switch (type) {
        case DiagnosticEnums.ETestType.Vx6xxSpeaker:
        case DiagnosticEnums.ETestType.Vx604Speaker:
            return speaker_panel
        case DiagnosticEnums.ETestType.Vx6xxIncludedMicrophone:
            return microphone_panel
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputXLR:
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputJack:
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputAddXLR:
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputAddJack:
        case DiagnosticEnums.ETestType.Vx6xxHeadsetMicrophoneInput:
        case DiagnosticEnums.ETestType.Vx604HeadsetMicrophoneInput:
        case DiagnosticEnums.ETestType.Vx601ThdN:
            return single_thdn_panel
        case DiagnosticEnums.ETestType.Vx6xxHeadsetHeadphoneOutput:
        case DiagnosticEnums.ETestType.Vx6xxLineOutput:
        case DiagnosticEnums.ETestType.Vx604HeadsetHeadphoneOutput:
            return left_right_panel
        case DiagnosticEnums.ETestType.Vx6xxGpio:
        case DiagnosticEnums.ETestType.Vx604Gpio:
        case DiagnosticEnums.ETestType.Vx601Gpio:
            return gpio_panel
        case DiagnosticEnums.ETestType.Vx604LineRelay:
        case DiagnosticEnums.ETestType.Vx604LineThdN:
        case DiagnosticEnums.ETestType.Vx604AesRelay:
        case DiagnosticEnums.ETestType.Vx604AesThdN:
        case DiagnosticEnums.ETestType.Vx604DanteThdN:
            return abonents_panel
        case DiagnosticEnums.ETestType.Vx604LineFrequencyResponse:
            return frequency_panel
        case DiagnosticEnums.ETestType.Vx604Dect:
            return manual_panel
        default:
            return null
        }
    }

    // Asked when the row is made: a new device makes the rows anew.
    implicitHeight: row.heightOf(row.testType)
    border.width: 1
    border.color: Style.pageBorderColor
    radius: 2
    color: row.view.rowColor(row.storedState)

    Component.onCompleted: row.refreshStoredState()

    Connections {
        target: row.view.manager
        function onTestStateChanged() { row.refreshStoredState() }
    }
    Connections {
        target: row.view
        function onDeviceChanged() { row.refreshStoredState() }
    }

    Loader {
        id: panel
        objectName: "testPanel"
        anchors.fill: parent
        anchors.margins: Style.defaultMargin
        sourceComponent: row.panelOf(row.testType)
    }

    Component {
        id: speaker_panel
        SpeakerCheck { view: row.view; testType: row.testType }
    }
    Component {
        id: microphone_panel
        IncludedMicrophoneCheck { view: row.view; testType: row.testType }
    }
    Component {
        id: manual_panel
        ManualSelectionTest { view: row.view; testType: row.testType }
    }
    Component {
        id: single_thdn_panel
        ExternalGenThdNCheck { view: row.view; testType: row.testType }
    }
    Component {
        id: left_right_panel
        TruePeakAndThdNLeftRightCheck { view: row.view; testType: row.testType }
    }
    Component {
        id: abonents_panel
        TruePeakAndThdNForAbonentsCheck { view: row.view; testType: row.testType }
    }
    Component {
        id: frequency_panel
        FrequencyResponseCheck { view: row.view; testType: row.testType }
    }
    Component {
        id: gpio_panel
        GPIOCheck { view: row.view; testType: row.testType }
    }
}
