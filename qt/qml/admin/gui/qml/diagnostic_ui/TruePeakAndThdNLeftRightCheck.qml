// The THD+N and level test of a stereo output: the limits with the
// generator level, then one row per channel with its test point's abonent
// id and its measured values. "Start" needs both test points.
import QtQuick
import QtQuick.Controls
import admin.gui

TruePeakAndThdNHeader {
    id: panel

    readonly property TruePeakAndThdNLeftRightTestObject test: panel.testObj as TruePeakAndThdNLeftRightTestObject
    // The test points are chosen whatever the edit mode, only not while the
    // test measures.
    readonly property bool pointsEditable: panel.testObj !== null
        && panel.testObj.state !== DiagnosticEnums.ETestState.InProgress

    visibleSinGendBFS: true
    enableStartButton: left_field.text !== "" && right_field.text !== ""
    title: {
        switch (panel.testType) {
        case DiagnosticEnums.ETestType.Vx6xxHeadsetHeadphoneOutput:
        case DiagnosticEnums.ETestType.Vx604HeadsetHeadphoneOutput:
            return qsTr("Output headset headphone check")
        case DiagnosticEnums.ETestType.Vx6xxLineOutput:
            return qsTr("Line output check")
        default:
            return ""
        }
    }

    ThdNResultRow {
        objectName: "leftResultRow"
        view: panel.view
        head: panel
        thdn: panel.test ? panel.test.thdnLeft : ""
        thdnPassed: panel.test ? panel.test.thdnPassedLeft : DiagnosticEnums.ETestState.NotStarted
        dbfs: panel.test ? panel.test.dbfsLeft : ""
        dbfsPassed: panel.test ? panel.test.dbfsPassedLeft : DiagnosticEnums.ETestState.NotStarted
        networkError: panel.test ? panel.test.networkErrorLeft : false

        Label { text: qsTr("Left abonent ID") }
        AbonentIdField {
            id: left_field
            objectName: "leftAbonentIdField"
            view: panel.view
            object: panel.test
            propertyName: "leftAbonentId"
            enabled: panel.pointsEditable
        }
    }
    ThdNResultRow {
        objectName: "rightResultRow"
        view: panel.view
        head: panel
        thdn: panel.test ? panel.test.thdnRight : ""
        thdnPassed: panel.test ? panel.test.thdnPassedRight : DiagnosticEnums.ETestState.NotStarted
        dbfs: panel.test ? panel.test.dbfsRight : ""
        dbfsPassed: panel.test ? panel.test.dbfsPassedRight : DiagnosticEnums.ETestState.NotStarted
        networkError: panel.test ? panel.test.networkErrorRight : false

        Label { text: qsTr("Right abonent ID") }
        AbonentIdField {
            id: right_field
            objectName: "rightAbonentIdField"
            view: panel.view
            object: panel.test
            propertyName: "rightAbonentId"
            enabled: panel.pointsEditable
        }
    }
}
