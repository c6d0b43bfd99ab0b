// The "Application audio settings" section of the General settings page:
// the computer's capture and playback devices for the client's own intercom
// audio and the sizes of its record and playback queues. Every control is an
// edit buffer: it loads its value from the bridge when the section is made
// and on resetChanges(), and writes it only in applyChanges(), which the page
// calls in its own order. A stored device that the lists do not hold shows
// no selection, keeps the section modified and is never overwritten by it;
// a queue size outside what the audio client can work with is never written.
//
// The texts keep the translation context of the page they belong to.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Item {
    id: root

    required property QmlBridge bridge
    // The page's grid spacing and short field width.
    property int columnSpacing: 10
    property int inputFieldWidth: 57
    // Every cell asks for this width and fills its column, so that the two
    // columns stay equally wide whatever the controls' own sizes.
    readonly property int cellWidth: 200
    // The queue sizes the bridge takes (QmlBridge::kMinQueueSizeMs and
    // kMaxQueueSizeMs); it refuses any other.
    readonly property int minQueueSizeMs: 10
    readonly property int maxQueueSizeMs: 2000

    // A control differs from its store: a box without a selection has the
    // empty text, and a field without a usable number never equals a size.
    readonly property bool modified: input_box.currentText !== root.bridge.inputDeviceName
                                     || record_field.text !== String(priv.recordMs)
                                        && priv.queueSize(record_field.text) !== priv.recordMs
                                     || output_box.currentText !== root.bridge.outputDeviceName
                                     || playback_field.text !== String(priv.playbackMs)
                                        && priv.queueSize(playback_field.text) !== priv.playbackMs

    // Input device, input queue size, output device, output queue size, in
    // this order; an empty selection and an unusable size are not written.
    function applyChanges() {
        if (input_box.currentText !== "" && input_box.currentText !== root.bridge.inputDeviceName)
            root.bridge.inputDeviceName = input_box.currentText
        const record = priv.queueSize(record_field.text)
        // qmllint disable type
        if (!isNaN(record))
            root.bridge.recordQueueSizeMs = record
        if (output_box.currentText !== "" && output_box.currentText !== root.bridge.outputDeviceName)
            root.bridge.outputDeviceName = output_box.currentText
        const playback = priv.queueSize(playback_field.text)
        if (!isNaN(playback))
            root.bridge.playbackQueueSizeMs = playback
        // qmllint enable type
    }

    // Input device, input queue size, output device, output queue size.
    function resetChanges() {
        input_box.currentIndex = priv.indexOfDevice(input_box.model, root.bridge.inputDeviceName)
        record_field.text = String(priv.recordMs)
        output_box.currentIndex = priv.indexOfDevice(output_box.model, root.bridge.outputDeviceName)
        playback_field.text = String(priv.playbackMs)
    }

    implicitWidth: grid.implicitWidth + 20
    implicitHeight: grid.implicitHeight + 20

    // qmllint disable
    SettingsCommon.SettingsBackgroundRectangle {
        anchors.fill: parent
    }
    // qmllint enable

    QtObject {
        id: priv

        // The stored queue sizes (qint64 on the bridge, which qmllint does
        // not know).
        // qmllint disable type
        readonly property real recordMs: root.bridge.recordQueueSizeMs
        readonly property real playbackMs: root.bridge.playbackQueueSizeMs
        // qmllint enable type

        // The entry whose text is `name` exactly, -1 for none.
        function indexOfDevice(devices: var, name: string): int {
            if (!devices)
                return -1
            for (let i = 0; i < devices.length; ++i) {
                if (devices[i].string === name)
                    return i
            }
            return -1
        }

        // The size a field holds, NaN for an empty, incomplete or
        // out-of-range text.
        function queueSize(text: string): real {
            if (!/^[0-9]+$/.test(text))
                return NaN
            const value = parseInt(text, 10)
            return value >= root.minQueueSizeMs && value <= root.maxQueueSizeMs ? value : NaN
        }
    }

    GridLayout {
        id: grid

        anchors.fill: parent
        anchors.margins: 10
        columns: 2
        columnSpacing: root.columnSpacing

        SettingsLabel {
            objectName: "audioSettingsHeading"
            text: qsTranslate("GeneralSettingsArea", "Application audio settings")
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }
        Item {
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }

        SettingsLabel {
            text: qsTranslate("GeneralSettingsArea", "Input device")
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }
        CommonOrvAdminComboBox {
            id: input_box

            objectName: "inputDeviceBox"
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }

        SettingsLabel {
            text: qsTranslate("GeneralSettingsArea", "Input queue size, ms")
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }
        // Typing is restrained to what can still become a size in range;
        // a text that cannot be written is marked.
        CommonOrvTextField {
            id: record_field

            objectName: "inputQueueField"
            errorState: isNaN(priv.queueSize(record_field.text))
            Layout.preferredWidth: root.inputFieldWidth
            validator: IntValidator {
                bottom: root.minQueueSizeMs
                top: root.maxQueueSizeMs
            }
        }

        SettingsLabel {
            text: qsTranslate("GeneralSettingsArea", "Output device")
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }
        CommonOrvAdminComboBox {
            id: output_box

            objectName: "outputDeviceBox"
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }

        SettingsLabel {
            text: qsTranslate("GeneralSettingsArea", "Output queue size, ms")
            Layout.fillWidth: true
            Layout.preferredWidth: root.cellWidth
            Layout.minimumWidth: 0
        }
        // Typing is restrained to what can still become a size in range;
        // a text that cannot be written is marked.
        CommonOrvTextField {
            id: playback_field

            objectName: "outputQueueField"
            errorState: isNaN(priv.queueSize(playback_field.text))
            Layout.preferredWidth: root.inputFieldWidth
            validator: IntValidator {
                bottom: root.minQueueSizeMs
                top: root.maxQueueSizeMs
            }
        }
    }

    // The lists are asked for once: a device added later is offered only
    // in a section made after it.
    Component.onCompleted: {
        input_box.model = root.bridge.getInputAudioDevices()
        output_box.model = root.bridge.getOutputAudioDevices()
        root.resetChanges()
    }
}
