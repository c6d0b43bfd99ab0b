// Asks whether the test modes that some abonents have on are reset.
import QtQuick.Controls
import admin.gui

CommonConfirmDialog {
    message: qsTranslate("Common", "There are abonents for which test modes are enabled. Reset these modes?")
    standardButtons: Dialog.Yes | Dialog.No
}
