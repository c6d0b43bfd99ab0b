// The level control of one abonent in the control area's Extended mode: the
// input and output bars with their gain sliders beside the dB scale, gain
// spin boxes under them with one reset between, and two square buttons that
// toggle listening (PFL) to the abonent side ("AB") and the server side
// ("SRV"). A button's picture shows the test tones and loops on for its
// side, its colour the abonent's PFL on that side: green listening (purple
// while a tone is on for the side), red dialog, blue speaking.
//
// The PFL toggles are the data manager's, which the design has the control
// reach by its context name, `_icom_data_manager`; they work out the next
// PFL type from the abonent's current one. Colours and pictures change when
// the server reports the new state, not at the click.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

VolumeLevelsControlVertical {
    id: root

    property color redBlend: "#DB0000"
    property color greenBlend: "#46DB00"
    property color blueBlend: "#0072DB"
    // Listening while a tone is on for that side.
    property color purpleBlend: "#BC2EFF"

    readonly property int pflType: abonent ? abonent.pflType : OrvCommonUi.Enums.PflType.Off

    // The blend colour of a side's button for the abonent's PFL type:
    // `listening`, `dialog` and `speaking` are the types that are on for
    // that side; "" for none.
    function sideBlend(button: ExtendedControlButton, listening: list<int>, dialog: list<int>, speaking: list<int>): string {
        if (!abonent)
            return ""
        if (listening.indexOf(pflType) >= 0)
            return String(button.sideHasTone || button.sideHasTone2 ? purpleBlend : greenBlend)
        if (dialog.indexOf(pflType) >= 0)
            return String(redBlend)
        if (speaking.indexOf(pflType) >= 0)
            return String(blueBlend)
        return ""
    }

    // Both gains to 0 dB, also that of a direction not shown: its slider
    // still applies its gain.
    function resetLevel() {
        inRow.sliderItem.updateGain(0)
        outRow.sliderItem.updateGain(0)
    }

    implicitWidth: mainColumn.implicitWidth
    implicitHeight: mainColumn.implicitHeight

    ColumnLayout {
        id: mainColumn

        anchors.fill: parent
        // At 5 the bars' column no longer lines up.
        spacing: 4

        GridLayout {
            id: grid
            objectName: "extendedGrid"

            Layout.fillWidth: true
            Layout.fillHeight: true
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

            OrvCommonUi.LeftInputRow {
                id: inRow
                objectName: "inRow"

                control: root
                visible: root.enableInput
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0

                OrvCommonUi.AudioLevelScale {
                    objectName: "levelScale"

                    control: root
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: parent.height
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                    showLeftTickmarks: root.enableInput
                    showRightTickmarks: root.enableOutput
                }
            }
            OrvCommonUi.RightOutputRow {
                id: outRow
                objectName: "outRow"

                control: root
                visible: root.enableOutput
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
            }

            Item {
                visible: root.enableInput
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
                Layout.preferredHeight: inSpin.implicitHeight

                CommonAudioSpinBox {
                    id: inSpin
                    objectName: "inSpin"

                    anchors.horizontalCenter: parent.horizontalCenter
                    audioSlider: inRow.sliderItem
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
                Layout.preferredHeight: Math.max(inSpin.implicitHeight, outSpin.implicitHeight)

                Button {
                    id: resetButton
                    objectName: "resetButton"

                    anchors.centerIn: parent
                    flat: true
                    text: qsTr("dB")
                    background.implicitWidth: resetButton.contentItem.implicitWidth
                    hoverEnabled: true
                    ToolTip.text: qsTr("Reset")
                    ToolTip.visible: hovered
                    ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
                    ToolTip.timeout: 900
                    onClicked: root.resetLevel()
                }
            }
            Item {
                visible: root.enableOutput
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
                Layout.preferredHeight: outSpin.implicitHeight

                CommonAudioSpinBox {
                    id: outSpin
                    objectName: "outSpin"

                    anchors.horizontalCenter: parent.horizontalCenter
                    audioSlider: outRow.sliderItem
                }
            }
        }

        RowLayout {
            Layout.preferredWidth: Math.max(mainColumn.width, implicitWidth)
            spacing: 0

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                spacing: 0

                ExtendedControlButton {
                    id: abonentSide
                    objectName: "abonentSideButton"

                    control: root
                    Layout.alignment: Qt.AlignHCenter
                    sideHasTone: !!root.abonent && root.abonent.hasTone
                    sideHasTone2: !!root.abonent && root.abonent.hasTone2
                    blendColor: root.sideBlend(abonentSide,
                                               [OrvCommonUi.Enums.PflType.Listen, OrvCommonUi.Enums.PflType.AbonentListen],
                                               [OrvCommonUi.Enums.PflType.Dialog, OrvCommonUi.Enums.PflType.MixDialog],
                                               [OrvCommonUi.Enums.PflType.Speak, OrvCommonUi.Enums.PflType.MixSpeak])
                    onClicked: _icom_data_manager.toggleAndApplyAbonentListen(root.abonent.id)
                }
                Text {
                    objectName: "abonentSideLabel"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("AB")
                    color: root.palette.windowText
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                spacing: 0

                ExtendedControlButton {
                    id: serverSide
                    objectName: "serverSideButton"

                    control: root
                    Layout.alignment: Qt.AlignHCenter
                    sideHasTone: !!root.abonent && root.abonent.hasToneServer
                    sideHasTone2: !!root.abonent && root.abonent.hasTone2Server
                    blendColor: root.sideBlend(serverSide,
                                               [OrvCommonUi.Enums.PflType.Listen, OrvCommonUi.Enums.PflType.ServerListen],
                                               [OrvCommonUi.Enums.PflType.ServerDialog, OrvCommonUi.Enums.PflType.MixDialog],
                                               [OrvCommonUi.Enums.PflType.ServerSpeak, OrvCommonUi.Enums.PflType.MixSpeak])
                    onClicked: _icom_data_manager.toggleAndApplyServerListen(root.abonent.id)
                }
                Text {
                    objectName: "serverSideLabel"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("SRV")
                    color: root.palette.windowText
                }
            }
        }
    }
}
