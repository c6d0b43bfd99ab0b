// The frequency response test of a VX-604's line boards: the tolerances
// and generator level, the low, reference and high frequencies, then per
// line abonent its level at each frequency (low and high relative to the
// reference) coloured by its verdict, and the stubs and relay switch.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

CommonTest {
    id: panel

    readonly property FrequencyResponseTestObject test: panel.testObj as FrequencyResponseTestObject
    readonly property int resultsBlockWidth: 600
    readonly property int frequencyFieldsWidth: 50
    // One 21-pixel line per abonent, fixed when the panel is made (a new
    // device makes the panel anew).
    property int resultsHeight: 21

    title: qsTr("Frequency response VX-604-line check")
    Component.onCompleted: {
        if (panel.view.hasDevice)
            panel.resultsHeight = 21 * panel.view.abonentsAmount(panel.testType)
    }

    component FrequencyField: CommonObjectIntTextField {
        validCheck: false
        from: 1
        to: 999999
        wrapMode: TextInput.NoWrap
        leftPadding: 2
        rightPadding: 2
        Layout.preferredWidth: implicitWidth
        implicitWidth: 50
    }

    RowLayout {
        Layout.fillWidth: true

        RowLayout {
            Layout.preferredWidth: panel.leftBlockWidth
            Layout.maximumWidth: panel.leftBlockWidth

            StartTestButton {
                testObj: panel.testObj
                enabled: panel.testObj !== null && panel.testObj.state !== DiagnosticEnums.ETestState.InProgress
                         && panel.view.enableTesting
            }
            StopTestButton {
                view: panel.view
                testObj: panel.testObj
            }
            Item { Layout.fillWidth: true }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.preferredWidth: panel.resultsBlockWidth
            Layout.maximumWidth: panel.resultsBlockWidth

            Label { text: qsTr("Lower tolerance") }
            LimitField {
                objectName: "freqLowerToleranceField"
                view: panel.view
                object: panel.test
                propertyName: "freqLowerTolerance"
                from: -10
                to: 10
                decimals: 1
            }
            Label { text: qsTr("Upper tolerance") }
            LimitField {
                objectName: "freqUpperToleranceField"
                view: panel.view
                object: panel.test
                propertyName: "freqUpperTolerance"
                from: -10
                to: 10
                decimals: 1
            }
            Item { Layout.fillWidth: true }
            Label { text: qsTr("Generator dBFS") }
            LimitField {
                objectName: "sinGendBFSField"
                view: panel.view
                object: panel.test
                propertyName: "sinGendBFS"
                from: -100
                to: 999999
                decimals: 2
            }
            Item { Layout.fillWidth: true }
        }
        Item { Layout.fillWidth: true }
    }
    RowLayout {
        Layout.fillWidth: true

        Item { Layout.preferredWidth: panel.leftBlockWidth }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.preferredWidth: panel.resultsBlockWidth
            Layout.maximumWidth: panel.resultsBlockWidth

            Item { Layout.fillWidth: true }
            Label { text: qsTr("Freq low") }
            FrequencyField {
                objectName: "sinGenFreqLowField"
                object: panel.test
                propertyName: "sinGenFreqLow"
                readOnly: !panel.view.editMode
                implicitWidth: panel.frequencyFieldsWidth
            }
            Label { text: qsTr(", dB") }
            Item { Layout.fillWidth: true }
            Label { text: qsTr("Ref freq") }
            // Fixed by the test: only shown.
            FrequencyField {
                objectName: "refSinGenFreqField"
                object: panel.test
                propertyName: "refSinGenFreq"
                enabled: false
                readOnly: true
                implicitWidth: panel.view.toleranceFieldsWidth
            }
            Label { text: qsTr(", dBFS") }
            Item { Layout.fillWidth: true }
            Label { text: qsTr("Freq high") }
            FrequencyField {
                objectName: "sinGenFreqHighField"
                object: panel.test
                propertyName: "sinGenFreqHigh"
                readOnly: !panel.view.editMode
                implicitWidth: panel.frequencyFieldsWidth
            }
            Label { text: qsTr(", dB") }
            Item { Layout.fillWidth: true }
        }
        Item { Layout.fillWidth: true }
    }
    RowLayout {
        objectName: "frequencyResultsRow"
        Layout.fillWidth: true
        Layout.preferredHeight: panel.resultsHeight
        Layout.maximumHeight: panel.resultsHeight
        clip: true

        ColumnLayout {
            Layout.preferredWidth: panel.leftBlockWidth
            Layout.maximumWidth: panel.leftBlockWidth
            Layout.alignment: Qt.AlignTop
            spacing: 1

            Repeater {
                model: panel.test ? panel.test.abonentsCheck1 : []

                Label {
                    id: abonent_label

                    required property var modelData

                    objectName: "frequencyAbonentLabel"
                    Layout.preferredHeight: panel.view.buttonHeight
                    verticalAlignment: Text.AlignVCenter
                    text: abonent_label.modelData.abonentId
                }
            }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.preferredWidth: panel.resultsBlockWidth
            Layout.maximumWidth: panel.resultsBlockWidth
            Layout.alignment: Qt.AlignTop

            // Low, reference, high: as the frequency row above.
            Repeater {
                model: [
                    { name: "lowResults", check: panel.test ? panel.test.abonentsCheck2 : [] },
                    { name: "refResults", check: panel.test ? panel.test.abonentsCheck1 : [] },
                    { name: "highResults", check: panel.test ? panel.test.abonentsCheck3 : [] }
                ]

                // A third of the block each, its cells centred.
                Item {
                    id: column

                    required property var modelData

                    objectName: column.modelData.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: cells.implicitHeight

                    Column {
                        id: cells
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 1

                        Repeater {
                            model: column.modelData.check

                            TestResultCell {
                                id: result_cell

                                required property var modelData

                                objectName: "frequencyResultCell"
                                view: panel.view
                                value: result_cell.modelData.dBFS
                                passState: result_cell.modelData.dBFSPassed
                                decimals: 1
                            }
                        }
                    }
                }
            }
        }
        Item { Layout.fillWidth: true }
    }
    RowLayout {
        Layout.fillWidth: true

        StubsRelayBlock {
            objectName: "stubsRelayBlock"
            view: panel.view
            testObj: panel.testObj
        }
        Item { Layout.fillWidth: true }
    }
}
