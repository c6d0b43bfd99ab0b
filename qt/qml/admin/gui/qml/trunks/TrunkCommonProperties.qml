// The trunk's common settings in the trunk properties panel: enabled, its
// identifier, the number of channels and the operation mode. The identifier
// and the operation mode are chosen when the trunk is created and cannot be
// changed afterwards.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

CommonAdminGroupBox {
    id: common

    required property bool inTrunkCreationMode
    // The trunk's data object, or null.
    property var trunkData: null
    property bool idVisible: true
    // The identifiers the server takes.
    property var idPattern: /^.+$/
    // The field shows a whole identifier that the object holds: a field
    // emptied by hand keeps the last identifier it wrote in the object.
    readonly property bool hasIdentifier: !!common.trunkData && common.trunkData.uniqueId !== ""
                                          && id_field.text === common.trunkData.uniqueId

    alwaysExpanded: true
    Layout.fillWidth: true

    GridLayout {
        width: common.availableWidth
        columns: 2
        columnSpacing: Style.defaultMargin
        rowSpacing: 4

        // The spacers fix the columns' proportions 1 : 4.
        Item { Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.minimumWidth: 0; implicitHeight: 0 }
        Item { Layout.fillWidth: true; Layout.preferredWidth: 4; Layout.minimumWidth: 0; implicitHeight: 0 }

        CommonGridLabel {
            text: qsTranslate("TrunksTabArea", "Common")
            font.bold: true
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectCheckBox {
            objectName: "trunkEnabled"
            object: common.trunkData
            propertyName: "trunkEnabled"
            text: qsTranslate("TrunksTabArea", "Enabled")
            Layout.preferredWidth: 4; Layout.minimumWidth: 0
        }

        CommonGridLabel {
            visible: common.idVisible
            text: qsTranslate("TrunksTabArea", "Identifier")
            Layout.preferredWidth: 1; Layout.minimumWidth: 0
        }
        CommonObjectTextField {
            id: id_field
            objectName: "uniqueId"
            visible: common.idVisible
            object: common.trunkData
            propertyName: "uniqueId"
            enabled: id_field.hasObject() && common.inTrunkCreationMode
            validator: RegularExpressionValidator { regularExpression: common.idPattern }
            Layout.fillWidth: true; Layout.preferredWidth: 4; Layout.minimumWidth: 0
        }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "Channels"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        Item {
            implicitHeight: channels_box.implicitHeight
            Layout.fillWidth: true; Layout.preferredWidth: 4; Layout.minimumWidth: 0

            CommonObjectComboBox {
                id: channels_box
                objectName: "numOfChannels"
                width: 80
                object: common.trunkData
                propertyName: "numOfChannels"
                model: [{ string: "8", number: 8 }, { string: "16", number: 16 }, { string: "24", number: 24 },
                    { string: "32", number: 32 }, { string: "64", number: 64 }, { string: "128", number: 128 }]
            }
        }

        CommonGridLabel { text: qsTranslate("TrunksTabArea", "Operation Mode"); Layout.preferredWidth: 1; Layout.minimumWidth: 0 }
        // Shows the mode of a trunk that is gone as well.
        CommonObjectComboBox {
            id: mode_box
            objectName: "operationMode"
            object: common.trunkData
            propertyName: "operationMode"
            validCheck: false
            enabled: mode_box.usable() && common.inTrunkCreationMode
            model: OrvCommonUi.EnumConvert.getAllTrunkOperationModes(Qt.uiLanguage)
            Layout.fillWidth: true; Layout.preferredWidth: 4; Layout.minimumWidth: 0
        }
    }
}
