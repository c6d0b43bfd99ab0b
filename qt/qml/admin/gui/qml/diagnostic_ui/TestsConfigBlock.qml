// The tests configuration that the diagnostic manager applies to all tests
// (network-error checks, parallel quality meters, generator frequency,
// restarts) and its quality meter settings, under a header that owns the
// tests view's edit mode. Edit mode also unlocks the descriptions and limits
// of the test panels, so "Apply" and "Cancel" commit or discard those edits
// too; "Apply" waits while a limit field refuses its text. Shown with or
// without a device, whatever its state.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui
import orvanel_common.gui as OrvCommonUi

ColumnLayout {
    id: block

    required property TestsViewState view
    readonly property DeviceDiagnosticManager manager: block.view.manager
    // Null until the first tests configuration of the diagnostic mode has
    // arrived: its fields are disabled and empty until then.
    readonly property QualityMeterConfig meter: block.manager.qualityMeterConfig
    readonly property bool locked: !block.view.editMode

    spacing: 2

    RowLayout {
        Layout.fillWidth: true

        Label {
            font.pixelSize: Style.pageTitlePixelSize
            text: qsTranslate("TestsArea", "Tests config")
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "applyTestsConfigButton"
            text: qsTranslate("TestsArea", "Apply")
            // Not while a limit field refuses its text: its test would be
            // sent with the value from before.
            enabled: block.view.editMode && !block.view.anyFieldRefused
            onClicked: {
                block.manager.applyTestsConfig()
                block.view.editMode = false
            }
        }
        Button {
            objectName: "editTestsConfigButton"
            text: block.view.editMode ? qsTranslate("TestsArea", "Cancel") : qsTranslate("TestsArea", "Edit")
            onClicked: {
                if (block.view.editMode) {
                    block.manager.resetTestsConfig()
                    block.view.editMode = false
                } else {
                    block.view.editMode = true
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Item {
            Layout.fillWidth: true
        }
        Label {
            text: qsTranslate("TestsArea", "Check net errors amount")
        }
        CommonObjectIntTextField {
            objectName: "checkNetErrorsAmountField"
            Layout.preferredWidth: 70
            object: block.manager
            propertyName: "checkNetErrorsAmount"
            validCheck: false
            from: 0
            readOnly: block.locked
        }
        Label {
            text: qsTranslate("TestsArea", "Parallel quality meters amount")
        }
        CommonObjectIntTextField {
            objectName: "parallelQualityMetersAmountField"
            Layout.preferredWidth: 70
            object: block.manager
            propertyName: "parallelQualityMetersAmount"
            validCheck: false
            from: 1
            readOnly: block.locked
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Item {
            Layout.fillWidth: true
        }
        Label {
            text: qsTranslate("TestsArea", "Sinus generator freq, Hz")
        }
        CommonObjectIntTextField {
            objectName: "sinusGeneratorFreqField"
            Layout.preferredWidth: 70
            object: block.manager
            propertyName: "sinusGeneratorFreq"
            validCheck: false
            from: 1
            readOnly: block.locked
        }
        Label {
            text: qsTranslate("TestsArea", "Test restart amount")
        }
        CommonObjectIntTextField {
            objectName: "testRestartAmountField"
            Layout.preferredWidth: 70
            object: block.manager
            propertyName: "testRestartAmount"
            validCheck: false
            from: 0
            readOnly: block.locked
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Item {
            Layout.fillWidth: true
        }
        Label {
            font.bold: true
            text: qsTranslate("TestsArea", "Quality meter config    ")
        }
        Label {
            text: qsTranslate("TestsArea", "Steps")
        }
        CommonObjectIntTextField {
            objectName: "stepsField"
            Layout.preferredWidth: 25
            object: block.meter
            propertyName: "steps"
            from: 1
            readOnly: block.locked
        }
        Label {
            text: qsTranslate("TestsArea", "Window size")
        }
        CommonObjectIntTextField {
            objectName: "windowSizeField"
            Layout.preferredWidth: 70
            object: block.meter
            propertyName: "windowSize"
            from: 1
            readOnly: block.locked
        }
        // The field holds hertz (48000), so its label names hertz.
        Label {
            objectName: "sampleFreqHzLabel"
            text: qsTranslate("TestsArea", "Sample freq, Hz")
        }
        CommonObjectIntTextField {
            objectName: "sampleFreqHzField"
            Layout.preferredWidth: 70
            object: block.meter
            propertyName: "sampleFreqHz"
            from: 1
            readOnly: block.locked
        }
        Label {
            text: qsTranslate("TestsArea", "Window type")
        }
        // Not locked by edit mode: a choice stays in the edited
        // configuration until the next Apply or Cancel.
        CommonObjectComboBox {
            objectName: "windowTypeBox"
            object: block.meter
            propertyName: "windowType"
            model: OrvCommonUi.EnumConvert.getAllAudioSpectrumAnalyzerWindowTypes(Qt.uiLanguage)
        }
        Label {
            text: qsTranslate("TestsArea", "Async mode")
        }
        // Follows edit mode alone, also without a quality meter
        // configuration (a change then has nothing to go into).
        CommonObjectCheckBox {
            objectName: "asyncModeBox"
            object: block.meter
            propertyName: "asyncMode"
            enabled: block.view.editMode
        }
    }
}
