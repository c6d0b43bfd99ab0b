// The full level control of one abonent: the input and output bars with
// their gain sliders, gain fields and reset buttons beside the dB scale,
// then the four test-mode buttons (tone 1, tone 2, loop, loop back) and the
// three PFL buttons (listen, speak, dialog).
//
// The buttons only send requests: their enabled and checked states follow
// what the server reports (the abonent's test mode, the client's single PFL
// state), and with no abonent, or one that is gone, all seven are off. A
// click does not flip a button's look itself: a refused request, or one
// that leaves the reported state as it was, would leave it showing a state
// that is not in force. The
// PFL state and its request are the data manager's, which the design has
// the control reach by its context name, `_icom_data_manager`; the test-mode
// rules are the main window's (`appWindow`).
//
// `enableLevelControl` false (the hosts' mark of an abonent whose gains are
// not the administrator's, a DECT handset) disables the sliders, reset
// buttons and gain fields, which then send nothing; the bars and buttons
// keep working.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

VolumeLevelsControlVertical {
    id: root

    property bool enableLevelControl: true

    // The guard of the seven buttons.
    readonly property bool abonentValid: !!abonent && abonent.valid === true
    readonly property int testMode: abonentValid ? abonent.testMode : OrvCommonUi.Enums.ETestMode.Off
    // The PFL type this abonent holds, Off while another one (or none) does.
    readonly property int heldPflType: abonentValid && _icom_data_manager.pflParams.abonentId === abonent.abonentId
                                       ? _icom_data_manager.pflParams.pflType : OrvCommonUi.Enums.PflType.Off
    readonly property bool listenOn: heldPflType === OrvCommonUi.Enums.PflType.Listen
    readonly property bool speakOn: heldPflType === OrvCommonUi.Enums.PflType.Speak
                                    || heldPflType === OrvCommonUi.Enums.PflType.ServerSpeak
                                    || heldPflType === OrvCommonUi.Enums.PflType.MixSpeak
    readonly property bool dialogOn: heldPflType === OrvCommonUi.Enums.PflType.Dialog

    // Both gains to 0 dB; each slider applies its own after its delay (a
    // disabled one sends nothing).
    function resetLevel() {
        inRow.sliderItem.updateGain(0)
        outRow.sliderItem.updateGain(0)
    }

    function requestTestMode(mode: int) {
        if (abonentValid)
            abonent.setAndResolveTestMode(mode)
    }

    // A PFL button that is on ends the PFL; one that is off takes it for
    // this abonent, whatever held it before.
    function togglePfl(on: bool, type: int) {
        if (!abonentValid)
            return
        if (on)
            _icom_data_manager.setPflType("", OrvCommonUi.Enums.PflType.Off)
        else
            _icom_data_manager.setPflType(abonent.abonentId, type)
    }

    implicitWidth: mainColumn.implicitWidth
    implicitHeight: mainColumn.implicitHeight

    ColumnLayout {
        id: mainColumn

        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            spacing: root.rowLayoutSpacing

            ColumnLayout {
                visible: root.enableInput
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Item {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: root.topHeight
                    Layout.alignment: Qt.AlignRight

                    Text {
                        objectName: "inHeader"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("In:")
                        color: root.palette.windowText
                    }
                }

                OrvCommonUi.LeftInputRow {
                    id: inRow
                    objectName: "inRow"

                    control: root
                    enabled: root.enableLevelControl
                }

                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    spacing: 3

                    OrvCommonUi.ResetButton {
                        objectName: "inResetButton"

                        visible: root.enableInput && root.enableInSlider
                        enabled: root.enableLevelControl
                        onClicked: inRow.sliderItem.updateGain(0)
                    }

                    OrvCommonUi.AudioLevelText {
                        objectName: "inGainField"

                        audioSlider: inRow.sliderItem
                        visible: root.enableInput && root.enableInSlider
                        enabled: root.enableLevelControl
                        Layout.preferredHeight: root.footerHeight
                        Layout.preferredWidth: root.sliderTextWidth
                    }
                }
            }

            ColumnLayout {
                Layout.fillHeight: true
                spacing: 0

                Item {
                    Layout.preferredWidth: scale.width
                    Layout.preferredHeight: root.topHeight
                }

                OrvCommonUi.AudioLevelScale {
                    id: scale
                    objectName: "levelScale"

                    control: root
                    Layout.fillHeight: true
                    topLimit: root.topLimit
                    bottomLimit: root.bottomLimit
                    showLeftTickmarks: root.enableInput
                    showRightTickmarks: root.enableOutput
                }

                Item {
                    Layout.preferredWidth: scale.width
                    Layout.preferredHeight: root.footerHeight

                    Text {
                        objectName: "dbLabel"
                        anchors.centerIn: parent
                        text: qsTr("dB")
                        color: root.palette.windowText
                    }
                }
            }

            ColumnLayout {
                visible: root.enableOutput
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Item {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: root.topHeight
                    Layout.alignment: Qt.AlignLeft

                    Text {
                        objectName: "outHeader"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Out:")
                        color: root.palette.windowText
                    }
                }

                OrvCommonUi.RightOutputRow {
                    id: outRow
                    objectName: "outRow"

                    control: root
                    enabled: root.enableLevelControl
                }

                RowLayout {
                    Layout.alignment: Qt.AlignLeft
                    spacing: 3

                    OrvCommonUi.AudioLevelText {
                        objectName: "outGainField"

                        audioSlider: outRow.sliderItem
                        visible: root.enableOutput && root.enableOutSlider
                        enabled: root.enableLevelControl
                        Layout.preferredHeight: root.footerHeight
                        Layout.preferredWidth: root.sliderTextWidth
                    }

                    OrvCommonUi.ResetButton {
                        objectName: "outResetButton"

                        visible: root.enableOutput && root.enableOutSlider
                        enabled: root.enableLevelControl
                        onClicked: outRow.sliderItem.updateGain(0)
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 3

            OrvCommonUi.PflControlIconButton {
                objectName: "tone1Button"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Tone#1")
                icon.source: Icons.tone1Control
                enabled: root.abonentValid && appWindow.tone1Available(root.testMode)
                checked: root.abonentValid && appWindow.tone1Enabled(root.testMode)
                onClicked: root.requestTestMode(OrvCommonUi.Enums.ETestMode.Tone)
            }

            OrvCommonUi.PflControlIconButton {
                objectName: "tone2Button"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Tone#2")
                icon.source: Icons.tone2Control
                enabled: root.abonentValid && appWindow.tone2Available(root.testMode)
                checked: root.abonentValid && appWindow.tone2Enabled(root.testMode)
                onClicked: root.requestTestMode(OrvCommonUi.Enums.ETestMode.Tone2)
            }

            OrvCommonUi.PflControlIconButton {
                objectName: "loopButton"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Loop")
                icon.source: Icons.loopControl
                enabled: root.abonentValid && appWindow.loopAvailable(root.testMode)
                checked: root.abonentValid && appWindow.loopEnabled(root.testMode)
                onClicked: root.requestTestMode(OrvCommonUi.Enums.ETestMode.Loop)
            }

            OrvCommonUi.PflControlIconButton {
                objectName: "loopBackButton"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Loop back")
                icon.source: Icons.loopBackControl
                enabled: root.abonentValid && appWindow.loopBackAvailable(root.testMode)
                checked: root.abonentValid && appWindow.loopBackEnabled(root.testMode)
                onClicked: root.requestTestMode(OrvCommonUi.Enums.ETestMode.LoopBack)
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 3

            OrvCommonUi.PflControlIconButton {
                objectName: "listenButton"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Listen")
                icon.source: Icons.listeningControl
                enabled: root.abonentValid
                checked: root.listenOn
                onClicked: root.togglePfl(root.listenOn, OrvCommonUi.Enums.PflType.Listen)
            }

            OrvCommonUi.PflControlIconButton {
                objectName: "speakButton"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Speak")
                icon.source: Icons.speakingControl
                enabled: root.abonentValid
                checked: root.speakOn
                onClicked: root.togglePfl(root.speakOn, OrvCommonUi.Enums.PflType.Speak)
            }

            OrvCommonUi.PflControlIconButton {
                objectName: "dialogButton"

                control: root
                Layout.fillWidth: true
                checkable: false
                ToolTip.text: qsTr("Dialog")
                icon.source: Icons.dialogueControl
                enabled: root.abonentValid
                checked: root.dialogOn
                onClicked: root.togglePfl(root.dialogOn, OrvCommonUi.Enums.PflType.Dialog)
            }
        }
    }
}
