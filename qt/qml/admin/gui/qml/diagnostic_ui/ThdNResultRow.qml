// One measured test point of a THD+N panel: a left block (empty, the
// point's abonent id field or the abonent's id, given as children), then
// the THD+N and level cells coloured by their verdicts, the start count
// where the panel shows one, and the "Net err" cell at the right end.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

RowLayout {
    id: row

    required property TestsViewState view
    // The panel, for its block widths.
    required property CommonTest head
    property string thdn: ""
    property int thdnPassed: DiagnosticEnums.ETestState.NotStarted
    property string dbfs: ""
    property int dbfsPassed: DiagnosticEnums.ETestState.NotStarted
    property bool networkError: false
    // Shown before the "Net err" cell unless empty.
    property string startCount: ""
    default property alias leftBlock: left_block.data

    Layout.fillWidth: true

    RowLayout {
        id: left_block
        Layout.preferredWidth: row.head.leftBlockWidth
        Layout.maximumWidth: row.head.leftBlockWidth
        Layout.preferredHeight: row.view.buttonHeight
    }
    Item { Layout.fillWidth: true }
    RowLayout {
        Layout.preferredWidth: row.head.centralBlockWidth
        Layout.maximumWidth: row.head.centralBlockWidth
        spacing: 0

        TestResultCell {
            objectName: "thdnCell"
            view: row.view
            value: row.thdn
            passState: row.thdnPassed
            decimals: 4
            Layout.preferredWidth: row.head.valueBlocksWidth
        }
        Item { Layout.preferredWidth: row.head.valueBlocksSpacing }
        TestResultCell {
            objectName: "dbfsCell"
            view: row.view
            value: row.dbfs
            passState: row.dbfsPassed
            decimals: 1
            Layout.preferredWidth: row.head.valueBlocksWidth
        }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "startCountLabel"
            visible: row.startCount !== ""
            text: row.startCount
            Layout.fillWidth: true
        }
        NetErrorCell {
            view: row.view
            networkError: row.networkError
            Layout.preferredWidth: row.head.valueBlocksWidth
        }
    }
    Item { Layout.fillWidth: true }
}
