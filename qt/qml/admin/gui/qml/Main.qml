// The program's main window until the views arrive: closing it ends the
// program. It takes the style's palette, so its background and every control
// follow the colour scheme.
import QtQuick
import QtQuick.Controls
import admin.gui

ApplicationWindow {
    width: 1024
    height: 700
    visible: true
    // String(): qmllint 6.4 refuses the application's name, typed "string",
    // for the window's QString title.
    title: String(Qt.application.name)
    palette: Style.palette
}
