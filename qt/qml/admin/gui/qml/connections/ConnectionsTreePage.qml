// The frame of the Groups, Autogroups and Selector devices pages of a
// Connections side: a tool bar (expand button, filter field, the page's own
// tools, clear filter button, search row, settings button) over the
// intercom tree of the page's model, with the column menu and the column
// popup that keep the model's shown columns. A page places its model and
// its own tools in it; the tree's requests reach the side through the
// page's signals. Its texts belong to the side's translation context.
//
// Reads of the main window the drag members, `nonDisabledColumns` and its
// filter shortcut signals.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: page

    // The page's kind (ConnectionsSideArea.AreaType).
    required property int type
    // The proxy model the tree shows (untyped: the lint of Qt 6.4 knows
    // nothing of the proxies' base class).
    required property var treeModel
    // The columns the popup offers: {name, role} each.
    property var columnItems: []
    // The roles the header never sorts by.
    property var sortDisabledRoles: []
    // The start of the objectNames of the page's items ("groups", ...).
    required property string namePrefix
    property bool withinFocus: false
    readonly property IntercomTreeView treeView: tree_view
    readonly property real toolbarImplicitHeight: toolbar.implicitHeight
    property real toolbarMinHeight: 30
    // All rows were last expanded (true) or collapsed (false).
    property bool expandedAll: false
    property alias filterText: filter_field.text
    // What the page takes from its side.
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    property int oppositeAreaType: ConnectionsSideArea.AreaType.Empty
    // The page's own tools, between the filter field and the clear filter
    // button.
    default property alias tools: own_tools.data
    // The page's own tools fill the free width (a custom attribute filter).
    property bool toolsFillWidth: false

    signal propertiesRequested()
    signal followRequested(var obj)
    signal connectRequested()
    signal disconnectRequested(var objects)
    signal clearFilterClicked()
    // The search field was hidden: the side's table takes the focus.
    signal searchRowHidden()

    function clearFilter() {
        filter_field.text = ""
    }
    function openHideSearchRow() {
        search_row.showSearchField = !search_row.showSearchField
    }
    function collapseExpandAll() {
        page.expandedAll = !page.expandedAll
        if (page.expandedAll)
            tree_view.expandAll()
        else
            tree_view.collapseAll()
    }
    function focusNextField() {
        if (tree_view.treeView.activeFocus)
            filter_field.forceActiveFocus()
        else if (filter_field.activeFocus)
            tree_view.forceActiveFocus()
    }

    spacing: 0

    Component.onCompleted: {
        columns_popup.selectedValues = Array.from(page.treeModel.columnsFilter)
        tree_ctx.completed = true
    }

    QtObject {
        id: tree_ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        // qmllint enable unqualified

        property bool completed: false

        function sameSet(a: var, b: var): bool {
            const left = Array.from(a ?? [])
            const right = Array.from(b ?? [])
            return left.length === right.length && left.every(value => right.includes(value))
        }
        // The popup's choice is the shown columns; none chosen, all offered.
        function columnsChosen() {
            if (!tree_ctx.completed)
                return
            const chosen = Array.from(columns_popup.selectedValues ?? [])
            const roles = chosen.length > 0 ? chosen : Array.from(page.columnItems ?? []).map(column => column.role)
            if (!tree_ctx.sameSet(roles, page.treeModel.columnsFilter))
                page.treeModel.columnsFilter = roles
        }
        function columnsFilterChanged() {
            if (!tree_ctx.sameSet(columns_popup.selectedValues, page.treeModel.columnsFilter))
                columns_popup.selectedValues = Array.from(page.treeModel.columnsFilter)
        }
        function hideColumn(role: int) {
            page.treeModel.columnsFilter = Array.from(page.treeModel.columnsFilter).filter(shown => shown !== role)
        }
        function openColumnsMenu(parent: Item, x: real, y: real, column: int) {
            columns_menu.hideColumnMenuItem.column = column
            columns_menu.popup(parent, x, y)
        }
    }

    Connections {
        target: tree_ctx.window

        function onSwitchingBetweenAbonentsGroupsFiltersShortcut() {
            if (page.withinFocus)
                page.focusNextField()
        }
        function onSetFocusToFilterTextFieldShortcut() {
            if (page.withinFocus)
                filter_field.forceActiveFocus()
        }
    }

    Connections {
        target: page.treeModel

        function onColumnsFilterChanged() { tree_ctx.columnsFilterChanged() }
    }

    RowLayout {
        id: toolbar
        objectName: page.namePrefix + "Toolbar"

        clip: true
        spacing: 5
        Layout.fillWidth: true
        // A side narrower than the tools clips them; the tools never widen
        // the page.
        Layout.minimumWidth: 0
        Layout.minimumHeight: page.toolbarMinHeight

        CommonIconButton {
            objectName: page.namePrefix + "ExpandButton"
            icon.source: page.expandedAll ? Icons.collapseAll : Icons.expandAll
            ToolTip.text: page.expandedAll ? qsTranslate("ConnectionsSideArea", "Collapse rows")
                                           : qsTranslate("ConnectionsSideArea", "Expand rows")
            onClicked: page.collapseExpandAll()
        }
        CommonOrvTextField {
            id: filter_field
            objectName: page.namePrefix + "FilterField"

            placeholderText: qsTranslate("ConnectionsSideArea", "Filter")
            selectByMouse: true
            Layout.alignment: Qt.AlignLeft
            Layout.preferredWidth: 175
            bgColor: filter_field.text === "" ? filter_field.palette.base
                                              : page.treeModel.count > 0 ? Style.filterFoundColor
                                                                         : Style.filterNotFoundColor
            background: Rectangle {
                radius: 2
                color: filter_field.bgColor
                border.color: filter_field.activeFocus && page.withinFocus ? filter_field.palette.highlight
                                                                           : filter_field.palette.mid
            }

            Keys.onReturnPressed: {
                if (page.withinFocus)
                    page.focusNextField()
            }
            Keys.onEnterPressed: {
                if (page.withinFocus)
                    page.focusNextField()
            }

            CommonContextMenuMouseArea {}
        }
        RowLayout {
            id: own_tools

            spacing: 5
            visible: own_tools.children.length > 0
            Layout.minimumWidth: 0
            Layout.fillWidth: page.toolsFillWidth
        }
        CommonIconButton {
            objectName: page.namePrefix + "ClearFilterButton"
            icon.source: Icons.clearFilter
            ToolTip.text: qsTranslate("ConnectionsSideArea", "Clear filter")
            onClicked: page.clearFilterClicked()
        }
        CommonSearchRow {
            id: search_row
            objectName: page.namePrefix + "SearchRow"
            onShowSearchFieldChanged: {
                if (!search_row.showSearchField)
                    page.searchRowHidden()
            }
        }
        Item {
            Layout.fillWidth: !page.toolsFillWidth
        }
        CommonIconButton {
            id: settings_button
            objectName: page.namePrefix + "SettingsButton"
            icon.source: Icons.settingsButton
            ToolTip.text: qsTranslate("ConnectionsSideArea", "Settings menu")
            onClicked: tree_ctx.openColumnsMenu(settings_button, 0, settings_button.height, -1)
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true

        // Behind the tree, one pixel beyond it: the focus border.
        Rectangle {
            anchors.fill: parent
            color: page.palette.base
            border.color: tree_view.treeView.activeFocus && page.withinFocus ? page.palette.highlight
                                                                             : page.palette.mid
        }

        IntercomTreeView {
            id: tree_view
            objectName: page.namePrefix + "View"

            anchors.fill: parent
            anchors.margins: 1
            focus: true
            model: page.treeModel
            globalDragParent: tree_ctx.window.globalDragParentItem
            globalDraggedObjects: tree_ctx.window.globalDraggedObjects
            withinFocus: page.withinFocus
            canCreateIcomConnectionWithSelected: page.canCreateIcomConnection
            canCreateIcomConnectionWithAboName: page.canCreateIcomConnectionWithAboName
            currentAreaType: page.type
            oppositeAreaType: page.oppositeAreaType
            searchText: search_row.searchText
            searchContains: search_row.searchContains
            searchIgnoreCase: search_row.searchIgnoreCase
            tableHeader.sortDisabledRoles: page.sortDisabledRoles
            fitColumnsAtFirstShow: true

            onDraggedObjectsChanged: tree_ctx.window.globalDraggedObjects = tree_view.draggedObjects
            onPropertiesRequested: page.propertiesRequested()
            onFollowIcomAbonent: obj => page.followRequested(obj)
            onCreateIcomConnection: page.connectRequested()
            onDisconnectObjects: objects => page.disconnectRequested(objects)
            onHeaderRightClicked: (header_point, column) =>
                tree_ctx.openColumnsMenu(tree_view, header_point.x, header_point.y, column)
        }
    }

    TreeColumnsMenu {
        id: columns_menu
        objectName: page.namePrefix + "ColumnsMenu"

        columnsDialog: columns_popup
        onHideColumnRequired: column => tree_ctx.hideColumn(column)
    }

    ItemSelectPopup {
        id: columns_popup
        objectName: page.namePrefix + "ColumnsPopup"

        allItems: page.columnItems
        textRole: "name"
        valueRole: "role"
        alwaysSelectedValues: tree_ctx.window.nonDisabledColumns
        onSelectedValuesChanged: tree_ctx.columnsChosen()
    }
}
