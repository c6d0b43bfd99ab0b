// The "Control" page of the bottom stack: a grid of control cells, each
// holding at most one abonent with its level meters and the controls of the
// window's control mode. The cells live in the control model
// `_control_model`, which also keeps them across sessions.
import QtQuick
import QtQuick.Controls
import admin.gui

Pane {
    id: area

    readonly property int margins: 5
    padding: 0
}
