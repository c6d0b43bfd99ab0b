// The base of the vertical level controls of one abonent: the abonent
// object's measured levels, gains and channel layout as plain properties,
// the colours and sizes the level blocks share (components/levels/: bars,
// scale, gain sliders, text fields, rows and buttons, each of which takes
// this control as its `control`), and the "Applied" hint that confirms a
// gain change has reached the server. It has no layout of its own beyond
// the hint: the derived controls place the blocks.
//
// It reads the main window by its id, appWindow, for the one setting the
// design gives it (the tick lines across the bars); without a window the
// lines stay off.
import QtQuick
import orvanel_common.gui as OrvCommonUi

Item {
    id: root

    // The label set of a level scale.
    enum ScaleType {
        Full = 0,
        Compact = 1
    }

    // The bound abonent object, or null.
    property var abonent: null

    // Levels in whole dB, from an abonent that is bound and still backed by
    // its entry; -100 lies below every cell and stands for none.
    property int inLevel: !!abonent && abonent.valid === true ? abonent.inVu : -100
    property int outLevel: !!abonent && abonent.valid === true ? abonent.outVu : -100
    property int inLevelSecond: !!abonent && abonent.valid === true ? abonent.inVuStereoSecond : -100
    property int outLevelSecond: !!abonent && abonent.valid === true ? abonent.outVuStereoSecond : -100
    // A DECT handset's gains are not the administrator's to show: they read 0.
    property real inGain: !!abonent && abonent.valid === true
                          && abonent.deviceType !== OrvCommonUi.Enums.DeviceType.DECT ? abonent.inGain : 0
    property real outGain: !!abonent && abonent.valid === true
                           && abonent.deviceType !== OrvCommonUi.Enums.DeviceType.DECT ? abonent.outGain : 0

    // The channel layout follows the bound object's mode, valid or not.
    property bool stereo: !!abonent && [OrvCommonUi.Enums.AudioIoMode.StereoIo,
                                        OrvCommonUi.Enums.AudioIoMode.StereoIn,
                                        OrvCommonUi.Enums.AudioIoMode.StereoOut].includes(abonent.audioIoMode)
    property bool enableInput: !!abonent && [OrvCommonUi.Enums.AudioIoMode.Default,
                                             OrvCommonUi.Enums.AudioIoMode.MonoIo,
                                             OrvCommonUi.Enums.AudioIoMode.MonoIn,
                                             OrvCommonUi.Enums.AudioIoMode.StereoIo,
                                             OrvCommonUi.Enums.AudioIoMode.StereoIn].includes(abonent.audioIoMode)
    property bool enableOutput: !!abonent && [OrvCommonUi.Enums.AudioIoMode.Default,
                                              OrvCommonUi.Enums.AudioIoMode.MonoIo,
                                              OrvCommonUi.Enums.AudioIoMode.MonoOut,
                                              OrvCommonUi.Enums.AudioIoMode.StereoIo,
                                              OrvCommonUi.Enums.AudioIoMode.StereoOut].includes(abonent.audioIoMode)

    // The highest level shown (-20..12) and the lowest (-80..-20), in dB.
    property int topLimit: 12
    property int bottomLimit: -80
    property bool showTickmarks: typeof appWindow !== "undefined" && !!appWindow.generalSettings
                                 && appWindow.generalSettings.showAudioIndicatorTickmarks === true
    // Derived controls may hide a direction's slider.
    property bool enableInSlider: true
    property bool enableOutSlider: true

    readonly property int rowLayoutSpacing: 3
    // The header row ("In:", "Out:") above the bars.
    readonly property int topHeight: 14
    // The row under the bars (gain text fields, the "dB" label).
    property int footerHeight: 24
    readonly property int sliderTextWidth: 30

    // Colours: names or palette colours alike. Derived controls set the
    // border colour; the base's own items do not read it.
    property color bordersColor: palette.mid
    // Unlit cells.
    property color backgroundColor: palette.button
    // Lit cells at or below 0 dB, from +1 to +6 dB, and above +6 dB.
    property color volumeColor: "green"
    property color volumeMidColor: "yellow"
    property color volumeHighColor: "red"
    // Bar borders and the tick lines across the bars.
    property color borderColor: palette.dark
    property color tickmarksColor: palette.midlight
    property color tickmarksTextColor: palette.text
    // The gain slider's track above and below its handle.
    property color sliderTopColor: palette.mid
    property color sliderBottomColor: "green"

    // Shows "Applied" for 1.5 s from the latest confirmation.
    function gainApplied() {
        hintTimer.restart()
        appliedHint.visible = true
    }

    // A level bar's width: three bars fit the stereo layout, two a control
    // with both directions, one the rest.
    function calculateIndicatorWidth(): int {
        if (stereo)
            return 12
        return enableInput && enableOutput ? 18 : 22
    }

    Connections {
        target: root.abonent
        function onGainApplied() { root.gainApplied() }
    }

    Rectangle {
        id: appliedHint
        objectName: "appliedHint"

        z: 10
        width: root.width
        height: root.topHeight + 8
        visible: false
        color: root.palette.base
        border.width: 1
        border.color: root.palette.mid

        Text {
            objectName: "appliedHintText"
            anchors.centerIn: parent
            text: qsTr("Applied")
            color: root.palette.windowText
        }
    }

    Timer {
        id: hintTimer
        objectName: "appliedHintTimer"

        interval: 1500
        onTriggered: appliedHint.visible = false
    }
}
