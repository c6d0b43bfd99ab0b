// The "Reset" button of a device page: it calls the operation `operation` of
// `object` at once, outside the edit buffer (the object sends its own
// request). It stays enabled; without an object it does nothing.
import QtQuick
import QtQuick.Controls

Button {
    id: button

    required property var object
    required property string operation

    objectName: operation
    text: qsTranslate("DeviceSpecificProperties", "Reset")

    onClicked: {
        if (!!object && typeof object[operation] === "function")
            object[operation]()
    }
}
