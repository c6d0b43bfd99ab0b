// A decimal limit, level or frequency of a test object: typed only in edit
// mode, written when editing ends; a text that is no number of its range
// is refused where it was typed (red, the range in the tool tip), written
// nowhere, and the tests configuration cannot be applied while it stands.
// The field is as wide as its widest bound at the interface's font. The
// edit is applied or discarded with the whole tests configuration; leaving
// edit mode shows the test object's value again.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonObjectDoubleTextField {
    id: field

    required property TestsViewState view
    // The room of the widest bound, at least that of the view's fields.
    readonly property int fieldWidth: Math.max(field.view.toleranceFieldsWidth,
                                               Math.ceil(Math.max(lower_bound.advanceWidth, upper_bound.advanceWidth))
                                               + field.leftPadding + field.rightPadding + 2)

    validCheck: false
    refuseOutOfRange: true
    readOnly: !field.view.editMode
    wrapMode: TextInput.NoWrap
    leftPadding: 2
    rightPadding: 2
    Layout.preferredWidth: field.fieldWidth
    implicitWidth: field.fieldWidth

    TextMetrics {
        id: lower_bound
        font: field.font
        text: Math.min(field.from, field.to).toLocaleString(Qt.locale(), "f", field.decimals)
    }
    TextMetrics {
        id: upper_bound
        font: field.font
        text: Math.max(field.from, field.to).toLocaleString(Qt.locale(), "f", field.decimals)
    }
    onRefusedChanged: field.view.setFieldRefused(field, field.refused)
    // A field that goes (its panel closed, another device shown) takes its
    // refusal along; the view may be going first.
    Component.onDestruction: {
        if (field.view)
            field.view.setFieldRefused(field, false)
    }
    Connections {
        target: field.view
        function onEditModeChanged() {
            if (!field.view.editMode)
                field.updateText()
        }
    }
}
