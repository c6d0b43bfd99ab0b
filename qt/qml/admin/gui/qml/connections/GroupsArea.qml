// The Groups and the Autogroups page of a Connections side: the tree of
// the intercom group connections with their members. A member that matches
// the filter shows under its group, a group that matches shows all its
// members. The Groups page lists the intercom groups of the plain,
// multiabonent and proxy kinds and creates and deletes them; the Autogroups
// page lists the referenced multiabonents and the admin groups. The side
// makes it in its page loaders and stores its table layout.
//
// Reads the root-context names `_icom_data_manager` and
// `_icom_conns_tree_model`, and of the main window its group shortcut
// signal and the confirmed deleting of groups.
import QtQuick
import QtQuick.Layouts
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

ConnectionsTreePage {
    id: groups_page

    readonly property bool isGroups: groups_page.type === ConnectionsSideArea.AreaType.Groups
    readonly property var groupsAreaView: groups_page.treeView
    property alias groupsAreaModel: groups_model

    // The Create button or the create-group shortcut: the side opens the
    // group dialog.
    signal createGroupRequested()

    namePrefix: groups_page.isGroups ? "groups" : "autogroups"
    treeModel: groups_model
    toolsFillWidth: custom_filter.visible
    columnItems: Array.from(groups_ctx.treeModel.allColumns ?? []).filter(column => column.usedInIcomConnectionsTree)
        .map(column => ({ name: column.name, role: column.role }))
    sortDisabledRoles: Array.from(groups_ctx.treeModel.allColumns ?? [])
        .filter(column => !column.sortingEnabled).map(column => column.role)

    onClearFilterClicked: {
        groups_page.clearFilter()
        custom_filter.resetFilter()
    }

    QtObject {
        id: groups_ctx

        // qmllint disable unqualified
        readonly property var dataManager: _icom_data_manager
        readonly property var treeModel: _icom_conns_tree_model
        readonly property var window: appWindow
        // qmllint enable unqualified

        readonly property var selectedObjects: groups_page.treeView.objectSelection.selectedObjects ?? []
    }

    Connections {
        target: groups_ctx.window

        function onCreateGroupShortcut() {
            if (groups_page.withinFocus)
                groups_page.createGroupRequested()
        }
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class and takes
    // the enumerator None for a keyword.
    // qmllint disable
    IcomConnectionsSortFilterModel {
        id: groups_model

        sourceIcomConnectionsTreeModel: groups_ctx.treeModel
        filterText: groups_page.filterText
        recursiveFilteringEnabled: true
        autoAcceptChildRows: true
        connectionTypeFilter: [OrvCommonUi.Enums.IntercomConnectionType.GroupConnection]
        subtypeFilter: groups_page.isGroups ? [OrvCommonUi.Enums.IntercomConnectionSubtype.None,
                                               OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent,
                                               OrvCommonUi.Enums.IntercomConnectionSubtype.Proxy] : []
        commutationTypeFilter: groups_page.isGroups ? [OrvCommonUi.Enums.IntercomCommutationType.Intercom] : []
        conditionFilter: groups_page.isGroups ? IcomConnectionsSortFilterModel.None
                                              : IcomConnectionsSortFilterModel.IncludeOnlyAutoGroupsOrAdminGroups
    }
    // qmllint enable

    CustomFilterControl {
        id: custom_filter
        objectName: groups_page.namePrefix + "CustomFilter"

        readonly property var descriptions: groups_ctx.dataManager.groupFilterCustomAttributesDescriptions

        sourceModel: groups_model
        filterModel: custom_filter.descriptions
        clip: true
        visible: Array.from(custom_filter.descriptions ?? []).length > 0
        Layout.minimumWidth: 0
        Layout.fillWidth: custom_filter.visible
    }
    CommonOrvButton {
        objectName: groups_page.namePrefix + "CreateButton"
        text: qsTranslate("ConnectionsSideArea", "Create") + "..."
        visible: groups_page.isGroups
        onClicked: groups_page.createGroupRequested()
    }
    CommonOrvButton {
        objectName: groups_page.namePrefix + "DeleteButton"
        text: qsTranslate("ConnectionsSideArea", "Delete")
        enabled: groups_ctx.selectedObjects.length > 0 && groups_page.treeView.treeView.hasSelection
        onClicked: groups_ctx.window.deleteGroupsWithConfirm(groups_ctx.selectedObjects)
    }
}
