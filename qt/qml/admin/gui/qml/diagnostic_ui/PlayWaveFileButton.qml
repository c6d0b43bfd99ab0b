// A play button of the speaker test: shows its wave file's name and is
// checked while that file plays. The speaker panel keeps at most one
// checked and asks the test to play the file on every click.
import QtQuick
import QtQuick.Controls
import admin.gui

Button {
    id: button

    required property TestsViewState view
    required property string fileName

    objectName: "playWaveFileButton"
    text: button.fileName
    checkable: true
    enabled: button.view.enableTesting
}
