// The common head of the THD+N and level panels: the test's head, then
// "Start" and "Stop" and the limits the test object judges each measured
// value against (editable only in edit mode), with the generator level
// where the panel's test sets it. A panel places its result rows as
// children below.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

CommonTest {
    id: head

    // Whether the generator level is shown and edited.
    property bool visibleSinGendBFS: true
    // The panel's own condition for "Start".
    property bool enableStartButton: false
    readonly property TruePeakAndThdNTestHeaderObject limits: head.testObj as TruePeakAndThdNTestHeaderObject

    RowLayout {
        Layout.fillWidth: true

        RowLayout {
            Layout.preferredWidth: head.leftBlockWidth
            Layout.maximumWidth: head.leftBlockWidth

            StartTestButton {
                testObj: head.testObj
                enabled: head.enableStartButton && head.testObj !== null
                         && head.testObj.state !== DiagnosticEnums.ETestState.InProgress && head.view.enableTesting
            }
            StopTestButton {
                view: head.view
                testObj: head.testObj
            }
            Item { Layout.fillWidth: true }
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            Layout.preferredWidth: head.centralBlockWidth
            Layout.maximumWidth: head.centralBlockWidth

            Label { text: qsTranslate("TruePeakAndThdNHeader", "Thd+n, % <") }
            LimitField {
                objectName: "thdNPercentToleranceField"
                view: head.view
                object: head.limits
                propertyName: "thdNPercentTolerance"
                from: 0.001
                to: 100
                decimals: 3
            }
            Item { Layout.preferredWidth: 10 }
            LimitField {
                objectName: "truePeakLowerToleranceField"
                view: head.view
                object: head.limits
                propertyName: "truePeakLowerTolerance"
                from: -99.9
                to: 0
                decimals: 1
            }
            Label { text: qsTranslate("TruePeakAndThdNHeader", "< Level, dBFS <") }
            LimitField {
                objectName: "truePeakUpperToleranceField"
                view: head.view
                object: head.limits
                propertyName: "truePeakUpperTolerance"
                from: -99.9
                to: 0
                decimals: 1
            }
            Item { Layout.preferredWidth: 10 }
            Label {
                visible: head.visibleSinGendBFS
                text: qsTranslate("TruePeakAndThdNHeader", "Generator dBFS:")
            }
            LimitField {
                objectName: "sinGendBFSField"
                visible: head.visibleSinGendBFS
                view: head.view
                object: head.limits
                propertyName: "sinGendBFS"
                from: -100
                to: 999999
                decimals: 1
            }
            Item { Layout.fillWidth: true }
        }
        Item { Layout.fillWidth: true }
    }
}
