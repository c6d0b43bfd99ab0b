// The page of the main area's Audio processing tab: a tab bar over a
// framed stack of the audio processing pages, of which there is one, the
// interchannel echo canceller's ("Removal of extraneous signal"). Bar and
// frame are drawn highlighted while the area holds the focus; choosing a tab
// shows its page and gives it the focus.
import QtQuick
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    readonly property alias tabBar: bar
    readonly property alias echoCancellerPage: echo_canceller_page

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HighlightedTabBar {
            id: bar

            objectName: "audioProcessingTabBar"
            highlighted: root.activeFocus
            z: 1
            Layout.fillWidth: true

            onCurrentIndexChanged: {
                const page = stack.children[bar.currentIndex]
                if (page)
                    page.forceActiveFocus()
            }

            HighlightedTabButton {
                objectName: "echoCancellerTabButton"
                text: qsTr("Removal of extraneous signal")
                width: implicitWidth
            }
        }

        HighlightedFrame {
            objectName: "audioProcessingFrame"
            highlighted: root.activeFocus
            Layout.fillWidth: true
            Layout.fillHeight: true

            StackLayout {
                id: stack

                anchors.fill: parent
                currentIndex: bar.currentIndex

                InterchannelEchoCancellerTabArea {
                    id: echo_canceller_page
                    objectName: "echoCancellerPage"
                }
            }
        }
    }
}
