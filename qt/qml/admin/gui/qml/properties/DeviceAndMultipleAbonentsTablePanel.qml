// The middle panel of the device-with-abonents page: the heading
// "Abonents", the buttons that add, enable or disable and remove or
// unregister the device's abonents, and the table of the abonents (ID,
// title, enabled) whose selected rows the page edits. A row of a disabled
// or unconnected device, or of a disabled or unavailable abonent, is drawn
// in the palette's dark colour.
//
// The buttons act on the abonents the page hands in (`abonents`: those
// selected) and send their requests at once: Enable enables only those not
// enabled on the server, Disable disables them all; Remove removes every one
// that may be removed, and Unregister (shown while a selected handset is
// registered to a device channel) only the registered ones among them.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: panel

    // The DeviceObject whose abonents are shown; may be null.
    required property var device
    required property var abonents
    required property var dataManager
    // The device, abonent and slot tree, and the device's row in it (an
    // invalid index: no rows).
    required property var treeModel
    required property var parentSourceDeviceIndex
    required property var columnRoles

    readonly property alias table: table
    readonly property alias model: abonents_model
    readonly property bool deviceValid: !!panel.device && panel.device.valid === true
    readonly property bool canAddRemove: panel.deviceValid && panel.device.canAddRemoveAbonents()
    // At least one selected abonent is not enabled on the server.
    readonly property bool offersEnable: panel.abonents.some(abonent => !abonent || abonent.enabledOnServer !== true)
    // At least one selected abonent is registered to a device channel.
    readonly property bool offersUnregister: panel.abonents.some(abonent => priv.registered(abonent))

    // Add was pressed.
    signal addRequested()
    // Rows came, went or moved, or the table's layout changed.
    signal rowsChanged()

    function enableOrDisable() {
        const enable = panel.offersEnable
        for (const abonent of panel.abonents) {
            if (!priv.usable(abonent))
                continue
            if (!enable)
                abonent.disableAbonent()
            else if (abonent.enabledOnServer !== true)
                abonent.enableAbonent()
        }
    }
    function removeOrUnregister() {
        if (!panel.deviceValid)
            return
        for (const abonent of priv.removable(panel.offersUnregister))
            panel.dataManager.removeAbonent(panel.device.id, abonent.id)
    }

    QtObject {
        id: priv

        function usable(abonent: var): bool {
            return !!abonent && abonent.valid === true
        }
        function registered(abonent: var): bool {
            const channel = abonent ? abonent.connectedDeviceChannelId : undefined
            return channel !== undefined && channel !== null && String(channel) !== ""
        }
        // The selected abonents that go: those that may be removed, and
        // when unregistering only the registered ones among them.
        function removable(unregistering: bool): var {
            return panel.abonents.filter(abonent => priv.usable(abonent) && abonent.canBeRemoved()
                                         && (!unregistering || priv.registered(abonent)))
        }
        // Whether a row shows a device or an abonent that is not at work.
        function dimmed(model: var): bool {
            return model.deviceEnabled === false
                    || model.deviceConnectionState !== OrvCommonUi.Enums.DeviceConnectionState.Connected
                    || model.abonentEnabled === false || model.abonentAvailable === false
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxies' base class.
    // qmllint disable
    DeviceAbonentsTableModel {
        id: device_abonents

        sourceDevAboSlotTreeModel: panel.treeModel
        rootIndex: panel.parentSourceDeviceIndex
    }
    AbonentsSortFilterModel {
        id: abonents_model

        excludeDectRouterAbonents: true
        sourceBaseItemModel: device_abonents
        columnsFilter: panel.columnRoles
        allRowsHidden: !panel.parentSourceDeviceIndex.valid
        // The first order only: the user may move the columns afterwards.
        // The roles go over as plain numbers: a list that holds them as
        // the role enumeration's values reaches the proxy empty.
        Component.onCompleted: abonents_model.columnsOrder = Array.from(panel.columnRoles, role => Number(role))
    }
    // qmllint enable
    Connections {
        target: abonents_model
        function onRowsInserted() { panel.rowsChanged() }
        function onRowsRemoved() { panel.rowsChanged() }
        function onRowsMoved() { panel.rowsChanged() }
        function onLayoutChanged() { panel.rowsChanged() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.defaultMargin
        anchors.rightMargin: Style.defaultMargin
        clip: true

        Label {
            objectName: "abonentsLabel"
            text: qsTranslate("DeviceAndMultipleAbonentsArea", "Abonents")
        }
        RowLayout {
            objectName: "abonentsButtons"
            Layout.fillWidth: true

            CommonOrvButton {
                objectName: "addAbonentButton"
                text: qsTranslate("DeviceAndMultipleAbonentsArea", "Add")
                visible: panel.canAddRemove
                onClicked: panel.addRequested()
            }
            CommonOrvButton {
                objectName: "enableAbonentsButton"
                text: panel.offersEnable ? qsTranslate("DeviceAndMultipleAbonentsArea", "Enable")
                                         : qsTranslate("DeviceAndMultipleAbonentsArea", "Disable")
                visible: panel.deviceValid && panel.device.deviceType !== OrvCommonUi.Enums.DeviceType.Virtual
                enabled: panel.abonents.length > 0
                onClicked: panel.enableOrDisable()
            }
            CommonOrvButton {
                objectName: "removeAbonentsButton"
                text: panel.offersUnregister ? qsTranslate("DeviceAndMultipleAbonentsArea", "Unregister")
                                             : qsTranslate("DeviceAndMultipleAbonentsArea", "Remove")
                visible: panel.canAddRemove
                enabled: panel.abonents.some(abonent => priv.usable(abonent) && abonent.canBeRemoved())
                onClicked: panel.removeOrUnregister()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                objectName: "abonentsTableFrame"
                anchors.fill: table
                anchors.margins: -border.width
                border.width: 1
                border.color: table.activeFocus ? panel.palette.highlight : panel.palette.dark
                color: panel.palette.base
            }
            BaseTableArea {
                id: table
                objectName: "abonentsTable"

                anchors.fill: parent
                focus: true
                model: abonents_model
                tableView.delegate: BaseTableTextDelegate {
                    id: cell
                    objectName: "abonentCell"
                    tableView: table.tableView
                    textItem.color: cell.isSelected ? table.palette.highlightedText
                                                    : priv.dimmed(cell.model) ? table.palette.dark
                                                                              : table.palette.text
                }

                Component.onCompleted: {
                    table.defaultColumnWidths = table.getDefaultTextColumnWidths()
                    table.updateColumnWidthsLater()
                }
            }
        }
    }
}
