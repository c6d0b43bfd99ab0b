// The Settings tab as the login form shows it before any login: the entries
// that work without a session, and a Back button that takes the view off the
// form's stack, which destroys it with its pages (unapplied edits are
// dropped unasked).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    // Takes this view, and anything above it, off its stack.
    function back() {
        const view = root.StackView.view
        if (!view || root.StackView.index < 1)
            return
        view.pop(view.get(root.StackView.index - 1), StackView.Immediate)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 4

        Button {
            objectName: "preSessionBackButton"
            text: qsTr("Back")
            onClicked: root.back()
        }
        SettingsTabArea {
            objectName: "preSessionSettingsTab"
            isCurrent: true
            showPreSession: true
            focus: true
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
