// The panel icon of a device managed as a remote panel.
import QtQuick
import admin.gui

CommonStatusImage {
    id: root

    required property bool remoteControlled

    source: root.remoteControlled ? (root.isWhite ? Icons.remoteControlledWhite : Icons.remoteControlledBlack) : ""
}
