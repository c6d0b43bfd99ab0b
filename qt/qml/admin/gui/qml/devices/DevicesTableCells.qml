// The cells of a devices table, one kind per "visualType" of its rows:
// texts (red for a disabled device, red on yellow where the search finds
// them), connection-state and test-state lamps, VU, status icons and RTP
// lamps. Every kind is an inline component of this file, reaching the
// pane's pieces through the chooser's typed properties: a component of a
// file of its own costs every cell a creation context.
pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import admin.gui

DelegateChooser {
    id: cells

    // The pane: its palette colours the unlit lamps.
    required property Item pane
    required property BaseTableArea table
    // Where the RTP cells place their hover labels.
    required property Item labelParent
    required property int rowHeight
    // The search the text cells mark, and the window's rule of a match.
    required property CommonSearchRow searchRow
    required property var window

    function resolveDiagnosticTestStateColor(value: int): color {
        switch (value) {
        case DiagnosticEnums.ETestState.InProgress:
            return Style.colorGroup.lampYellow
        case DiagnosticEnums.ETestState.Passed:
            return Style.colorGroup.lampGreen
        case DiagnosticEnums.ETestState.Error:
            return Style.colorGroup.lampRed
        default:
            return cells.pane.palette.base
        }
    }

    role: "visualType"

    // qmllint disable
    DelegateChoice {
        roleValue: Enums.VisualType.Text
        DevTableDelegate {
            id: text_cell
            readonly property bool textFound: cells.searchRow.searchText !== ""
                && cells.window.textFound(text_cell.text, cells.searchRow.searchText,
                                             cells.searchRow.searchContains, cells.searchRow.searchIgnoreCase)
            text: text_cell.model.display === undefined || text_cell.model.display === null
                  ? "" : String(text_cell.model.display)
            replaceBackgroundColor: text_cell.textFound
            backgroundColorReplacement: "yellow"
            function getDesiredWidth(): real { return cell_text.implicitWidth + 6 }
            contentItem: Text {
                id: cell_text
                objectName: "deviceCellText"
                leftPadding: 3
                rightPadding: 3
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Style.tableTextPixelSize
                text: text_cell.text
                // A disabled device's red would not read on the selection's
                // blue: a selected row reads in the selection's text colour
                // (its lamps still show the device disabled).
                color: text_cell.textFound ? Style.redText
                       : text_cell.isSelected ? cells.table.palette.light
                       : text_cell.model.deviceEnabled === false ? Style.redText : cells.table.palette.text
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.ConnectionState
        DevTableDelegate {
            id: state_cell
            contentItem: Rectangle {
                id: state_lamp
                objectName: "deviceConnectionStateCell"
                color: Style.deviceConnectionStateColor(state_cell.model.display ?? -1,
                                                        state_cell.model.deviceEnabled === true)
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.DiagnosticTestState
        DevTableDelegate {
            id: test_cell
            contentItem: Rectangle {
                id: test_lamp
                objectName: "deviceTestStateCell"
                color: cells.resolveDiagnosticTestStateColor(test_cell.model.display ?? -1)
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.VuIndicator
        DevTableDelegate {
            id: vu_cell
            contentItem: CommonVuIndicator {
                id: vu_indicator
                vuType: vu_cell.model.display
            }
        }
    }
    DelegateChoice {
        roleValue: Enums.VisualType.RtpState
        DevTableDelegate {
            id: rtp_cell
            contentItem: Item {
                id: rtp_holder
                CommonRtpStateRow {
                    id: rtp_row
                    anchors.centerIn: parent
                    labelParent: cells.labelParent
                    tv_model: rtp_cell.model
                }
            }
        }
    }
    // The kinds this table has no cell of show nothing.
    DelegateChoice {
        DevTableDelegate {}
    }
    // qmllint enable

    // A cell of the devices table: its background may stand in for the
    // selection colours (a search hit).
    component DevTableDelegate: BaseTableDelegate {
        id: dev_cell

        required property var model
        property color backgroundColorReplacement: dev_cell.tableView.palette.base
        property bool replaceBackgroundColor: false

        tableView: cells.table.tableView
        implicitHeight: cells.rowHeight
        backgroundColor: dev_cell.replaceBackgroundColor ? dev_cell.backgroundColorReplacement
                       : dev_cell.isSelected ? dev_cell.tableView.palette.highlight : dev_cell.tableView.palette.light
    }
}
