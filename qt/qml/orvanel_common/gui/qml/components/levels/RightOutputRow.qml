// The output half of a level control, aligned left: the output bar, for a
// stereo output the second bar, and the output gain slider. The slider
// follows the control's output gain (also once the user has moved it) and
// its sends go to the abonent they were made for through
// `setAndApplyOutGain`; a stereo output still has one gain.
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
        function onOutGainChanged() { slider.showGain(row.control.outGain) }
        // Another abonent's gain, also when it equals the last one's (a send
        // pending for that one goes out first).
        function onAbonentChanged() { slider.showGain(row.control.outGain) }
    }

    OrvCommonUi.AudioLevelIndicator {
        objectName: "outBar"

        control: row.control
        audioLevel: row.control.outLevel
        visible: row.control.enableOutput
        Layout.fillHeight: true
        Layout.preferredWidth: indicatorWidth
        indicatorWidth: row.control.calculateIndicatorWidth()
        showTickmarks: row.control.showTickmarks
        topLimit: row.control.topLimit
        bottomLimit: row.control.bottomLimit
    }

    OrvCommonUi.AudioLevelIndicator {
        objectName: "outBarSecond"

        control: row.control
        audioLevel: row.control.outLevelSecond
        visible: row.control.enableOutput && row.control.stereo
        Layout.fillHeight: true
        Layout.preferredWidth: indicatorWidth
        indicatorWidth: row.control.calculateIndicatorWidth()
        showTickmarks: row.control.showTickmarks
        topLimit: row.control.topLimit
        bottomLimit: row.control.bottomLimit
    }

    OrvCommonUi.AudioLevelVSlider {
        id: slider
        objectName: "outSlider"

        control: row.control
        visible: row.control.enableOutput && row.control.enableOutSlider
        Layout.fillHeight: true
        Layout.preferredWidth: width
        gain: row.control.outGain
        topLimit: row.control.topLimit
        bottomLimit: row.control.bottomLimit
        onSetGain: (gain, owner) => {
            if (!!owner && owner.valid === true)
                owner.setAndApplyOutGain(gain)
        }
    }

    // Keeps the row's content at its left edge.
    Item {
        Layout.fillWidth: true
    }
}
