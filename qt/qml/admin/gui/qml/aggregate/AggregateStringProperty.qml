// A property shown in a text field: numbers become their text, and the
// object's property converts the text back to its type when written.
import QtQuick
import admin.gui

AggregateVarProperty {
    differentValue: ""
    convFromObject: function(value) { return String(value) }
}
