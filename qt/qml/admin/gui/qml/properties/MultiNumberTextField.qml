// A text field over a numeric member of an aggregate: it writes only a
// number that the objects' property type holds (`numberType`: "uint32",
// "int32" or "float"), and shows an input error for any other text, so that
// "-5" never becomes a huge unsigned value and "abc" never becomes 0.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonObjectTextField {
    id: field

    property string numberType: "uint32"

    function holds(value: string): bool {
        if (numberType === "float")
            return /^[-+]?\d+(\.\d+)?$/.test(value) && Math.abs(Number(value)) <= 3.4e38
        if (!/^[-+]?\d+$/.test(value))
            return false
        const number = Number(value)
        if (numberType === "int32")
            return number >= -2147483648 && number <= 2147483647
        return number >= 0 && number <= 4294967295
    }

    acceptsText: value => field.holds(value)
    errorState: text !== "" && !holds(text)
    Layout.fillWidth: true
}
