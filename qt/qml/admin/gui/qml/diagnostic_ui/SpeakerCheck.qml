// The speaker test: the device plays one of the wave files the server has
// opened and the administrator judges by ear. A play button per file (the
// first three), of which at most one is checked: the file playing.
import QtQuick
import QtQuick.Layouts
import admin.gui

CommonTest {
    id: panel

    // Read once, when the panel is made: the manager holds the list as a
    // constant, so a list received later shows only in a panel made anew
    // (another device chosen, or the tab shown again).
    readonly property var openedWaveFiles: panel.view.manager.openedWaveFiles
    readonly property FilePlayTestObject playTest: panel.testObj as FilePlayTestObject
    // The button of the file playing; -1 for none. Belongs to the panel:
    // only the clicks and the test's fileCleared() change it.
    property int playingIndex: -1

    title: qsTr("Speaker check")

    Connections {
        target: panel.playTest
        function onFileCleared() {
            panel.playingIndex = -1
        }
    }

    RowLayout {
        Layout.fillWidth: true

        Repeater {
            model: Math.min(panel.openedWaveFiles.length, 3)

            PlayWaveFileButton {
                id: play

                required property int index

                view: panel.view
                fileName: panel.openedWaveFiles[play.index]
                // The click has toggled the button already; the binding
                // then agrees with it and unchecks the others.
                checked: panel.playingIndex === play.index
                onClicked: {
                    panel.playingIndex = play.checked ? play.index : -1
                    // Also when unchecked: the file that plays ends the test.
                    if (panel.playTest)
                        panel.playTest.playFile(play.fileName)
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
        PassedButton {
            view: panel.view
            testObj: panel.testObj
        }
        ErrorButton {
            view: panel.view
            testObj: panel.testObj
        }
    }
}
