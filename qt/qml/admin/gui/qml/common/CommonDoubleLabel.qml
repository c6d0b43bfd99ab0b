// A number shown with a fixed count of decimals in the current locale's
// form; an empty value shows no text.
import QtQuick
import QtQuick.Controls

Label {
    id: label

    property int decimals: 2
    property string inputValue: "0.0"

    onInputValueChanged: {
        text = inputValue === "" ? "" : parseFloat(inputValue).toLocaleString(Qt.locale(), "f", decimals)
    }
}
