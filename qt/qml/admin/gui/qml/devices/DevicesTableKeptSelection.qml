// The selection of a devices table over a reload of the server's data. A
// reload resets the device tree in steps (emptied, the devices made anew,
// then the connections loaded): the ids of the devices selected before the
// first step are kept across them and selected again once their rows are
// back, the current one current. Only when none of them is back does the
// first row become the selection, as after any other reset of the table.
// While the tree is empty the selection is left as it was: an emptied
// selection would hand the side pages nothing in the middle of the reload
// and ask about their unsaved edits for a device that is coming back.
//
// The table must leave the rows after a reset to this object
// (`selectFirstRowAfterReset: false`).
import QtQuick
import admin.gui

QtObject {
    id: kept

    required property BaseTableArea table
    // The table's sort and filter proxy (untyped: the lint of Qt 6.4 knows
    // nothing of its base class).
    required property var model
    // The device tree the proxy reads: its resets are the reloads.
    required property var treeModel
    required property var dataManager

    // The ids of the devices to select again once their rows are back, and
    // the current one's; null while nothing is kept.
    property var ids: null
    property string currentId: ""

    function deviceIdAt(idx: var): string {
        if (!idx || !idx.valid)
            return ""
        const entry = Number(kept.model.data(idx, Enums.Role.EntryPtr) ?? 0)
        const object = entry !== 0 ? kept.dataManager.getObject(entry) : null
        return object && object.valid ? String(object.deviceId ?? "") : ""
    }

    // Before a reset of the tree, from the selection model: the table's
    // list of selected objects follows it a turn later, and the next step
    // of a reload may come first. A later step of the same reload keeps what
    // the first one found: the rows of now are not the administrator's
    // choice.
    function remember() {
        if (kept.ids !== null)
            return
        const selectionModel = kept.table.tableView.selectionModel
        // Qt 6.4's type description lacks the index list's type.
        // qmllint disable
        const indexes = Array.from(selectionModel.selectedIndexes ?? [])
        // qmllint enable
        kept.ids = indexes.map(idx => kept.deviceIdAt(idx)).filter(id => id !== "")
        kept.currentId = kept.deviceIdAt(selectionModel.currentIndex)
    }

    // After a reset of the table's model, and while ids are kept after
    // rows come: the kept devices selected again, else the first row.
    function restore() {
        const view = kept.table.tableView
        if (kept.ids === null) {
            view.selectFirstRow()
            return
        }
        if (kept.treeModel.rowCount() === 0)
            return
        const ids = kept.ids
        const currentId = kept.currentId
        kept.ids = null
        kept.currentId = ""
        const found = ids.map(id => ({ id: id, idx: kept.model.getDevicePersistentModelIndex(id) }))
            .filter(item => item.idx.valid)
        if (found.length === 0) {
            view.selectFirstRow()
            return
        }
        const current = found.find(item => item.id === currentId) ?? found[0]
        view.clearSelectionAndSetCurrentSelectedIndex(current.idx)
        for (const item of found) {
            if (item !== current)
                view.selectionModel.select(item.idx, ItemSelectionModel.Select)
        }
    }
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    readonly property Connections treeResets: Connections {
        target: kept.treeModel

        function onModelAboutToBeReset() { kept.remember() }
    }
    readonly property Connections tableResets: Connections {
        target: kept.model

        function onModelReset() { kept.later(kept.restore) }
        function onRowsInserted() {
            if (kept.ids !== null)
                kept.later(kept.restore)
        }
    }
}
