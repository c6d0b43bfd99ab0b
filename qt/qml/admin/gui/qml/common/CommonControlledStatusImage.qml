// The control icon of a row in the control field.
import QtQuick
import admin.gui

CommonStatusImage {
    id: root

    required property bool controlled

    source: root.controlled ? (root.isWhite ? Icons.controlWhite : Icons.controlBlack) : ""
}
