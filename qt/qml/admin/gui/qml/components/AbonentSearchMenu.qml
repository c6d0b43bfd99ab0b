// A two-level pop-up for picking a device, an abonent or a channel slot out
// of the device tree by typing part of a title: a filter field over the
// devices, and beside the current device a second list of its abonents (in
// slot mode, of the slots of a one-abonent device's abonent). A choice only
// emits the entry's index in the tree model and closes; users decide what
// it means. Reads the data manager's `filterRole` (`_icom_data_manager`),
// the role every device search of the program filters by.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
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
    readonly property alias subList: subList
    readonly property alias filterField: field

    // The chosen entry, as a persistent index of the tree model; emitted just
    // before the menu closes.
    signal sourceModelIdxSelected(var idx)

    // The title and identifier shown once when they are the same or the
    // title is empty.
    function labelOf(title: string, id: string): string {
        return title === "" || title === id ? id : title + " (" + id + ")"
    }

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
        root.parentDeviceIndex = devicesModel.getPersistentModelIndex(device.entryPtr)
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
        const row = subList.currentItem
        if (subList.currentIndex < 0 || !row)
            return
        root.choose(row.entryPtr)
        root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
    }

    // The rows of the second list that belong to the current device.
    function subRowCount(): int {
        return root.parentDeviceIndex && root.parentDeviceIndex.valid ? subList.count : 0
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

    // Without a current device the second list keeps the rows of the last
    // one, which the keys treat as no rows: its root set to the invalid
    // index would make it list every offered device, follow each
    // keystroke's filtering of them, and make the rows of the same device
    // anew when it becomes current again.
    onParentDeviceIndexChanged: {
        if (parentDeviceIndex && parentDeviceIndex.valid)
            subModel.rootIndex = devicesModel.index(parentDeviceIndex.row, 0, parentDeviceIndex.parent)
    }

    // The menu's own reaction, kept apart from a user's `onOpened`.
    Connections {
        target: root
        function onOpened() {
            devList.currentIndex = -1
            subList.currentIndex = -1
            root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
            field.forceActiveFocus()
        }
        function onClosed() { subMenu.close() }
    }

    // A row of either list: the label, the arrow of a device with a second
    // list and room for the scroll bar.
    component SearchRow: ItemDelegate {
        id: row

        required property int index
        required property var entryPtr
        property bool isCurrent: false
        property bool showArrow: false
        property bool scrollBarShown: false
        property string label: ""

        padding: 0
        hoverEnabled: true
        implicitHeight: root.rowHeight

        background: Rectangle {
            color: row.pressed ? row.palette.disabled.highlight
                               : row.isCurrent ? row.palette.highlight : row.palette.base
        }
        contentItem: RowLayout {
            spacing: 0
            Text {
                Layout.fillWidth: true
                Layout.fillHeight: true
                leftPadding: 2
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: row.label
                color: row.isCurrent && !row.pressed ? row.palette.base : row.palette.text
            }
            Item {
                objectName: "arrow"
                visible: row.showArrow
                Layout.preferredWidth: 12
                Layout.fillHeight: true
                // A glyph, not a path shape: Qt 6.4's shapes crash when
                // many rows are made and dropped between frames.
                Text {
                    anchors.centerIn: parent
                    text: "\u25B8"
                    font.pixelSize: 10
                    color: row.isCurrent ? "white" : "gray"
                }
            }
            Item {
                visible: row.scrollBarShown
                Layout.preferredWidth: 6
            }
        }
    }

    component DeviceRow: SearchRow {
        id: deviceRow

        required property var deviceAlwaysOneAbonent
        required property var deviceSlotsPerPage
        required property string deviceTitle
        required property string deviceId
        required property var abonentTitleOrId
        required property var abonentId
        readonly property bool oneAbonent: !!deviceAlwaysOneAbonent

        width: root.popupWidth
        isCurrent: ListView.isCurrentItem
        scrollBarShown: devScroll.visible
        showArrow: !oneAbonent || (root.useSlots && deviceSlotsPerPage > 0)
        label: oneAbonent ? root.labelOf(abonentTitleOrId ?? "", abonentId ?? "")
                          : root.labelOf(deviceTitle, deviceId)
        onHoveredChanged: {
            if (!hovered)
                return
            root.activeMenu = AbonentSearchMenu.ActiveMenu.DevMenu
            if (devList.currentIndex !== index)
                devList.currentIndex = index
        }
        onClicked: root.checkAssignDev()
    }

    component SubRow: SearchRow {
        // The slot's text is the row's `display`, a name the button keeps
        // for itself.
        required property var model
        required property var abonentTitle
        required property var abonentId

        width: subMenu.slotsShown ? root.popupSlotsWidth : root.popupWidth
        isCurrent: ListView.isCurrentItem
        scrollBarShown: subScroll.visible
        label: subMenu.slotsShown ? String(model.display ?? "") : root.labelOf(abonentTitle ?? "", abonentId ?? "")
        onHoveredChanged: {
            if (!hovered)
                return
            root.activeMenu = AbonentSearchMenu.ActiveMenu.AboMenu
            subList.currentIndex = index
        }
        onClicked: root.assignAbo()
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
            const list = inDevices ? devList : subList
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
                    subList.currentIndex = root.subRowCount() > 0 ? 0 : -1
                    root.activeMenu = AbonentSearchMenu.ActiveMenu.AboMenu
                }
                break
            case Qt.Key_Left:
                if (!inDevices) {
                    subList.currentIndex = -1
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

        Popup {
            id: subMenu
            objectName: "searchMenuSub"

            property bool slotsShown: false
            readonly property int rowCount: subModel.count

            // Shows the children of `parentDeviceIndex` beside the current
            // device; a list without rows stays closed.
            function openFor(slots: bool) {
                slotsShown = slots
                // An invalid parent would list the devices themselves.
                if (!root.parentDeviceIndex || !root.parentDeviceIndex.valid || subModel.count === 0)
                    return
                const top = root.delegateCurrentY - root.rowHeight
                const wanted = Math.min(root.maxHeight, subModel.count * root.rowHeight)
                const bottom = root.parent ? root.parent.height : 0
                y = top
                height = root.y + top + wanted > bottom ? bottom - root.y - top : wanted
                open()
            }

            x: root.x + 2 * root.popupWidth > (root.parent ? root.parent.width : 0)
               ? -(slotsShown ? root.popupSlotsWidth : root.popupWidth) - 2 : root.popupWidth
            focus: false
            modal: false
            dim: false
            padding: 1
            closePolicy: Popup.NoAutoClose

            contentWidth: subContent.implicitWidth
            contentHeight: subContent.implicitHeight

            Item {
                id: subContent

                anchors.fill: parent
                implicitWidth: subMenu.slotsShown ? root.popupSlotsWidth : root.popupWidth
                implicitHeight: subModel.count > 0 ? Math.min(root.maxHeight, subModel.count * root.rowHeight) : 1

                ListView {
                    id: subList
                    objectName: "searchMenuSubList"
                    width: parent.width
                    height: Math.min(root.maxHeight, subMenu.height, count * root.rowHeight)
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    highlightMoveDuration: 0
                    // Its root follows `parentDeviceIndex` (see there).
                    model: DelegateModel {
                        id: subModel
                        model: devicesModel
                        delegate: SubRow {}
                    }
                    ScrollBar.vertical: ScrollBar {
                        id: subScroll
                        policy: subList.contentHeight > subList.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                    }
                }
            }
        }
    }
}
