// The diagnostic tests of one device: the device's diagnostic state (with
// the forced stop of another administrator's test), the tests
// configuration, and one framed row per test the manager offers for the
// device, in its order, each holding the panel of its kind. The view runs
// no test logic: it hands one TestsViewState over the manager
// (`_device_diagnostic_manager`) to every piece, and owns the abonent pick
// menu the abonent id fields of the panels open.
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import admin.gui

ColumnLayout {
    id: area

    property DeviceObject device: null
    // Survives a change of device; only the configuration header changes it.
    property alias editMode: view_state.editMode
    readonly property alias enableTesting: view_state.enableTesting
    readonly property alias buttonHeight: view_state.buttonHeight
    readonly property alias buttonWidth: view_state.buttonWidth
    readonly property alias toleranceFieldsWidth: view_state.toleranceFieldsWidth
    // What the rows, panels and building blocks share.
    readonly property TestsViewState view: view_state
    // The field the pick menu's choice goes into while the menu is open.
    property CommonObjectTextField pickTarget: null

    function openPickMenu(field: Item) {
        area.pickTarget = field as CommonObjectTextField
        if (area.pickTarget === null)
            return
        const corner = field.mapToItem(pick_menu.parent, 0, 0)
        pick_menu.setCoordinates(corner.x, corner.y)
        pick_menu.open()
    }
    // An abonent or a device (of one abonent) gives its abonent id; any
    // other entry (a slot) changes nothing.
    function takePick(idx: var) {
        const field = area.pickTarget
        if (!idx || !idx.valid || !field)
            return
        const object = _icom_data_manager.getObject(idx.internalId)
        if (!object)
            return
        // The entry objects' C++ types are outside the lint's view.
        // qmllint disable
        if (object.type !== Enums.EntryType.Abonent && object.type !== Enums.EntryType.Device)
            return
        field.text = String(object.abonentId ?? "")
        // qmllint enable
        // A choice is a finished edit: written now also where the field
        // writes only when editing ends.
        field.applyEdit()
    }

    spacing: Style.defaultLayoutSpacing

    TestsViewState {
        id: view_state
        manager: _device_diagnostic_manager
        device: area.device
        onAbonentPickRequested: field => area.openPickMenu(field)
    }

    TestsStateHeader {
        objectName: "testsStateHeader"
        view: view_state
        Layout.fillWidth: true
        onStopRequested: force_stop_dialog.open()
    }
    Control {
        id: separator
        objectName: "testsSeparator"
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        background: Rectangle {
            color: separator.palette.shadow
        }
    }
    TestsConfigBlock {
        objectName: "testsConfigBlock"
        view: view_state
        Layout.fillWidth: true
    }
    // The rows stand in a column of their own, not in the layout: the
    // layout of Qt 6.4 may still lay out a row the repeater has just
    // destroyed (a change of device), which crashed it.
    Column {
        id: rows_column
        // Without rows it takes no place, not even the layout's spacing.
        visible: rows.count > 0
        spacing: area.spacing
        Layout.fillWidth: true

        Repeater {
            id: rows
            objectName: "testRows"
            // Asked anew whenever the device or its validity changes; the
            // rows and their panels are then made anew.
            model: view_state.hasDevice ? view_state.manager.getTestTypesForDevice(view_state.device.id) : []
            delegate: TestsRow {
                required property var modelData
                objectName: "testRow"
                width: rows_column.width
                view: view_state
                testType: modelData.type
            }
        }
    }
    Item {
        Layout.fillHeight: true
    }

    CommonConfirmDialog {
        id: force_stop_dialog
        objectName: "forceStopDialog"
        title: qsTranslate("TestsArea", "Force stop test on another admin")
        message: qsTranslate("TestsArea", "Please confirm stopping test on another admin")
        standardButtons: Dialog.Ok | Dialog.Cancel
        // The device shown when the answer comes.
        onAccepted: {
            if (view_state.device !== null)
                view_state.manager.forceStopTestOnAnotherAdmin(view_state.device.id)
        }
    }

    AbonentSearchMenu {
        id: pick_menu
        objectName: "testsAbonentPickMenu"
        sourceModel: _dev_abo_slot_tree_model
        onSourceModelIdxSelected: idx => area.takePick(idx)
        onClosed: {
            // The filter's id set is written from a script array.
            // qmllint disable
            pick_menu.model.excludedAbonentIds = []
            // qmllint enable
            area.pickTarget = null
        }
    }
}
