// The audio layout editor's status row: the device's channel count, a
// message (why a row cannot be removed, why the layout is not shown), and
// the buttons that clear the working copy, send it and drop it. The editor
// decides what each says and when each is enabled; the row only lays them
// out, its message wrapping rather than widening the page.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: root

    required property real reportedCount
    required property string message
    required property color messageColor
    required property bool clearEnabled
    required property bool modified
    // The least width the row needs: the count, the message's least width
    // and the three buttons.
    readonly property real leastWidth: count_label.implicitWidth + message_label.Layout.minimumWidth
                                       + clear_button.Layout.preferredWidth * 3

    signal clearClicked()
    signal applyClicked()
    signal resetClicked()

    spacing: 0

    // The texts keep the editor's translations.
    Label {
        id: count_label
        objectName: "audioLayoutCountLabel"
        text: qsTranslate("DeviceAudioLayoutArea", "I/O count: ") + root.reportedCount
    }
    Label {
        id: message_label
        objectName: "audioLayoutMessage"
        text: root.message
        color: root.messageColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        Layout.minimumWidth: 210
    }
    CommonOrvButton {
        id: clear_button
        objectName: "audioLayoutClearButton"
        text: qsTranslate("DeviceAudioLayoutArea", "Clear")
        enabled: root.clearEnabled
        Layout.preferredWidth: 70
        onClicked: root.clearClicked()
    }
    CommonOrvButton {
        objectName: "audioLayoutApplyButton"
        text: qsTranslate("DeviceAudioLayoutArea", "Apply")
        enabled: root.modified
        Layout.preferredWidth: 70
        onClicked: root.applyClicked()
    }
    CommonOrvButton {
        objectName: "audioLayoutResetButton"
        text: qsTranslate("DeviceAudioLayoutArea", "Reset")
        enabled: root.modified
        Layout.preferredWidth: 70
        onClicked: root.resetClicked()
    }
}
