// The device box of the compact area's pages: every device of `tree` (with
// or without abonents; only those of `deviceTypes` when that is not empty),
// each shown by its device id. The tree's own `id` of a device shown as its
// one abonent is the abonent's: the device's id comes from `deviceId`.
import QtQuick
import QtQuick.Layouts
import admin.gui

CompactIdBox {
    id: box

    required property var tree
    // OrvCommonUi.Enums.DeviceType values; empty lists every type.
    property var deviceTypes: []

    Layout.preferredWidth: 90
    textRole: "deviceId"
    // The proxy's C++ types are outside the lint's view.
    // qmllint disable
    model: DevAboSlotSortFilterModel {
        sourceDevAboSlotTreeModel: box.tree
        excludeDevicesWithoutAbonents: false
        includedDeviceTypes: box.deviceTypes
    }
    // qmllint enable
}
