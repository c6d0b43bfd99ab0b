// A filled disc of a given colour around the middle of the item. Its radius
// follows the width alone, so an item wider than high shows a disc that
// reaches above and below it.
import QtQuick

Item {
    id: root

    property var color: Qt.rgba(0.5, 0.5, 0.5, 1.0)
    property bool dbgLogEnabled: false

    function dbgLog(str) {
        if (root.dbgLogEnabled)
            console.log(str);
    }

    width: 40
    height: 40

    // A round rectangle is the disc, so no painting code is needed and a new
    // colour shows at once.
    Rectangle {
        objectName: "disc"
        x: 0
        y: (root.height - root.width) / 2
        width: root.width
        height: root.width
        radius: root.width / 2
        color: root.color
    }
}
