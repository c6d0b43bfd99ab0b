// A dialog with a title, the user's content and standard buttons, answered
// from the keyboard: Return or Enter accepts it, Escape closes it without an
// answer (neither `accepted` nor `rejected`), wherever the focus is on its
// header, its footer or (in the dialogs derived from it) its own content.
// On opening it takes the active focus (the footer's, else the header's)
// unless its content already holds it.
import QtQuick
import QtQuick.Controls

CommonDimDialog {
    id: root

    implicitWidth: 460
    implicitHeight: 160

    // The key handling the items of the dialog attach: Return or Enter
    // accepts and closes, Escape only closes. Other keys pass on.
    function answerKey(event: KeyEvent) {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            root.accept()
        } else if (event.key === Qt.Key_Escape) {
            // Only closed: the dialog's own Escape handling would reject it.
            event.accepted = true
            root.close()
        }
    }

    // Claims those keys before any shortcut of the window sees them (the
    // main window resets its selection on Escape).
    function claimKey(event: KeyEvent) {
        event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Escape
    }

    // True when `item` or an item below it has the active focus.
    function holdsFocus(item: Item): bool {
        if (item.activeFocus)
            return true
        for (let i = 0; i < item.children.length; ++i) {
            if (root.holdsFocus(item.children[i]))
                return true
        }
        return false
    }

    header: Label {
        text: root.title
        visible: root.title !== ""
        elide: Label.ElideRight
        font.bold: true
        padding: 6
        background: Rectangle {
            color: root.palette.window
            radius: 2
        }
        Keys.onShortcutOverride: event => root.claimKey(event)
        Keys.onPressed: event => root.answerKey(event)
    }

    footer: DialogButtonBox {
        visible: count > 0
        Keys.onShortcutOverride: event => root.claimKey(event)
        Keys.onPressed: event => root.answerKey(event)
    }

    Connections {
        target: root
        function onOpened() {
            if (root.holdsFocus(root.contentItem))
                return
            if (root.footer && root.footer.visible)
                root.footer.forceActiveFocus()
            else if (root.header && root.header.visible)
                root.header.forceActiveFocus()
        }
    }
}
