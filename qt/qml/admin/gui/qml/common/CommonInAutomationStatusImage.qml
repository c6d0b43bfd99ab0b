// The automation icon of an entry that state machines use.
import QtQuick
import admin.gui

CommonStatusImage {
    id: root

    required property bool inAutomation

    source: root.inAutomation ? (root.isWhite ? Icons.automationWhite : Icons.automationBlack) : ""
}
