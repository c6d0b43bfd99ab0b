// The administrator's combo box over a value list: entries {number, string},
// the text shown from "string", the value from "number".
import QtQuick.Controls

ComboBox {
    textRole: "string"
    valueRole: "number"
}
