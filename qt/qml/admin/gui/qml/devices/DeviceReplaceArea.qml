// The form that picks the device to take the place of another: the other
// devices of the same type are offered. The form only signals Replace or
// Cancel; its host reads the two ids and asks the data manager for the
// replacement. Replace goes only with a device to replace and a substitute
// chosen, so no request ever names an empty id. It reads the device tree
// (`_dev_abo_slot_tree_model`) itself for the substitutes.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    signal replacePressed()
    signal cancelPressed()

    // The device to be replaced (a DeviceObject).
    property var deviceObj
    readonly property bool hasDevice: root.deviceObj !== null && root.deviceObj !== undefined
    property string replaceeDeviceId: root.hasDevice ? root.deviceObj.deviceId : ""
    // The id of the substitute chosen; empty with none.
    property string substituteDeviceId: ""
    // Both ids are known: an empty list of substitutes leaves Replace off.
    readonly property bool canReplace: root.replaceeDeviceId !== "" && root.substituteDeviceId !== ""
    readonly property int textFieldWidth: 150

    // Chooses the substitute at `index` (-1: none).
    function chooseSubstitute(index: int) {
        substitute_device_combo_box.currentIndex = index
        root.substituteDeviceId = index >= 0 ? String(substitute_device_combo_box.valueAt(index) ?? "") : ""
    }

    // Once the list has settled after a change of its rows (the combo box
    // keeps neither its index nor its value across them): the same device
    // while it is still offered, else the first one.
    function rechooseSubstitute() {
        const box = substitute_device_combo_box
        const kept = root.substituteDeviceId === "" ? -1 : box.indexOfValue(root.substituteDeviceId)
        root.chooseSubstitute(kept >= 0 ? kept : box.count > 0 ? 0 : -1)
    }

    // A burst of row changes chooses once, when it is over.
    function rechooseSubstituteLater() {
        // qmllint disable type
        Qt.callLater(root.rechooseSubstitute)
        // qmllint enable type
    }

    function apply() {
        if (root.canReplace)
            root.replacePressed()
    }

    onDeviceObjChanged: root.rechooseSubstituteLater()
    Keys.onReturnPressed: root.apply()
    Keys.onEnterPressed: root.apply()

    // The device tree is a context name of the main view.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var deviceTree: _dev_abo_slot_tree_model
        // qmllint enable unqualified
    }

    // qmllint disable
    Connections {
        target: substitute_model
        function onRowsInserted() {
            root.rechooseSubstituteLater()
        }
        function onRowsRemoved() {
            root.rechooseSubstituteLater()
        }
        function onModelReset() {
            root.rechooseSubstituteLater()
        }
        function onLayoutChanged() {
            root.rechooseSubstituteLater()
        }
    }
    // qmllint enable

    ColumnLayout {
        anchors.fill: parent

        GridLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: 2
            CommonGridLabel {
                text: qsTr("Device")
            }
            CommonOrvTextField {
                objectName: "deviceField"
                Layout.preferredWidth: root.textFieldWidth
                Layout.fillWidth: true
                enabled: false
                text: root.hasDevice ? root.deviceObj.title : ""
            }
            CommonGridLabel {
                text: qsTr("Device type")
            }
            Label {
                objectName: "typeLabel"
                text: root.hasDevice ? OrvCommonUi.EnumConvert.deviceTypeToStr(root.deviceObj.deviceType, Qt.uiLanguage) : ""
            }
            CommonGridLabel {
                text: qsTr("Substitute")
            }
            DeviceFormComboBox {
                id: substitute_device_combo_box
                objectName: "substituteCombo"
                Layout.preferredWidth: root.textFieldWidth
                Layout.fillWidth: true
                textRole: "deviceTitle"
                valueRole: "deviceId"
                // The proxy's C++ types are outside the lint's view.
                // qmllint disable
                model: DevAboSlotSortFilterModel {
                    id: substitute_model
                    sourceDevAboSlotTreeModel: ctx.deviceTree
                    includedDeviceTypes: root.hasDevice ? [root.deviceObj.deviceType] : []
                    excludedDeviceIds: root.hasDevice ? [root.deviceObj.deviceId] : []
                }
                // qmllint enable
                onActivated: index => root.chooseSubstitute(index)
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
                objectName: "replaceButton"
                text: qsTr("Replace")
                enabled: root.canReplace
                onClicked: root.replacePressed()
            }
            CommonOrvButton {
                objectName: "cancelButton"
                text: qsTr("Cancel")
                onClicked: root.cancelPressed()
            }
        }
    }
}
