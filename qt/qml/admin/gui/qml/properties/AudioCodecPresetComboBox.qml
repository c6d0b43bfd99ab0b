// The preset selector of the codec parameter pages: "Default" or "Custom".
// It shows the device's preset whenever the preset or the parameter object
// changes; the user may pick the other entry, which the page reads as its
// `presets` (the device's preset turns to Custom by itself once a parameter
// differs from the defaults, and back when the host restores them).
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

CommonOrvAdminComboBox {
    id: box

    required property var params
    required property var audioCodecPreset

    function follow() {
        const index = params ? indexOfValue(audioCodecPreset) : -1
        if (currentIndex !== index)
            currentIndex = index
    }

    clip: true
    model: OrvCommonUi.Validator.getAllAudioCodecPresets()

    onAudioCodecPresetChanged: follow()
    onParamsChanged: follow()
    Component.onCompleted: follow()
}
