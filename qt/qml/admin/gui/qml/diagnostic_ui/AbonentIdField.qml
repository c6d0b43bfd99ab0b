// A test point's abonent id: edits the test object's property
// `propertyName`; a double click with the left button asks the view for
// the abonent pick menu, whose choice replaces the text.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonObjectTextField {
    id: field

    required property TestsViewState view

    objectName: "abonentIdField"
    validCheck: false
    Layout.preferredWidth: 120
    implicitWidth: 120

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: field.view.abonentPickRequested(field)
    }
}
