// A read-only table of metrics, one row per metric: its name and either its
// statistics (average, minimum, maximum, steps) with a validation lamp, or
// its single value. The page gives it a sort and filter proxy over a
// metrics model and usually sizes it to its rows (`tableView.contentHeight`
// plus `tableHeader.implicitHeight` plus 1).
//
// Nothing is selected, sorted or moved: the rows are the source's, in its
// order. Each column starts as wide as its heading and its figures, and the
// Name column takes the free width, or gives way to the figures in a table
// too narrow for both, so tables of both kinds stacked on a page need not
// line up. Every width but the lamp's can still be dragged.
//
// Like every base table area, it reads the main window and the data manager
// (BaseTableArea.qml says why).
pragma ComponentBehavior: Bound

import QtQuick
import Qt.labs.qmlmodels
import admin.gui

BaseTableArea {
    id: root

    // The lamp of one figure's verdict. Its integer `state` stands in for
    // the item's own state text.
    component ValidationBulb: Rectangle {
        id: bulb

        property int state: Enums.MetricsValidationType.None

        width: 16
        height: 16
        radius: 8
        border.width: bulb.state === Enums.MetricsValidationType.None ? 0 : 1
        border.color: bulb.palette.midlight
        color: {
            switch (bulb.state) {
            case Enums.MetricsValidationType.Ok:
                return Style.colorGroup.lampGreen
            case Enums.MetricsValidationType.Warning:
                return Style.colorGroup.lampYellow
            case Enums.MetricsValidationType.Error:
                return Style.colorGroup.lampRed
            default:
                return "transparent"
            }
        }
    }

    // The lamp state of a cell's value: None when there is none; a value
    // that is no whole number (a source's fault) lights no lamp, rather
    // than reading as Ok.
    function validationOf(value: var): int {
        if (value === undefined || value === null)
            return Enums.MetricsValidationType.None
        if (typeof value === "number" && Number.isInteger(value))
            return value
        return -1
    }

    selectionAvailable: false
    showTextToolTip: true
    titleRole: Enums.MetricsModelRole.Name
    // The figures are what is read: a long name is cut before they leave
    // the table.
    titleGivesWay: true
    tableHeader.resizeDisabledRoles: [Enums.MetricsModelRole.ValidationField]
    tableHeader.sortEnable: false
    tableHeader.moveEnable: false

    Component.onCompleted: {
        const lamp = root.rowHeight
        const widths = {}
        widths[Enums.MetricsModelRole.ValidationField] = lamp
        widths[Enums.MetricsModelRole.Name] = 350
        widths[Enums.MetricsModelRole.Avg] = 40
        widths[Enums.MetricsModelRole.Min] = 40
        widths[Enums.MetricsModelRole.Max] = 40
        widths[Enums.MetricsModelRole.Steps] = 70
        // Avg, Min, Max and Steps with the spacings between them (193),
        // and the lamp column with its spacing.
        widths[Enums.MetricsModelRole.Value] = 193 + lamp + 1
        root.defaultColumnWidths = widths
        root.updateColumnWidthsLater()
    }

    tableView.delegate: DelegateChooser {
        role: "visualType"

        DelegateChoice {
            roleValue: Enums.MetricsVisualType.Text
            BaseTableTextDelegate {
                tableView: root.tableView
                selectionAvailable: false
                showTextToolTip: root.showTextToolTip
            }
        }
        DelegateChoice {
            roleValue: Enums.MetricsVisualType.Validation
            BaseTableDelegate {
                id: validation_cell

                required property var model

                tableView: root.tableView
                selectionAvailable: false

                // qmllint disable deferred-property-id
                contentItem: Item {
                    id: bulb_holder
                    ValidationBulb {
                        objectName: "validationBulb"
                        anchors.centerIn: parent
                        state: root.validationOf(validation_cell.model.display)
                    }
                }
                // qmllint enable deferred-property-id
            }
        }
        // A kind the metrics have no cell of shows nothing.
        DelegateChoice {
            BaseTableDelegate {
                tableView: root.tableView
                selectionAvailable: false
            }
        }
    }
}
