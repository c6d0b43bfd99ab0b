// A decimal limit, level or frequency of a test object: typed only in edit
// mode, corrected into its range when editing ends, written as the field's
// rule says; the edit is applied or discarded with the whole tests
// configuration.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonObjectDoubleTextField {
    id: field

    required property TestsViewState view
    property int fieldWidth: field.view.toleranceFieldsWidth

    validCheck: false
    readOnly: !field.view.editMode
    wrapMode: TextInput.NoWrap
    // The fields are narrow: the number gets the room.
    leftPadding: 2
    rightPadding: 2
    Layout.preferredWidth: field.fieldWidth
    implicitWidth: field.fieldWidth
}
