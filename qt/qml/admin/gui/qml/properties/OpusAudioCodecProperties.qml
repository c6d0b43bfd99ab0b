// The parameters of a device's Opus codec: application type, bandwidth,
// frame size, expected packet loss, complexity, discontinuous transmission
// and the largest encoded buffer. They can be changed only while "Custom"
// is chosen and the page is enabled; the host restores the defaults when
// the user chooses "Default". Edits go into the device's parameter object, which
// the device applies with its other changes. `params` is the device's
// OpusAudioParametersObject.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

AudioCodecParametersGrid {
    id: opus

    CommonGridLabel { text: qsTr("Application type"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "appType"
        object: opus.params
        propertyName: "appType"
        model: OrvCommonUi.EnumConvert.getAllOpusAppTypes(Qt.uiLanguage)
        defaultIndex: opus.paramsValid ? indexOfValue(opus.params.appType) : -1
        enabled: opus.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Bandwidth"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "bandwidth"
        object: opus.params
        propertyName: "bandwidth"
        model: OrvCommonUi.EnumConvert.getAllOpusBandwidths(Qt.uiLanguage)
        defaultIndex: opus.paramsValid ? indexOfValue(opus.params.bandwidth) : -1
        enabled: opus.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Audio frame length, ms"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "frameSize"
        object: opus.params
        propertyName: "frameSize"
        model: OrvCommonUi.EnumConvert.getAllOpusFrameSizes(Qt.uiLanguage)
        defaultIndex: opus.paramsValid ? indexOfValue(opus.params.frameSize) : -1
        enabled: opus.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Packets loss (%)"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectIntTextField {
        objectName: "packetsLossPercents"
        object: opus.params
        propertyName: "packetsLossPercents"
        from: 0
        to: 100
        enabled: opus.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Complexity"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectComboBox {
        objectName: "complexity"
        object: opus.params
        propertyName: "complexity"
        model: OrvCommonUi.Validator.getAllComplexities()
        defaultIndex: opus.paramsValid ? indexOfValue(opus.params.complexity) : -1
        enabled: opus.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("DTX"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    CommonObjectCheckBox {
        objectName: "dtx"
        object: opus.params
        propertyName: "dtx"
        externalEnabled: opus.changeEnabled
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
    CommonGridLabel { text: qsTr("Max encoded buffer length, bytes"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
    // A default length below the lowest a user may enter stays until the
    // user types another.
    UserEditedIntTextField {
        objectName: "maxEncodedLength"
        object: opus.params
        propertyName: "maxEncodedLength"
        rangeFrom: 1472
        enabled: opus.changeEnabled && usable()
        Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0
    }
}
