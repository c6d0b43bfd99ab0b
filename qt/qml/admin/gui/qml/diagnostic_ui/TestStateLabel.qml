// The state chip of a test: its state's text on the state's colour.
import QtQuick
import QtQuick.Controls
import admin.gui

Rectangle {
    id: chip

    required property TestsViewState view
    required property CommonTestObject testObj

    readonly property int testState: chip.testObj ? chip.testObj.state : DiagnosticEnums.ETestState.NotStarted

    implicitWidth: chip.view.buttonWidth
    implicitHeight: chip.view.buttonHeight
    radius: 4
    color: {
        switch (chip.testState) {
        case DiagnosticEnums.ETestState.Preparation:
            return chip_text.palette.mid
        case DiagnosticEnums.ETestState.PreparationError:
            return "coral"
        case DiagnosticEnums.ETestState.InProgress:
            return "orange"
        case DiagnosticEnums.ETestState.Passed:
            return "green"
        case DiagnosticEnums.ETestState.Error:
            return "red"
        default:
            return chip_text.palette.base
        }
    }

    Label {
        id: chip_text
        objectName: "testStateText"
        anchors.centerIn: parent
        color: chip.testState === DiagnosticEnums.ETestState.NotStarted ? chip_text.palette.shadow : chip_text.palette.base
        text: {
            switch (chip.testState) {
            case DiagnosticEnums.ETestState.Preparation:
                return qsTranslate("TestsArea", "Preparation")
            case DiagnosticEnums.ETestState.PreparationError:
                return qsTranslate("TestsArea", "Preparation error")
            case DiagnosticEnums.ETestState.InProgress:
                return qsTranslate("TestsArea", "In progress")
            case DiagnosticEnums.ETestState.Passed:
                return qsTranslate("TestsArea", "Passed")
            case DiagnosticEnums.ETestState.Error:
                return qsTranslate("TestsArea", "Error")
            default:
                return qsTranslate("TestsArea", "Not started")
            }
        }
    }
}
