// The totals line under the Statistics page's table: the connections
// created and deleted and the active time of the rows loaded, and the
// outcome of the last request. Its texts belong to the page's translation
// context.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

GroupBox {
    id: totals

    required property int created
    required property int deleted
    required property string activeTime
    required property string resultMsg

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

    RowLayout {
        anchors.fill: parent
        spacing: 60

        GridLayout {
            columns: 4

            TotalLabel {
                objectName: "totalCreatedLabel"
                text: qsTranslate("StatisticsArea", "Total connections created: ") + totals.created
            }
            TotalLabel {
                objectName: "totalDeletedLabel"
                text: qsTranslate("StatisticsArea", "Total connections deleted: ") + totals.deleted
            }
            TotalLabel {
                objectName: "totalActiveTimeLabel"
                text: qsTranslate("StatisticsArea", "Total active time: ") + totals.activeTime
            }
        }

        TotalLabel {
            objectName: "resultLabel"
            Layout.minimumWidth: 100
            text: totals.resultMsg
        }
    }
}
