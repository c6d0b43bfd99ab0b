// A box of the compact area's pages that lists entries by their id (its
// value the entry's address) and remembers which one the user has: the one
// found for the id given to `restore` (or, without one, the row the box
// starts on) and then each one chosen. That id, `chosenId`, is what the page
// saves when it goes: by then the session's data may already be gone and
// the box empty.
import QtQuick
import QtQuick.Controls

ComboBox {
    id: box

    // The id of the entry the user has; empty while there is none.
    property string chosenId: ""
    // The chosen entry's address; 0 without a choice.
    readonly property var entryPtr: box.currentIndex >= 0 && box.currentValue !== undefined ? box.currentValue : 0

    // Shows the entry whose id is `id` (none when no entry has it); an empty
    // id keeps the row shown.
    function restore(id: string) {
        // Ids differ by case: the box's own search ignores it by default.
        if (id !== "")
            box.currentIndex = box.find(id, Qt.MatchExactly | Qt.MatchCaseSensitive)
        box.chosenId = box.currentText
    }

    valueRole: "entryPtr"
    onActivated: index => box.chosenId = box.textAt(index)
}
