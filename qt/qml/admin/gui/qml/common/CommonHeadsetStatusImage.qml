// The headset icon of a panel that uses its headset.
import QtQuick
import admin.gui

CommonStatusImage {
    id: root

    required property bool useHeadset

    source: root.useHeadset ? (root.isWhite ? Icons.headsetWhite : Icons.headsetBlack) : ""
}
