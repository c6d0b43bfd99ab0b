// The tests configuration block's place in the tests view; its fields come
// with their own change.
import QtQuick
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    required property TestsViewState view
}
