// The common module's small shared pieces, by name: `OrvCommon.IconButton`.
// Files of the module use the body types (`OrvCommonIconButton`): the
// linter of Qt 6.4 does not resolve another file's inline components, so
// these names serve QML outside the module.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    component IconButton: OrvCommonUi.OrvCommonIconButton {}
}
