// The one map from a device type to the emulated front panel a remote panel
// row shows: the panel's component, the size of the panel's place and
// whether the panel takes dropped objects on its keys. A remote panels view
// makes one and every row reads it. A type outside the map has no panel
// and its row shows nothing.
//
// A type whose component is null keeps an empty place of the panel's size
// under its control bar.
import QtQuick
import orvanel_common.gui as OrvCommonUi

QtObject {
    id: table

    // One record per type: the panel component (null: an empty place), the
    // place's height and width, whether the panel fills the row's width,
    // and whether drops on its keys are taken.
    function row(type: int, panel: Component, height: int, width: int, fillsWidth: bool,
                 takesDrops: bool): var {
        return {type: type, panel: panel, height: height, width: width, fillsWidth: fillsWidth,
                takesDrops: takesDrops}
    }

    // The panels' components; a row makes its panel with the device and the
    // bridge.
    readonly property Component controllessPanel: Component {
        OrvCommonUi.ControllessArea {}
    }
    readonly property Component vx603Panel: Component {
        OrvCommonUi.Vx603Area {}
    }
    readonly property Component vx603bpPanel: Component {
        OrvCommonUi.Vx603BPArea {}
    }
    readonly property Component vx604Panel: Component {
        OrvCommonUi.Vx604Area {}
    }
    readonly property Component vx607Panel: Component {
        OrvCommonUi.Vx607Area {}
    }
    readonly property Component vx610Panel: Component {
        OrvCommonUi.Vx610Area {}
    }
    readonly property Component vx608Panel: Component {
        OrvCommonUi.Vx608Area {}
    }
    readonly property Component vx612Panel: Component {
        OrvCommonUi.Vx612Area {}
    }
    readonly property Component vx616Panel: Component {
        OrvCommonUi.Vx616Area {}
    }
    readonly property Component vx620Panel: Component {
        OrvCommonUi.Vx620Area {}
    }
    readonly property Component vx624Panel: Component {
        OrvCommonUi.Vx624Area {}
    }
    readonly property Component vx632Panel: Component {
        OrvCommonUi.Vx632Area {}
    }
    readonly property Component vx640Panel: Component {
        OrvCommonUi.Vx640Area {}
    }
    readonly property Component vx640tPanel: Component {
        OrvCommonUi.Vx640TArea {}
    }

    readonly property var rows: table.makeRows()

    // The lint of Qt 6.4 takes the device types' enumerator None for a
    // keyword and refuses every value of that enumeration outside a
    // comparison.
    // qmllint disable
    function makeRows(): var {
        const type = OrvCommonUi.Enums.DeviceType
        const height = OrvCommonUi.Style.AreaHeight
        const width = OrvCommonUi.Style.AreaWidth
        return [
            // ControllessArea
            table.row(type.VX601, table.controllessPanel, height.VX601,
                      width.VX601 - 220, false, true),
            // Vx603Area
            table.row(type.VX603, table.vx603Panel, height.VX603,
                      width.VX603, false, true),
            // Vx603BPArea
            table.row(type.VX603BP, table.vx603bpPanel, height.VX603BP,
                      width.VX603BP, false, true),
            // Vx604Area
            table.row(type.VX604, table.vx604Panel, height.VX604,
                      width.VX604, false, true),
            // ControllessArea
            table.row(type.VX605, table.controllessPanel, height.VX605,
                      width.VX605, false, true),
            // Vx607Area
            table.row(type.VX607, table.vx607Panel, height.VX607,
                      width.VX607, false, true),
            // Vx608Area
            table.row(type.VX608, table.vx608Panel, height.VX608,
                      width.VX608, false, true),
            // Vx610Area
            table.row(type.VX610, table.vx610Panel, height.VX610,
                      width.VX610, false, true),
            // Vx612Area
            table.row(type.VX612, table.vx612Panel, height.VX612,
                      width.VX612, false, true),
            // Vx616Area
            table.row(type.VX616, table.vx616Panel, height.VX616,
                      width.VX616, false, true),
            // Vx620Area
            table.row(type.VX620, table.vx620Panel, height.VX620,
                      width.VX620 - 40, false, true),
            // Vx624Area: the panel and its control bar fill the row.
            table.row(type.VX624, table.vx624Panel, height.VX624,
                      width.VX624 - 20, true, true),
            // Vx632Area: a desk takes no drops on its keys.
            table.row(type.VX632, table.vx632Panel, height.VX632,
                      width.VX632 - 240, false, false),
            // Vx640Area
            table.row(type.VX640, table.vx640Panel, height.VX640,
                      width.VX640 - 240, false, true),
            // Vx640TArea
            table.row(type.VX640T, table.vx640tPanel, height.VX640T,
                      width.VX640T - 240, false, true)
        ]
    }
    // qmllint enable

    // The record of a device type; null for a type without a panel and for
    // no type at all (a row without a device object).
    function panelOf(type: var): var {
        if (type === undefined || type === null)
            return null
        const number = Number(type)
        return table.rows.find(record => record.type === number) ?? null
    }
}
