// "Error": the administrator judges the test failed.
import QtQuick
import admin.gui

TestVerdictButton {
    objectName: "errorButton"
    text: qsTranslate("TestsArea", "Error")
    verdict: DiagnosticEnums.ETestState.Error
    fillColor: Style.redText
}
