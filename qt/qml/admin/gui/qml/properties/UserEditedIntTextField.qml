// An integer field over an object's property that corrects a value into
// `rangeFrom`..`rangeTo` and writes it only after the user typed into the
// field, or when its host asks for it (`recalculateNow()`, after an edit of
// a value the range depends on). A stored value that lies outside the
// range is shown as it is until then: showing the field, a server's change
// of the values the range depends on, or focus passing through the field
// never turn the object modified by themselves.
import QtQuick
import admin.gui

CommonObjectIntTextField {
    id: field

    property int rangeFrom: 1
    property int rangeTo: 999999
    // True from the user's first keystroke until the edit is finished.
    property bool userEdited: false
    property bool forced: false
    readonly property bool strict: userEdited || forced
    readonly property int storedNumber: {
        const value = parseInt(textInObject, 10)
        return isNaN(value) ? rangeFrom : value
    }

    // After the field has written the user's finished edit.
    signal userEditFinished()

    // Corrects and writes the shown value at once, with the strict range.
    function recalculateNow() {
        forced = true
        recalculateText()
        forced = false
    }
    function finishUserEdit() {
        if (!userEdited)
            return
        userEdited = false
        userEditFinished()
    }

    // Widened to the stored value while nobody edits it, so the correction
    // on leaving the field keeps that value.
    from: strict ? rangeFrom : Math.min(rangeFrom, storedNumber)
    to: strict ? rangeTo : Math.max(rangeTo, storedNumber)

    onTextEdited: userEdited = true
    // Later than the field's own correction and write, whichever handler
    // of the signal runs first.
    onEditingFinished: {
        // The linter of Qt 6.4 knows `Qt.callLater` only as a value.
        // qmllint disable type
        if (userEdited)
            Qt.callLater(field.finishUserEdit)
        // qmllint enable type
    }
}
