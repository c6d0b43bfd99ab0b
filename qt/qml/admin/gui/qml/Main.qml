// The program's main window until the views arrive: closing it ends the
// program.
import QtQuick

Window {
    width: 1024
    height: 700
    visible: true
    title: Qt.application.name
}
