// The form of a new abonent of one device: its ID, its title and, for a DECT
// base station, the handset's control type. The form only signals Apply or
// Cancel; its host reads the values, asks the data manager to create the
// abonent, clears the form and closes. It reads the data manager
// (`_icom_data_manager`) itself to tell an ID that is already taken.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    signal applyPressed()
    signal cancelPressed()

    // The device that will own the abonent.
    property var device: null
    property alias abonentId: id_field.text
    property alias title: title_field.text
    // The chosen DECT control type (a DectCtrlType value).
    property int dect_ctrl_type: 0
    readonly property bool modified: abonentId !== "" || title !== ""
    readonly property int textFieldWidth: 150

    // Empties both fields; the DECT type stays as chosen.
    function clear() {
        id_field.showText("")
        title_field.showText("")
    }

    // The server knows an abonent by its device's id, a point and the ID
    // entered here, so a taken ID within the device shows only in that full
    // form; the bare ID is checked as well, as abonents may carry it alone.
    function idTaken(id: string): bool {
        if (ctx.dataManager.abonentIdExists(id))
            return true
        return root.device !== null && root.device !== undefined
                && ctx.dataManager.abonentIdExists(root.device.deviceId + "." + id)
    }

    // The data manager is a context name of the main view.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
    }

    ColumnLayout {
        anchors.fill: parent

        GridLayout {
            Layout.fillWidth: true
            columns: 2
            CommonGridLabel {
                text: qsTr("ID")
            }
            CommonOrvTextField {
                id: id_field
                objectName: "idField"
                readonly property bool valid: !root.idTaken(text)
                Layout.preferredWidth: root.textFieldWidth
                Layout.fillWidth: true
                selectByMouse: true
                color: valid ? id_field.palette.shadow : id_field.palette.mid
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
                validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
            }
        }

        Loader {
            id: dect_loader
            objectName: "dectLoader"
            Layout.fillWidth: true
            active: root.device !== null && root.device !== undefined && root.device.valid
                    && root.device.deviceType === OrvCommonUi.Enums.DeviceType.DECT
            visible: active
            sourceComponent: GridLayout {
                columns: 2
                CommonGridLabel {
                    text: qsTr("Dect control type")
                }
                CommonOrvAdminComboBox {
                    objectName: "dectCombo"
                    Layout.fillWidth: true
                    model: OrvCommonUi.EnumConvert.getAllDectCtrlTypes(Qt.uiLanguage)
                    onActivated: index => root.dect_ctrl_type = valueAt(index)
                }
                Item {
                    Layout.columnSpan: 2
                    Layout.fillHeight: true
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            CommonOrvButton {
                objectName: "applyButton"
                text: qsTr("Apply")
                enabled: root.modified && root.abonentId !== "" && id_field.valid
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
