// The THD+N and level test of one input channel: the limits, then one row
// with the measured THD+N, level and network error.
import QtQuick
import admin.gui

TruePeakAndThdNHeader {
    id: panel

    readonly property ExternalGenThdNTestObject test: panel.testObj as ExternalGenThdNTestObject

    visibleSinGendBFS: false
    enableStartButton: true
    title: {
        switch (panel.testType) {
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputXLR:
            return qsTr("Input microphone check XLR")
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputJack:
            return qsTr("Input microphone check Jack")
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputAddXLR:
            return qsTr("Input microphone check additional XLR")
        case DiagnosticEnums.ETestType.Vx6xxMicrophoneInputAddJack:
            return qsTr("Input microphone check additional Jack")
        case DiagnosticEnums.ETestType.Vx6xxHeadsetMicrophoneInput:
        case DiagnosticEnums.ETestType.Vx604HeadsetMicrophoneInput:
            return qsTr("Input headset microphone check")
        case DiagnosticEnums.ETestType.Vx601ThdN:
            return qsTr("THD+n check")
        default:
            return ""
        }
    }

    ThdNResultRow {
        objectName: "resultRow"
        view: panel.view
        head: panel
        thdn: panel.test ? panel.test.thdn : ""
        thdnPassed: panel.test ? panel.test.thdnPassed : DiagnosticEnums.ETestState.NotStarted
        dbfs: panel.test ? panel.test.dbfs : ""
        dbfsPassed: panel.test ? panel.test.dbfsPassed : DiagnosticEnums.ETestState.NotStarted
        networkError: panel.test ? panel.test.networkError : false
    }
}
