// The cell width or cell height field of the General settings page's
// "Control" section: an edit buffer over the window setting of the cell size
// of one control mode. The key follows the mode the section's box shows, and
// the field loads from the new key as soon as it changes, so an edit never
// reaches another mode's size.
//
// Typing is restrained to what can still become a size from 150 to 2000, but
// a field may still be left empty or unfinished ("15"): such a text is
// marked, keeps the field modified and is never stored, as the control area
// cannot lay out cells of that size.
import QtQuick
import admin.gui

CommonOrvTextField {
    id: field

    // The main window (`appWindow`): its `generalSettings` hold the sizes,
    // its `controlModeToStr()` names a mode's keys.
    required property var window
    // The control mode (`Main.ControlMode`) whose size the field edits.
    required property int mode
    property bool isWidth: true

    readonly property int minCellSize: 150
    readonly property int maxCellSize: 2000
    readonly property string propertyName: "control" + field.window.controlModeToStr(field.mode) + "ModeCell"
                                           + (field.isWidth ? "Width" : "Height")
    readonly property bool modified: field.text !== String(priv.stored)
                                     && priv.cellSize(field.text) !== priv.stored

    // Read from the store itself: on a change of the key this runs before
    // the bound copy of the stored value follows.
    function reset() {
        field.text = String(field.window.generalSettings[field.propertyName])
    }
    function apply() {
        const size = priv.cellSize(field.text)
        if (!isNaN(size))
            field.window.generalSettings[field.propertyName] = size
    }

    errorState: isNaN(priv.cellSize(field.text))
    validator: IntValidator {
        bottom: field.minCellSize
        top: field.maxCellSize
    }

    onPropertyNameChanged: field.reset()
    Component.onCompleted: field.reset()

    QtObject {
        id: priv

        readonly property var stored: field.window.generalSettings[field.propertyName]

        // The size a text holds, NaN for an empty, unfinished or
        // out-of-range one.
        function cellSize(text: string): real {
            if (!/^[0-9]+$/.test(text))
                return NaN
            const value = parseInt(text, 10)
            return value >= field.minCellSize && value <= field.maxCellSize ? value : NaN
        }
    }
}
