// The column menu of the device, abonent, group and selector-device tables
// and trees: one instance is both the context menu of a table's header and
// the menu of its settings button. It opens the page's column-choice popup,
// asks to hide the clicked column, and, where the page switches them on,
// offers the channel-slot filter and the spreadsheet reports. It changes no
// model itself: the page applies what its signals and properties report.
//
// From a header the page sets `hideColumnMenuItem.column` to the clicked
// column's role before opening; every closing puts it back to -1, so the
// next opening from a settings button shows no "Hide column". The menu reads
// the main window by its id, `appWindow`: the roles in
// `appWindow.nonDisabledColumns` can never be hidden.
//
// The optional submenus are made and removed rather than hidden (a Menu
// cannot simply be made invisible), always in the order channel slots, then
// reports, and each exists exactly while its flag is set.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import admin.gui

Menu {
    id: root

    // The page's column-choice popup (an ItemSelectPopup).
    required property Popup columnsDialog
    // An Enums.ChannelSlotsFilterType value: shown and chosen in the submenu.
    property int channelSlotsFilter: Enums.ChannelSlotsFilterType.OccupiedSlotsOnly
    property bool showChannelsMenu: false
    // The page's spreadsheet save dialog: a writable `entryType` and `open()`.
    property var xlsxSaveDialog: null
    property bool showXlsxSaveDialog: false
    // Taken from the pages; the menu offers no CSV entry.
    property var csvSaveDialog: null
    property bool showCsvSaveDialog: false
    property alias hideColumnMenuItem: hideColumnItem
    // The optional submenus while they exist.
    property Menu channels_menu: null
    property Menu exportXlsxMenu: null

    property bool completed: false

    // After every pick in the channel-slot submenu, changed or not.
    signal triggered()
    signal hideColumnRequired(int column)

    delegate: CommonContextMenuItem {}

    function rebuildOptionalMenus() {
        if (root.channels_menu) {
            root.removeMenu(root.channels_menu)
            root.channels_menu = null
        }
        if (root.exportXlsxMenu) {
            root.removeMenu(root.exportXlsxMenu)
            root.exportXlsxMenu = null
        }
        if (root.showChannelsMenu) {
            root.channels_menu = channelsMenuComponent.createObject(root) as Menu
            root.addMenu(root.channels_menu)
        }
        if (root.showXlsxSaveDialog) {
            root.exportXlsxMenu = exportMenuComponent.createObject(root) as Menu
            root.addMenu(root.exportXlsxMenu)
        }
    }

    function openXlsxSaveDialog(entry_type: int) {
        if (!root.xlsxSaveDialog)
            return
        root.xlsxSaveDialog.entryType = entry_type
        root.xlsxSaveDialog.open()
    }

    onShowChannelsMenuChanged: {
        if (root.completed)
            root.rebuildOptionalMenus()
    }
    onShowXlsxSaveDialogChanged: {
        if (root.completed)
            root.rebuildOptionalMenus()
    }
    onShowCsvSaveDialogChanged: {
        if (root.completed)
            root.rebuildOptionalMenus()
    }
    Component.onCompleted: {
        root.completed = true
        root.rebuildOptionalMenus()
    }

    // Apart from the page's own closing handler, which comes in addition.
    Connections {
        target: root

        function onClosed() {
            hideColumnItem.column = -1
        }
    }

    CommonContextMenuItem {
        id: changeColumnsItem
        objectName: "changeColumnsItem"

        text: qsTr("Change columns...")
        // The popup's top-left corner at this entry's.
        onTriggered: {
            const dialog = root.columnsDialog
            const corner = changeColumnsItem.mapToItem(dialog.parent, 0, 0)
            dialog.x = corner.x
            dialog.y = corner.y
            dialog.open()
        }
    }
    CommonContextMenuItem {
        id: hideColumnItem
        objectName: "hideColumnItem"

        // The role of the column to hide; -1 for none.
        property int column: -1

        text: qsTr("Hide column")
        visible: hideColumnItem.column !== -1 && !appWindow.nonDisabledColumns.includes(hideColumnItem.column)
        // A hidden entry takes no room in the menu's list.
        height: hideColumnItem.visible ? hideColumnItem.implicitHeight : 0
        onTriggered: root.hideColumnRequired(hideColumnItem.column)
    }

    Component {
        id: channelsMenuComponent

        ListRadioMenu {
            objectName: "channelsMenu"
            title: qsTr("Show channel slots")
            items: [
                {string: qsTr("Occupied"), number: Enums.ChannelSlotsFilterType.OccupiedSlotsOnly},
                {string: qsTr("No empty page"), number: Enums.ChannelSlotsFilterType.NoEmptyPage},
                {string: qsTr("All"), number: Enums.ChannelSlotsFilterType.All}
            ]
            currentValue: root.channelSlotsFilter
            onItemTriggered: value => {
                if (root.channelSlotsFilter !== value)
                    root.channelSlotsFilter = value
                root.triggered()
            }
        }
    }

    Component {
        id: exportMenuComponent

        Menu {
            objectName: "exportXlsxMenu"
            title: qsTr("Export of reports")
            delegate: CommonContextMenuItem {}

            CommonContextMenuItem {
                text: qsTr("Devices ...")
                onTriggered: root.openXlsxSaveDialog(Enums.EntryType.Device)
            }
            CommonContextMenuItem {
                text: qsTr("Abonents ...")
                onTriggered: root.openXlsxSaveDialog(Enums.EntryType.Abonent)
            }
            CommonContextMenuItem {
                text: qsTr("Slots ...")
                onTriggered: root.openXlsxSaveDialog(Enums.EntryType.Slot)
            }
        }
    }
}
