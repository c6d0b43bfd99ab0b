// One panel of the properties pane: made when it is first the pane's
// current panel and kept after, so that the pane opens without building
// panels the user may never see.
import QtQuick

Loader {
    id: root

    // The pane shows this panel.
    property bool current: false

    active: false

    onCurrentChanged: {
        if (root.current)
            root.active = true
    }
    Component.onCompleted: {
        if (root.current)
            root.active = true
    }
}
