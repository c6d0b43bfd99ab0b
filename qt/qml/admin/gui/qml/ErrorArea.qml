// The page of the bottom area that lists what the client reports to the user
// while it runs: errors, warnings and notifications, each with its time, the
// newest always in view. Messages come from the root-context bridge
// `_qml_bridge` (its `newErrorAdded`), read here as the area pages do. The
// list keeps every message until `clear()`; the two flags tell the main
// window what arrived since it last called `reset()`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: area

    property alias count: errorModel.count
    // An error arrived since the last `reset()`.
    property bool errorOccured: false
    // A warning arrived since the last `reset()`.
    property bool warningOccured: false

    // Empties the list and lowers both flags.
    function clear() {
        errorModel.clear()
        reset()
    }

    // Lowers both flags; the rows stay.
    function reset() {
        errorOccured = false
        warningOccured = false
    }

    // The kinds of the bridge's `logError` (notification 0).
    QtObject {
        id: errorKind
        readonly property int warning: 1
        readonly property int error: 2
    }

    ListModel {
        id: errorModel
    }

    Connections {
        // qmllint disable unqualified
        target: _qml_bridge
        // qmllint enable unqualified

        function onNewErrorAdded(time: string, text: string, type: int) {
            errorModel.append({ "errorTime": time, "errorText": text, "errorType": type })
            if (type === errorKind.error)
                area.errorOccured = true
            else if (type === errorKind.warning)
                area.warningOccured = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: area.palette.light
        border.width: 5
        border.color: area.palette.base

        ListView {
            id: errorList
            objectName: "errorList"
            anchors.fill: parent
            anchors.margins: 10
            clip: true
            model: errorModel

            ScrollBar.vertical: ScrollBar {
                id: verticalBar
            }

            // The newest message is the one in view. The view places the
            // new row only after it announces the count, so it scrolls once
            // the row is there, not to an end that does not hold it yet.
            onCountChanged: {
                currentIndex = count - 1
                scrollToEnd.restart()
            }

            Timer {
                id: scrollToEnd
                interval: 0
                onTriggered: errorList.positionViewAtEnd()
            }

            delegate: Rectangle {
                id: row

                required property string errorTime
                required property string errorText
                required property int errorType

                width: errorList.width - verticalBar.width
                implicitHeight: Style.tableTextPixelSize + 10
                color: "transparent"
                border.width: 0

                Row {
                    anchors.fill: parent

                    Image {
                        id: kindImage
                        objectName: "errorIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        sourceSize.width: Style.tableTextPixelSize + 4
                        sourceSize.height: Style.tableTextPixelSize + 6
                        fillMode: Image.PreserveAspectCrop
                        source: row.errorType === errorKind.warning ? Icons.warningYellow
                                                                    : row.errorType === errorKind.error ? Icons.warningRed : ""
                    }

                    // The body of `Common.OrvTextField`: qmllint 6.4 does not
                    // resolve another document's inline components.
                    CommonOrvTextField {
                        objectName: "errorText"
                        width: row.width - kindImage.width
                        anchors.verticalCenter: parent.verticalCenter
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextInput.WrapAtWordBoundaryOrAnywhere
                        background: null
                        text: row.errorTime + ": " + row.errorText
                    }
                }
            }
        }
    }
}
