// The totals line under the Statistics page's table: the connections
// created and deleted and the active time of the rows loaded, and the
// outcome of the last request. Its texts belong to the page's translation
// context. In a narrow page the line wraps rather than cutting its texts:
// the result goes under the totals, then each total takes a line of its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

GroupBox {
    id: totals

    required property int created
    required property int deleted
    required property string activeTime
    required property string resultMsg

    // What the three totals need side by side, and the result beside them.
    readonly property real totalsWidth: created_label.implicitWidth + deleted_label.implicitWidth
                                        + time_label.implicitWidth + 2 * totals_grid.columnSpacing
    readonly property bool oneLine: totals.availableWidth >= totals.totalsWidth + line.columnSpacing
                                    + Math.max(result_label.implicitWidth, result_label.Layout.minimumWidth)
    readonly property bool totalsInALine: totals.availableWidth >= totals.totalsWidth

    // A label of the line: it fills its cell, on a button-coloured ground.
    component TotalLabel: Label {
        id: total_label

        Layout.fillWidth: true
        leftPadding: 4
        rightPadding: 4
        elide: Text.ElideRight
        background: Rectangle {
            implicitWidth: 150
            color: total_label.palette.button
            border.color: total_label.palette.button
        }
    }

    GridLayout {
        id: line
        anchors.fill: parent
        columns: totals.oneLine ? 2 : 1
        columnSpacing: 60

        GridLayout {
            id: totals_grid
            Layout.fillWidth: !totals.oneLine
            columns: totals.totalsInALine ? 4 : 1

            TotalLabel {
                id: created_label
                objectName: "totalCreatedLabel"
                text: qsTranslate("StatisticsArea", "Total connections created: ") + totals.created
            }
            TotalLabel {
                id: deleted_label
                objectName: "totalDeletedLabel"
                text: qsTranslate("StatisticsArea", "Total connections deleted: ") + totals.deleted
            }
            TotalLabel {
                id: time_label
                objectName: "totalActiveTimeLabel"
                text: qsTranslate("StatisticsArea", "Total active time: ") + totals.activeTime
            }
        }

        TotalLabel {
            id: result_label
            objectName: "resultLabel"
            Layout.minimumWidth: 100
            text: totals.resultMsg
        }
    }
}
