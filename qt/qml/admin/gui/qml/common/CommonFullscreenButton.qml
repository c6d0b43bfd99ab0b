// Switches the main window between full screen and a normal window; its
// picture and tip follow the window's state however that was entered.
import QtQuick
import QtQuick.Controls
import admin.gui

CommonIconButton {
    id: root

    readonly property bool inFullScreen: appWindow.visibility === Window.FullScreen

    icon.source: root.inFullScreen ? Icons.fullscreenExitIcon : Icons.fullscreenIcon
    icon.width: 24
    icon.height: 24
    ToolTip.text: root.inFullScreen ? qsTranslate("Common", "Fullscreen exit") : qsTranslate("Common", "Fullscreen")

    // Leaving full screen gives a normal window, even one that was maximised
    // before.
    onClicked: appWindow.visibility = root.inFullScreen ? Window.Windowed : Window.FullScreen
}
