// The THD+N and level test of the abonents of a VX-604's boards: the
// limits with the generator level, one row per checked abonent (its id,
// its measured values, how often it was measured, its network error), and
// the stubs and relay switch where the test offers the choice.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

TruePeakAndThdNHeader {
    id: panel

    readonly property TruePeakAndThdNForAbonentsTestObject test: panel.testObj as TruePeakAndThdNForAbonentsTestObject

    visibleSinGendBFS: true
    enableStartButton: true
    title: {
        switch (panel.testType) {
        case DiagnosticEnums.ETestType.Vx604LineRelay:
            return qsTr("VX-604-line relay check")
        case DiagnosticEnums.ETestType.Vx604LineThdN:
            return qsTr("THD+n VX-604-line check")
        case DiagnosticEnums.ETestType.Vx604AesRelay:
            return qsTr("VX-604-AES relay check")
        case DiagnosticEnums.ETestType.Vx604AesThdN:
            return qsTr("THD+n VX-604-AES check")
        case DiagnosticEnums.ETestType.Vx604DanteThdN:
            return qsTr("THD+n VX-604-Dante check")
        default:
            return ""
        }
    }

    // A line of 21 pixels an abonent.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 1

        // A new list makes every row anew.
        Repeater {
            model: panel.test ? panel.test.abonentsCheck : []

            ThdNResultRow {
                id: abonent_row

                required property var modelData

                objectName: "abonentResultRow"
                view: panel.view
                head: panel
                thdn: abonent_row.modelData.thdn
                thdnPassed: abonent_row.modelData.thdnPassed
                dbfs: abonent_row.modelData.dBFS
                dbfsPassed: abonent_row.modelData.dBFSPassed
                networkError: abonent_row.modelData.networkError
                startCount: String(abonent_row.modelData.startCount)

                Label {
                    objectName: "abonentIdLabel"
                    text: abonent_row.modelData.abonentId
                }
            }
        }
    }
    RowLayout {
        objectName: "stubsRelayRow"
        visible: panel.test !== null && panel.test.visibleStubsRelaySwitch
        Layout.preferredWidth: panel.leftBlockWidth

        StubsRelayBlock {
            view: panel.view
            testObj: panel.testObj
        }
    }
}
