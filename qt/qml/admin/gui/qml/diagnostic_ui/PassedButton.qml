// "Passed": the administrator judges the test passed.
import QtQuick
import admin.gui

TestVerdictButton {
    objectName: "passedButton"
    text: qsTranslate("TestsArea", "Passed")
    verdict: DiagnosticEnums.ETestState.Passed
    fillColor: Style.greenText
}
