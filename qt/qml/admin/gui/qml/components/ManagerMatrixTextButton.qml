// The matrix button with one large label centred on it: the button's text,
// in capitals while `allUppercase`.
import QtQuick
import admin.gui

ManagerMatrixButton {
    id: root

    property bool allUppercase: true

    contentItem: Text {
        objectName: "managerButtonLabel"
        text: root.text
        font.pixelSize: 18
        font.capitalization: root.allUppercase ? Font.AllUppercase : Font.MixedCase
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.palette.buttonText
        elide: Text.ElideRight
    }
}
