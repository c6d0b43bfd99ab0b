// What the codec parameter pages share: the device's parameter object, the
// preset selector ("Default" or "Custom") as their first row, and whether the
// parameters may be changed (only while "Custom" is chosen). Each page adds
// its codec's rows below it.
import QtQuick
import QtQuick.Layouts
import admin.gui

GridLayout {
    id: grid

    // The device's parameter object of the page's codec, or null.
    required property var params
    // 0 while the device's parameters are the defaults, 1 otherwise.
    required property var audioCodecPreset
    readonly property int defaultPresets: 0
    readonly property int presets: preset_box.currentIndex
    readonly property bool changeEnabled: preset_box.currentIndex === 1
    readonly property bool paramsValid: !!params && params.valid === true

    // The user chose an entry of the preset selector (`presets` also
    // changes when the selector follows the device, or while its list
    // fills).
    signal presetsChosen()

    columns: 2

    CommonGridLabel { text: qsTr("Presets"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    AudioCodecPresetComboBox {
        id: preset_box
        objectName: "presets"
        params: grid.params
        audioCodecPreset: grid.audioCodecPreset
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0

        onActivated: grid.presetsChosen()
    }
}
