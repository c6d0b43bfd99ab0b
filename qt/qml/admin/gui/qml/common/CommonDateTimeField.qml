// The date-time field with the text menu of the main window.
import QtQuick
import admin.gui

CommonDateTimeValidateField {
    CommonContextMenuMouseArea {}
}
