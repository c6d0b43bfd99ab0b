// The one map from a device type to the emulated front panel a remote panel
// row shows: the panel's component, the size of the panel's place and
// whether the panel takes dropped objects on its keys. A remote panels view
// makes one and every row reads it. A type outside the map has no panel
// and its row shows nothing.
//
// The emulated panels come later: until a type's component is given here,
// its row keeps an empty place of the panel's size under its control bar.
// Each row names the panel component that fills it.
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
            table.row(type.VX601, null, height.VX601,
                      width.VX601 - 220, false, true),
            // Vx603Area
            table.row(type.VX603, null, height.VX603,
                      width.VX603, false, true),
            // Vx603BPArea
            table.row(type.VX603BP, null, height.VX603BP,
                      width.VX603BP, false, true),
            // Vx604Area
            table.row(type.VX604, null, height.VX604,
                      width.VX604, false, true),
            // ControllessArea
            table.row(type.VX605, null, height.VX605,
                      width.VX605, false, true),
            // Vx607Area
            table.row(type.VX607, null, height.VX607,
                      width.VX607, false, true),
            // Vx608Area
            table.row(type.VX608, null, height.VX608,
                      width.VX608, false, true),
            // Vx610Area
            table.row(type.VX610, null, height.VX610,
                      width.VX610, false, true),
            // Vx612Area
            table.row(type.VX612, null, height.VX612,
                      width.VX612, false, true),
            // Vx616Area
            table.row(type.VX616, null, height.VX616,
                      width.VX616, false, true),
            // Vx620Area
            table.row(type.VX620, null, height.VX620,
                      width.VX620 - 40, false, true),
            // Vx624Area: the panel and its control bar fill the row.
            table.row(type.VX624, null, height.VX624,
                      width.VX624 - 20, true, true),
            // Vx632Area: a desk takes no drops on its keys.
            table.row(type.VX632, null, height.VX632,
                      width.VX632 - 240, false, false),
            // Vx640Area
            table.row(type.VX640, null, height.VX640,
                      width.VX640 - 240, false, true),
            // Vx640TArea
            table.row(type.VX640T, null, height.VX640T,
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
