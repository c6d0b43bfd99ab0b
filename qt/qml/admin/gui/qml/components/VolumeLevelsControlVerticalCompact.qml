// The level display of one abonent in the small cells of the control area:
// single-band bars of the input and the output (+12 down to -59 dB) on
// either side of a narrow column of its PFL, tone and loop images. It has no
// sliders, scale or buttons and edits nothing.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

VolumeLevelsControlVertical {
    id: root

    enableInSlider: false
    enableOutSlider: false
    topLimit: 12
    bottomLimit: -60

    implicitWidth: grid.implicitWidth
    implicitHeight: grid.implicitHeight

    GridLayout {
        id: grid
        objectName: "compactGrid"

        anchors.fill: parent
        columns: 1 + (root.enableInput ? 1 : 0) + (root.enableOutput ? 1 : 0)
        rowSpacing: 0
        columnSpacing: 0

        // Equal columns: every cell asks for the same width and fills it.
        Text {
            objectName: "inHeader"
            visible: root.enableInput
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("In:")
            color: root.palette.windowText
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            Layout.preferredHeight: root.topHeight
        }
        Text {
            objectName: "outHeader"
            visible: root.enableOutput
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Out:")
            color: root.palette.windowText
        }

        Item {
            objectName: "inCell"
            visible: root.enableInput
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: parent.height
                spacing: root.rowLayoutSpacing

                LinearAudioLevelIndicator {
                    objectName: "inBar"
                    control: root
                    height: parent.height
                    audioLevel: root.inLevel
                    indicatorWidth: root.calculateIndicatorWidth()
                    showTickmarks: root.showTickmarks
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                }
                LinearAudioLevelIndicator {
                    objectName: "inBarSecond"
                    control: root
                    visible: root.stereo
                    height: parent.height
                    audioLevel: root.inLevelSecond
                    indicatorWidth: root.calculateIndicatorWidth()
                    showTickmarks: root.showTickmarks
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            Column {
                objectName: "statusColumn"
                width: 30
                anchors.centerIn: parent

                CommonPflStatusImage {
                    objectName: "pflImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    isWhite: false
                    pflType: root.abonent ? root.abonent.pflType : OrvCommonUi.Enums.PflType.Off
                }
                CommonToneStatusImage {
                    objectName: "toneImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    isWhite: false
                    testMode: root.abonent ? root.abonent.testMode : OrvCommonUi.Enums.ETestMode.Off
                }
                CommonLoopStatusImage {
                    objectName: "loopImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    isWhite: false
                    testMode: root.abonent ? root.abonent.testMode : OrvCommonUi.Enums.ETestMode.Off
                }
            }
        }

        Item {
            objectName: "outCell"
            visible: root.enableOutput
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.minimumWidth: 0

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                height: parent.height
                spacing: root.rowLayoutSpacing

                LinearAudioLevelIndicator {
                    objectName: "outBar"
                    control: root
                    height: parent.height
                    audioLevel: root.outLevel
                    indicatorWidth: root.calculateIndicatorWidth()
                    showTickmarks: root.showTickmarks
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                }
                LinearAudioLevelIndicator {
                    objectName: "outBarSecond"
                    control: root
                    visible: root.stereo
                    height: parent.height
                    audioLevel: root.outLevelSecond
                    indicatorWidth: root.calculateIndicatorWidth()
                    showTickmarks: root.showTickmarks
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                }
            }
        }
    }
}
