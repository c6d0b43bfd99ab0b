// A two-level pop-up for picking a device, an abonent or a channel slot out
// of the device tree by typing part of a title: a filter field over the
// devices, and beside the current device a second list of its abonents (in
// slot mode, of the slots of a one-abonent device's abonent). A choice only
// emits the entry's index in the tree model and closes; users decide what
// it means. Reads the data manager's `filterRole` (`_icom_data_manager`),
// the role every device search of the program filters by. Its rows are
// AbonentSearchRow, its second list AbonentSearchSubMenu.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui as OrvCommonUi

Popup {
    id: root

    enum ActiveMenu {
        DevMenu = 0,
        AboMenu = 1
    }

    // A one-abonent device opens the list of its abonent's slots.
    property bool useSlots: false
    readonly property int rowHeight: 20
    readonly property int popupWidth: 200
    readonly property int popupSlotsWidth: 100
    readonly property int maxHeight: 200
    // The device list's row whose children the second list shows.
    property var parentDeviceIndex: null
    // The device tree model searched.
    property var sourceModel: null
    // Users set their further filters on it before opening.
    property alias model: devicesModel
    // The bottom edge of the current device row in the content.
    property int delegateCurrentY: 0
    property string layoutIdForCheckAlreadyAssignedToButton: ""
    property int activeMenu: AbonentSearchMenu.ActiveMenu.DevMenu
    // The second list shows slots rather than abonents.
    readonly property bool subShowsSlots: subMenu.slotsShown
    readonly property alias subMenu: subMenu
    readonly property alias deviceList: devList
    readonly property ListView subList: subMenu.list
    readonly property alias filterField: field

    // The chosen entry, as a persistent index of the tree model; emitted just
    // before the menu closes.
    signal sourceModelIdxSelected(var idx)

    // The functions read the proxy and the rows of its lists, whose C++
    // types are outside the lint's view.
    // qmllint disable
    // Places the menu at x, y, moved up so that its expected height ends at
    // the parent's bottom at the latest.
    function setCoordinates(newX: real, newY: real) {
        root.x = newX
        const expected = Math.min((devicesModel.count + 1) * root.rowHeight, root.maxHeight)
        const bottom = root.parent ? root.parent.height : 0
        root.y = newY + expected > bottom ? bottom - expected : newY
    }

    // Opens or closes the second list for the current device.
    function setCurrentDevice() {
        const device = devList.currentItem
        if (devList.currentIndex < 0 || !device) {
            root.parentDeviceIndex = null
            return
        }
        subMenu.close()
        if (!root.opened)
            return
        // A one-abonent device offers a second list only in slot mode;
        // otherwise the list holds no rows, so that no key reaches the
        // device's hidden slots.
        root.parentDeviceIndex = device.oneAbonent && !root.useSlots
                ? null : devicesModel.getPersistentModelIndex(device.entryPtr)
        if (!device.oneAbonent) {
            subMenu.openFor(false)
        } else if (root.useSlots) {
            // The tree may hang the slots of a one-abonent device on the
            // device itself, without a row of the abonent.
            const abonent = devicesModel.getPersistentModelIndex(
                        devicesModel.getFirstAbonentEntryPtrByDevice(device.entryPtr))
            if (abonent.valid)
                root.parentDeviceIndex = abonent
            subMenu.openFor(true)
        }
    }

    // Chooses the current device.
    function checkAssignDev(): bool {
        const device = devList.currentItem
        if (devList.currentIndex < 0 || !device)
            return false
        root.choose(device.entryPtr)
        return true
    }

    // Chooses the current entry of the second list.
    function assignAbo() {
        const row = root.subList.currentItem
        if (root.subList.currentIndex < 0 || !row)
            return
        root.choose(row.entryPtr)
        root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
    }

    // The rows of the second list that belong to the current device.
    function subRowCount(): int {
        return root.parentDeviceIndex && root.parentDeviceIndex.valid ? root.subList.count : 0
    }

    function closeAll() {
        subMenu.close()
        root.close()
    }

    function choose(entryPtr: var) {
        root.sourceModelIdxSelected(root.sourceModel.getPersistentModelIndex(entryPtr))
        root.closeAll()
    }
    // qmllint enable

    modal: true
    dim: true
    focus: true
    padding: 1

    // The proxy's C++ types are outside the lint's view.
    // qmllint disable
    DevAboSlotSortFilterModel {
        id: devicesModel
        sourceDevAboSlotTreeModel: root.sourceModel
        sortRole: Enums.Role.TreeTitleOrId
        channelSlotsFilter: Enums.ChannelSlotsFilterType.All
        filterText: field.text
        filterRole: _icom_data_manager.filterRole
        excludeDectRouterAbonents: false
        excludeDevicesWithoutAbonents: true
        excludedDeviceTypes: [OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.VX632,
            OrvCommonUi.Enums.DeviceType.Merivo]
        layoutIdForCheckAlreadyAssignedToButton: root.layoutIdForCheckAlreadyAssignedToButton
    }
    // qmllint enable

    // The menu's own reaction, kept apart from a user's `onOpened`.
    Connections {
        target: root
        function onOpened() {
            devList.currentIndex = -1
            root.subList.currentIndex = -1
            root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
            field.forceActiveFocus()
        }
        function onClosed() { subMenu.close() }
    }

    component DeviceRow: AbonentSearchRow {
        id: deviceRow

        required property var deviceAlwaysOneAbonent
        required property var deviceSlotsPerPage
        required property string deviceTitle
        required property string deviceId
        required property var abonentTitleOrId
        required property var abonentId
        readonly property bool oneAbonent: !!deviceAlwaysOneAbonent

        implicitHeight: root.rowHeight
        width: root.popupWidth
        isCurrent: ListView.isCurrentItem
        scrollBarShown: devScroll.visible
        showArrow: !oneAbonent || (root.useSlots && deviceSlotsPerPage > 0)
        label: oneAbonent ? deviceRow.labelOf(abonentTitleOrId ?? "", abonentId ?? "")
                          : deviceRow.labelOf(deviceTitle, deviceId)
        onHoveredChanged: {
            if (!hovered)
                return
            root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
            if (devList.currentIndex !== index)
                devList.currentIndex = index
        }
        onClicked: root.checkAssignDev()
    }

    contentWidth: content.implicitWidth
    contentHeight: content.implicitHeight

    Item {
        id: content

        anchors.fill: parent
        implicitWidth: root.popupWidth
        implicitHeight: Math.min(root.maxHeight, (devList.count + 1) * root.rowHeight)

        // Every key that reaches here is consumed.
        Keys.onPressed: event => {
            event.accepted = true
            const inDevices = root.activeMenu === AbonentSearchMenu.ActiveMenu.DevMenu
            const list = inDevices ? devList : root.subList
            const rows = inDevices ? devList.count : root.subRowCount()
            switch (event.key) {
            case Qt.Key_Down:
                if (list.currentIndex < rows - 1)
                    ++list.currentIndex
                break
            case Qt.Key_Up:
                if (list.currentIndex > 0)
                    --list.currentIndex
                break
            case Qt.Key_Enter:
            case Qt.Key_Return:
                if (inDevices)
                    root.checkAssignDev()
                else
                    root.assignAbo()
                break
            case Qt.Key_Right:
                if (inDevices) {
                    root.subList.currentIndex = root.subRowCount() > 0 ? 0 : -1
                    root.activeMenu = AbonentSearchMenu.ActiveMenu.AboMenu
                }
                break
            case Qt.Key_Left:
                if (!inDevices) {
                    root.subList.currentIndex = -1
                    root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
                }
                break
            case Qt.Key_Escape:
                root.closeAll()
                break
            }
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            CommonOrvTextField {
                id: field
                objectName: "searchMenuFilter"
                Layout.fillWidth: true
                Layout.preferredHeight: root.rowHeight
                topPadding: 0
                bottomPadding: 0
                placeholderText: qsTr("Filter device by title")
                selectByMouse: true
                bgColor: text === "" ? palette.base : devList.count > 0 ? Style.filterFoundColor
                                                                       : Style.filterNotFoundColor
                background: Rectangle {
                    border.width: 1
                    border.color: field.activeFocus ? field.palette.highlight : field.palette.mid
                    color: field.bgColor
                }
                onTextChanged: {
                    subMenu.close()
                    root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
                }
            }

            ListView {
                id: devList
                objectName: "searchMenuDevices"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(root.maxHeight, root.height - root.rowHeight, count * root.rowHeight)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                highlightMoveDuration: 0
                model: devicesModel
                ScrollBar.vertical: ScrollBar {
                    id: devScroll
                    policy: devList.contentHeight > devList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }
                delegate: DeviceRow {}
                onCurrentIndexChanged: {
                    const item = devList.currentItem
                    if (item)
                        root.delegateCurrentY = item.mapToItem(content, 0, 0).y + root.rowHeight
                    root.setCurrentDevice()
                }
            }
        }

        AbonentSearchSubMenu {
            id: subMenu
            objectName: "searchMenuSub"
            menu: root
            devicesModel: root.model
            parentIndex: root.parentDeviceIndex
            deviceRowBottom: root.delegateCurrentY
            rowHeight: root.rowHeight
            maxHeight: root.maxHeight
            rowWidth: root.popupWidth
            slotRowWidth: root.popupSlotsWidth

            onRowEntered: root.activeMenu = AbonentSearchMenu.ActiveMenu.AboMenu
            onRowClicked: root.assignAbo()
        }
    }
}
