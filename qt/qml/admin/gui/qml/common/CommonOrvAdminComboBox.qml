// The administrator's combo box over a value list: entries {number, string},
// the text shown from "string", the value from "number".
//
// A new list puts a combo box back on its first entry. The lists of the C++
// converters are read again after a language switch (the same values, their
// texts in the new language), so the box chooses again the value it showed
// when the new list has it; a user of the box that sets its own entry on a
// new list does so after this.
import QtQuick.Controls

ComboBox {
    id: box

    // The value shown just before the list was replaced, and whether there
    // was one.
    property var valueBeforeNewList
    property bool hadValueBeforeNewList: false

    textRole: "string"
    valueRole: "number"

    // Told before the box goes to its first entry of the new list.
    onDelegateModelChanged: {
        box.hadValueBeforeNewList = box.currentIndex >= 0
        box.valueBeforeNewList = box.currentValue
    }
    onModelChanged: {
        const index = box.hadValueBeforeNewList ? box.indexOfValue(box.valueBeforeNewList) : -1
        if (index >= 0 && index !== box.currentIndex)
            box.currentIndex = index
        box.hadValueBeforeNewList = false
    }
}
