// The selection of a table or tree view over the resets of its model. The
// keys of the rows selected before a reset, and the current one's, are kept
// and those rows selected again once they are back, the current one
// current. Only when none of them is back does the first row become the
// selection, as after any other reset. A reset in steps (a reload of the
// server's data empties a tree, makes its rows anew, then loads the
// connections) keeps what its first step found: the rows of now are not the
// user's choice. While the rows are gone the selection is left as it was:
// an emptied selection would hand the side pages nothing in the middle of
// a reload and ask about their unsaved edits for an object that comes back.
//
// What a key is, the view decides: a device id keeps a device through a
// reload that makes its rows anew; a row's object keeps the row only while
// it stays (a reset that renames, adds or hides columns), so that after a
// reload made of new objects the first row is selected.
//
// The view leaves the rows after a reset to this object.
import QtQuick

QtObject {
    id: kept

    // The view: its `selectFirstRow()` and
    // `clearSelectionAndSetCurrentSelectedIndex(idx)` (untyped: a table and
    // a tree offer both).
    required property var view
    required property ItemSelectionModel selectionModel
    // The view's model (untyped: the lint of Qt 6.4 knows nothing of the
    // proxies' base class): its resets and its rows coming.
    required property var model
    // The model whose rows are waited for and whose resets start the
    // keeping too: the view's, or the one it reads through a proxy.
    property var rowsModel: kept.model
    // idx => the key of the row, null or "" for none; key => the index of
    // its row, null or invalid while it is not back.
    required property var keyOf
    required property var indexOf
    // The view selects the rows it is handed again (a tree opens their
    // branches and scrolls to the current one); untouched for a table.
    signal selectedAgain(var current)

    // The keys to select again once their rows are back, and the current
    // one's; null while nothing is kept.
    property var keys: null
    property var currentKey: null

    // Before a reset, from the selection model: the view's list of selected
    // objects follows it a turn later, and the next step of a reload may
    // come first.
    function remember() {
        if (kept.keys !== null)
            return
        const known = key => key !== null && key !== undefined && key !== ""
        // Qt 6.4's type description lacks the index list's type.
        // qmllint disable
        const indexes = Array.from(kept.selectionModel.selectedIndexes ?? [])
        // qmllint enable
        kept.keys = indexes.map(idx => kept.keyOf(idx)).filter(known)
        const current = kept.keyOf(kept.selectionModel.currentIndex)
        kept.currentKey = known(current) ? current : null
    }

    // After a reset of the view's model, and while keys are kept after
    // rows come: the kept rows selected again, else the first row.
    function restore() {
        if (!kept.model || !kept.rowsModel)
            return
        if (kept.keys === null) {
            kept.view.selectFirstRow()
            return
        }
        if (kept.rowsModel.rowCount() === 0)
            return
        const keys = kept.keys
        const currentKey = kept.currentKey
        kept.keys = null
        kept.currentKey = null
        const found = keys.map(key => ({ key: key, idx: kept.indexOf(key) })).filter(item => item.idx?.valid)
        if (found.length === 0) {
            kept.view.selectFirstRow()
            return
        }
        const current = found.find(item => item.key === currentKey) ?? found[0]
        kept.view.clearSelectionAndSetCurrentSelectedIndex(current.idx)
        for (const item of found) {
            if (item !== current)
                kept.selectionModel.select(item.idx, ItemSelectionModel.Select)
        }
        kept.selectedAgain(current.idx)
    }
    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    readonly property Connections rowsResets: Connections {
        target: kept.rowsModel

        function onModelAboutToBeReset() { kept.remember() }
    }
    // A reset of the view's model alone (a column shown or hidden) leaves
    // the rows too.
    readonly property Connections viewResets: Connections {
        target: kept.model

        function onModelAboutToBeReset() { kept.remember() }
        function onModelReset() { kept.later(kept.restore) }
        function onRowsInserted() {
            if (kept.keys !== null)
                kept.later(kept.restore)
        }
    }
}
