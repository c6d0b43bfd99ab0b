// The custom attributes of one object: one row per title, its field over
// the same row of the object's string-list model. A field writes through
// the row's edit role (which makes the object check whether it is
// modified): at every keystroke while automatic application is off, when
// editing finishes while it is on. Without a model only the titles show.
import QtQuick
import admin.gui

CustomAttributesGrid {
    id: grid

    // The object's `customAttributesModel`, or null.
    required property var attributesModel

    Repeater {
        model: grid.attributesModel
        // The row's model data serves as the field's object: its `edit`
        // role reads the row's value and writes the typed text back.
        delegate: CommonObjectTextField {
            required property int index
            required property var model
            objectName: "customAttributeField" + index
            width: grid.cellWidth
            object: model
            propertyName: "edit"
            validCheck: false
        }
    }
}
