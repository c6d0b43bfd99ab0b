// The parameters of a device's compressed PCM codec: the PCM format inside
// it, the encoder's noise gate, the frame length and the largest encoded
// buffer. They can be changed only while "Custom" is chosen; the host
// restores the defaults when "Default" is chosen. Edits go into the
// device's parameter object, which the device applies with its other
// changes. `params` is the device's CompressedPcmAudioParametersObject.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

AudioCodecParametersGrid {
    id: pcm

    CommonGridLabel { text: qsTr("PCM Codec Type"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "pcmCodecType"
        object: pcm.params
        propertyName: "pcmCodecType"
        model: OrvCommonUi.EnumConvert.getEncodingsExcept([OrvCommonUi.Enums.AudioCodecType.Undefined,
                                                          OrvCommonUi.Enums.AudioCodecType.OPUS,
                                                          OrvCommonUi.Enums.AudioCodecType.CompressedPCM], Qt.uiLanguage)
        defaultIndex: pcm.paramsValid ? indexOfValue(pcm.params.pcmCodecType) : -1
        enabled: pcm.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Noise gate threshold, db"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectDoubleTextField {
        objectName: "thresholdDb"
        object: pcm.params
        propertyName: "thresholdDb"
        from: -60
        enabled: pcm.changeEnabled && valueEnabled
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Noise gate delay, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectDoubleTextField {
        objectName: "delayMs"
        object: pcm.params
        propertyName: "delayMs"
        from: 2000
        enabled: pcm.changeEnabled && valueEnabled
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Audio frame length, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectIntTextField {
        objectName: "frameLengthMs"
        object: pcm.params
        propertyName: "frameLengthMs"
        from: 1
        to: 20
        enabled: pcm.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Max encoded buffer length, bytes"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    // The default length (1432) lies below the lowest length a user may
    // enter: it stays until the user types another.
    UserEditedIntTextField {
        objectName: "maxEncodedLength"
        object: pcm.params
        propertyName: "maxEncodedLength"
        rangeFrom: 1472
        enabled: pcm.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
}
