// The form of a new device: its ID, title, type and, for the types whose
// number of audio ports is chosen, that number. The form only signals Apply
// or Cancel; its host reads the values, asks the data manager to create the
// device, clears the form and closes. It reads the data manager
// (`_icom_data_manager`) itself to tell an ID that is already taken, and
// the device tree (`_dev_abo_slot_tree_model`) to tell it again whenever
// the devices change under an unchanged text.
import QtQuick
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    signal applyPressed()
    signal cancelPressed()

    property alias deviceId: id_field.text
    // A device type (an Enums.DeviceType value); the panel VX604 until the
    // type list is in place, and the type chosen while the list is built
    // again (its passing first entry would reset the port count).
    property int type: kinds.refilling ? kinds.keptType
                                       : type_combo.currentIndex >= 0 ? type_combo.currentValue : kinds.first
    property alias title: title_field.text
    // The chosen number of audio ports as text; empty when the type has no
    // choice.
    property alias abonentsCount: abonents_count_field.currentText
    readonly property bool modified: deviceId !== "" || title !== ""
                                     || (canSetChannelsCount() && Number(abonentsCount) > 0)
    readonly property int textFieldWidth: 150

    function canSetChannelsCount(): bool {
        return OrvCommonUi.Validator.canSetChannelsCount(root.type)
    }

    // Whether Apply may go: something entered, and an ID that is free.
    function canApply(): bool {
        return root.modified && root.deviceId !== "" && id_field.valid
    }

    function clear() {
        id_field.showText("")
        title_field.showText("")
        type_combo.currentIndex = type_combo.indexOfValue(kinds.first)
        abonents_count_field.currentIndex = abonents_count_field.count > 0 ? 0 : -1
    }

    // The type list holds its texts: on a new language it is built again,
    // the type chosen kept.
    function fillTypes() {
        kinds.keptType = root.type
        kinds.refilling = true
        type_combo.model = OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept(kinds.excluded, Qt.uiLanguage)
        type_combo.currentIndex = type_combo.indexOfValue(kinds.keptType)
        kinds.refilling = false
    }

    function apply() {
        if (root.canApply())
            root.applyPressed()
    }

    function forceIdTextField() {
        id_field.forceActiveFocus()
    }

    Keys.onReturnPressed: root.apply()
    Keys.onEnterPressed: root.apply()

    // The device types the form starts with and never offers, and the type
    // kept while the list is built again. The lint of Qt 6.4 takes some keys
    // of the common enumerations for keys it may not reach.
    QtObject {
        id: kinds

        // qmllint disable type
        readonly property int first: OrvCommonUi.Enums.DeviceType.VX604
        readonly property var excluded: [OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.Trunk]
        // qmllint enable type
        property bool refilling: false
        property int keptType: kinds.first
        readonly property string language: Qt.uiLanguage

        onLanguageChanged: root.fillTypes()
    }

    // The data manager is a context name of the main view.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        readonly property var deviceTree: _dev_abo_slot_tree_model
        // qmllint enable unqualified
        // Counts the changes of the device tree: the taken-ID check reads
        // it, so that it runs again when a device comes or goes.
        property int devicesRevision: 0
    }

    Connections {
        target: ctx.deviceTree
        function onRowsInserted() { ctx.devicesRevision += 1 }
        function onRowsRemoved() { ctx.devicesRevision += 1 }
        function onModelReset() { ctx.devicesRevision += 1 }
    }

    ColumnLayout {
        anchors.fill: parent

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: 2
            CommonGridLabel {
                text: qsTr("ID")
            }
            CommonOrvTextField {
                id: id_field
                objectName: "idField"
                readonly property bool valid: ctx.devicesRevision >= 0 && !ctx.dataManager.deviceIdExists(text)
                Layout.preferredWidth: root.textFieldWidth
                Layout.fillWidth: true
                selectByMouse: true
                color: valid ? id_field.palette.text : Style.redText
                errorState: !valid
                inputRule: valid ? qsTr("Latin letters, Cyrillic letters А to Я, digits and _ - # . ; an ID no other device has")
                                 : qsTr("Another device has this ID")
                validator: RegularExpressionValidator { regularExpression: ctx.dataManager.regexIdPattern() }
            }
            CommonGridLabel {
                text: qsTr("Title")
            }
            CommonOrvTextField {
                id: title_field
                objectName: "titleField"
                Layout.preferredWidth: root.textFieldWidth
                Layout.fillWidth: true
                selectByMouse: true
                inputRule: qsTr("Any text without \";\"; left empty, the device is shown by its ID")
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            }
            CommonGridLabel {
                text: qsTr("Type")
            }
            DeviceFormComboBox {
                id: type_combo
                objectName: "typeCombo"
                textRole: "string"
                valueRole: "number"
                Layout.preferredWidth: root.textFieldWidth
                Layout.fillWidth: true
                Component.onCompleted: root.fillTypes()
                onSubmitted: root.apply()
            }
            CommonGridLabel {
                objectName: "countLabel"
                text: qsTr("No. of audio\nio ports")
                visible: root.canSetChannelsCount()
            }
            DeviceFormComboBox {
                id: abonents_count_field
                objectName: "countCombo"
                Layout.preferredWidth: root.textFieldWidth / 2
                visible: root.canSetChannelsCount()
                // Each new list starts at its first entry (the combo box
                // does so when its model changes).
                model: OrvCommonUi.Validator.getAvailableIoCount(root.type)
                onSubmitted: root.apply()
            }
            Item {
                Layout.columnSpan: 2
                Layout.fillHeight: true
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            CommonOrvButton {
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: root.canApply()
                onClicked: root.applyPressed()
            }
            CommonOrvButton {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: root.cancelPressed()
            }
        }
    }
}
