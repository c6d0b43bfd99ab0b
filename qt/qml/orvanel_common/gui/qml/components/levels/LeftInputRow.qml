// The input half of a level control, aligned right: the input gain slider,
// the input bar and, for a stereo input, the second bar. The slider follows
// the control's input gain (also once the user has moved it) and its sends
// go to the abonent they were made for through `setAndApplyInGain`.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi

RowLayout {
    id: row

    required property OrvCommonUi.VolumeLevelsControlVerticalBase control
    property alias sliderItem: slider

    Layout.fillWidth: true
    Layout.fillHeight: true
    spacing: control.rowLayoutSpacing

    Connections {
        target: row.control
        function onInGainChanged() { slider.showGain(row.control.inGain) }
        // Another abonent's gain, also when it equals the last one's (a send
        // pending for that one goes out first).
        function onAbonentChanged() { slider.showGain(row.control.inGain) }
    }

    // Keeps the row's content at its right edge.
    Item {
        Layout.fillWidth: true
    }

    OrvCommonUi.AudioLevelVSlider {
        id: slider
        objectName: "inSlider"

        control: row.control
        visible: row.control.enableInput && row.control.enableInSlider
        Layout.fillHeight: true
        Layout.preferredWidth: width
        gain: row.control.inGain
        topLimit: row.control.topLimit
        bottomLimit: row.control.bottomLimit
        onSetGain: (gain, owner) => {
            if (!!owner && owner.valid === true)
                owner.setAndApplyInGain(gain)
        }
    }

    OrvCommonUi.AudioLevelIndicator {
        objectName: "inBar"

        control: row.control
        audioLevel: row.control.inLevel
        visible: row.control.enableInput
        Layout.fillHeight: true
        Layout.preferredWidth: indicatorWidth
        indicatorWidth: row.control.calculateIndicatorWidth()
        showTickmarks: row.control.showTickmarks
        topLimit: row.control.topLimit
        bottomLimit: row.control.bottomLimit
    }

    OrvCommonUi.AudioLevelIndicator {
        objectName: "inBarSecond"

        control: row.control
        audioLevel: row.control.inLevelSecond
        visible: row.control.enableInput && row.control.stereo
        Layout.fillHeight: true
        Layout.preferredWidth: indicatorWidth
        indicatorWidth: row.control.calculateIndicatorWidth()
        showTickmarks: row.control.showTickmarks
        topLimit: row.control.topLimit
        bottomLimit: row.control.bottomLimit
    }
}
