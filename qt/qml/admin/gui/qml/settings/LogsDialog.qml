// The client's debug log in a dialog of the General page's Info section.
// The log view, with a screen of rows, is made when the dialog first opens
// and then kept: the page is made at every login, and most logins never
// look at the log. The view's own close button closes the popup of this
// name; the dialog's Close (or Escape) does here.
import QtQuick
import QtQuick.Controls
import admin.gui
import qt_common_gui

CommonIconlessDialog {
    id: root

    // The debug logger's view model (`_qml_bridge.debugLogger`).
    required property QtObject debugLogger

    property bool used: false

    title: qsTranslate("GeneralSettingsArea", "Logs")
    standardButtons: Dialog.Close
    onAboutToShow: root.used = true

    Loader {
        anchors.fill: parent
        active: root.used

        sourceComponent: DebugLogArea {
            objectName: "logsArea"
            // The view model's type lives in the common module, which the
            // lint does not see through a plain object.
            // qmllint disable type
            debugLogger: root.debugLogger
            // qmllint enable type
            closeButtonVisible: false
        }
    }
}
