// The page stack of a Connections side: an empty frame and one loader per
// page, in tab order (the indexes the side's settings store as its current
// tab). The Proxy page keeps its place but is never offered; every other
// page is offered while the side's settings show it and the user's rights
// permit it.
//
// The side hands down what its pages show and takes their requests through
// the stack's signals. Reads the root-context name `_qml_bridge` for the
// user's rights.
//
// Not a bound file: the lazy loaders create the page components in this
// file's context, where the pages reach the stack's ids unqualified.
import QtQuick
import admin.gui

CommonLazyStack {
    id: root

    // The side's settings (ConnectionsSideAreaSettings): which pages it shows.
    required property var settings
    // What the pages take from their side.
    property bool sideCurrent: false
    property bool withinFocus: false
    property real toolbarMinHeight: 0
    property bool canCreateIcomConnection: false
    property string canCreateIcomConnectionWithAboName: ""
    property int oppositeAreaType: ConnectionsSideArea.AreaType.Empty
    property var oppositeSelectedObjects: []

    readonly property Item emptyPage: empty_page
    readonly property ConnectionsSideLoader abonentsLoader: abonents_loader
    readonly property ConnectionsSideLoader groupsLoader: groups_loader
    readonly property ConnectionsSideLoader autogroupsLoader: autogroups_loader
    readonly property ConnectionsSideLoader selectorLoader: selector_loader
    readonly property ConnectionsSideLoader selectorDevicesLoader: selector_devices_loader
    readonly property ConnectionsSideLoader proxyGroupsLoader: proxy_groups_loader
    readonly property ConnectionsSideLoader dynamicPartnersLoader: dynamic_partners_loader
    readonly property ConnectionsSideLoader propertiesLoader: properties_loader

    // What the pages ask of their side.
    signal propertiesRequested()
    signal followRequested(var obj)
    signal connectRequested()
    signal disconnectRequested(var objects)
    signal abonentsClearFilterRequested()
    signal selectorDevicesClearFilterRequested()
    // A page asks for a new group (`is_selector`: a selector group) or for
    // the deletion of one, after the user's confirmation.
    signal createGroupRequested(bool is_selector)
    signal deleteGroupRequested(var group_obj)
    signal searchRowHidden()
    // A loader made its page; a loader's page became offered or stopped
    // being offered.
    signal pageLoaded(ConnectionsSideLoader loader)
    signal pageAvailabilityChanged(ConnectionsSideLoader loader)

    // The page loaders in tab order.
    function loaders(): var {
        return [abonents_loader, groups_loader, autogroups_loader, selector_loader, selector_devices_loader,
                proxy_groups_loader, dynamic_partners_loader, properties_loader]
    }

    // The revision of the user's rights is read first (it is never
    // negative), so that every binding that asks follows a change of them.
    function permitted(key: string): bool {
        // qmllint disable unqualified
        const bridge = _qml_bridge
        // qmllint enable unqualified
        return bridge.userRightsRevision >= 0 && bridge.isCurrentUserPermission(key)
    }

    currentItem: empty_page

    Item { id: empty_page }

    ConnectionsSideLoader {
        id: abonents_loader
        objectName: "abonentsLoader"
        areaType: ConnectionsSideArea.AreaType.Abonents
        sideCurrent: root.sideCurrent
        offered: root.settings.showAbonentsTab && root.permitted("ConnectionsAbonents")
        // qmllint disable unqualified
        lazyComponent: Component {
            AbonentsArea {
                withinFocus: root.withinFocus && abonents_loader.isCurrent
                toolbarMinHeight: root.toolbarMinHeight
                sideSettings: root.settings
                canCreateIcomConnection: root.canCreateIcomConnection
                canCreateIcomConnectionWithAboName: root.canCreateIcomConnectionWithAboName
                oppositeAreaType: root.oppositeAreaType
                onPropertiesRequested: root.propertiesRequested()
                onFollowRequested: obj => root.followRequested(obj)
                onConnectRequested: root.connectRequested()
                onDisconnectRequested: objects => root.disconnectRequested(objects)
                onClearFilterRequested: root.abonentsClearFilterRequested()
                onSearchRowHidden: root.searchRowHidden()
            }
        }
        // qmllint enable unqualified
        onLoaded: root.pageLoaded(abonents_loader)
        onIsAvailableChanged: root.pageAvailabilityChanged(abonents_loader)
    }
    ConnectionsSideLoader {
        id: groups_loader
        objectName: "groupsLoader"
        areaType: ConnectionsSideArea.AreaType.Groups
        sideCurrent: root.sideCurrent
        offered: root.settings.showGroupsTab && root.permitted("ConnectionsGroups")
        // qmllint disable unqualified
        lazyComponent: Component {
            GroupsArea {
                type: ConnectionsSideArea.AreaType.Groups
                withinFocus: root.withinFocus && groups_loader.isCurrent
                toolbarMinHeight: root.toolbarMinHeight
                canCreateIcomConnection: root.canCreateIcomConnection
                canCreateIcomConnectionWithAboName: root.canCreateIcomConnectionWithAboName
                oppositeAreaType: root.oppositeAreaType
                onPropertiesRequested: root.propertiesRequested()
                onFollowRequested: obj => root.followRequested(obj)
                onConnectRequested: root.connectRequested()
                onDisconnectRequested: objects => root.disconnectRequested(objects)
                onCreateGroupRequested: root.createGroupRequested(false)
                onSearchRowHidden: root.searchRowHidden()
            }
        }
        // qmllint enable unqualified
        onLoaded: root.pageLoaded(groups_loader)
        onIsAvailableChanged: root.pageAvailabilityChanged(groups_loader)
    }
    ConnectionsSideLoader {
        id: autogroups_loader
        objectName: "autogroupsLoader"
        areaType: ConnectionsSideArea.AreaType.Autogroups
        sideCurrent: root.sideCurrent
        offered: root.settings.showAutogroupsTab && root.permitted("ConnectionsAutoGroups")
        // qmllint disable unqualified
        lazyComponent: Component {
            GroupsArea {
                type: ConnectionsSideArea.AreaType.Autogroups
                withinFocus: root.withinFocus && autogroups_loader.isCurrent
                toolbarMinHeight: root.toolbarMinHeight
                canCreateIcomConnection: root.canCreateIcomConnection
                canCreateIcomConnectionWithAboName: root.canCreateIcomConnectionWithAboName
                oppositeAreaType: root.oppositeAreaType
                onPropertiesRequested: root.propertiesRequested()
                onFollowRequested: obj => root.followRequested(obj)
                onConnectRequested: root.connectRequested()
                onDisconnectRequested: objects => root.disconnectRequested(objects)
                onCreateGroupRequested: root.createGroupRequested(false)
                onSearchRowHidden: root.searchRowHidden()
            }
        }
        // qmllint enable unqualified
        onLoaded: root.pageLoaded(autogroups_loader)
        onIsAvailableChanged: root.pageAvailabilityChanged(autogroups_loader)
    }
    ConnectionsSideLoader {
        id: selector_loader
        objectName: "selectorLoader"
        areaType: ConnectionsSideArea.AreaType.Selector
        sideCurrent: root.sideCurrent
        offered: root.settings.showSelectorTab && root.permitted("ConnectionsSelector")
        // qmllint disable unqualified
        lazyComponent: Component {
            SelectorTableArea {
                onCreateGroupRequested: is_selector => root.createGroupRequested(is_selector)
                onDeleteGroupRequested: group_obj => root.deleteGroupRequested(group_obj)
                onDisconnectRequested: objects => root.disconnectRequested(objects)
            }
        }
        // qmllint enable unqualified
        onLoaded: root.pageLoaded(selector_loader)
        onIsAvailableChanged: root.pageAvailabilityChanged(selector_loader)
    }
    ConnectionsSideLoader {
        id: selector_devices_loader
        objectName: "selectorDevicesLoader"
        areaType: ConnectionsSideArea.AreaType.SelectorDevices
        sideCurrent: root.sideCurrent
        offered: root.settings.showSelectorDevicesTab && root.permitted("ConnectionsSelectorDevices")
        // qmllint disable unqualified
        lazyComponent: Component {
            SelectorDevicesArea {
                withinFocus: root.withinFocus && selector_devices_loader.isCurrent
                toolbarMinHeight: root.toolbarMinHeight
                canCreateIcomConnection: root.canCreateIcomConnection
                canCreateIcomConnectionWithAboName: root.canCreateIcomConnectionWithAboName
                oppositeAreaType: root.oppositeAreaType
                onPropertiesRequested: root.propertiesRequested()
                onFollowRequested: obj => root.followRequested(obj)
                onConnectRequested: root.connectRequested()
                onDisconnectRequested: objects => root.disconnectRequested(objects)
                onClearFilterRequested: root.selectorDevicesClearFilterRequested()
                onSearchRowHidden: root.searchRowHidden()
            }
        }
        // qmllint enable unqualified
        onLoaded: root.pageLoaded(selector_devices_loader)
        onIsAvailableChanged: root.pageAvailabilityChanged(selector_devices_loader)
    }
    // Never offered: its tab stays hidden and its page is never made.
    ConnectionsSideLoader {
        id: proxy_groups_loader
        objectName: "proxyGroupsLoader"
        areaType: ConnectionsSideArea.AreaType.ProxyGroups
        sideCurrent: root.sideCurrent
        lazyComponent: null
    }
    ConnectionsSideLoader {
        id: dynamic_partners_loader
        objectName: "dynamicPartnersLoader"
        areaType: ConnectionsSideArea.AreaType.DynamicPartners
        sideCurrent: root.sideCurrent
        offered: root.settings.showDynamicPartnersTab && root.permitted("ConnectionsFreeAssigment")
        // qmllint disable unqualified
        lazyComponent: Component {
            FreeAssignmentArea {
                withinFocus: root.withinFocus && dynamic_partners_loader.isCurrent
                toolbarMinHeight: root.toolbarMinHeight
                oppositeSelectedObjects: root.oppositeSelectedObjects
                oppositeAreaType: root.oppositeAreaType
                onPropertiesRequested: root.propertiesRequested()
            }
        }
        // qmllint enable unqualified
        onIsAvailableChanged: root.pageAvailabilityChanged(dynamic_partners_loader)
    }
    ConnectionsSideLoader {
        id: properties_loader
        objectName: "propertiesLoader"
        areaType: ConnectionsSideArea.AreaType.Properties
        sideCurrent: root.sideCurrent
        offered: root.settings.showPropertiesTab && root.permitted("ConnectionsProperties")
        // The pane edits what the other side selects: made, it starts from
        // what that side selects then; later selections reach it once its
        // edits are resolved.
        // qmllint disable unqualified
        lazyComponent: Component {
            PropertiesArea {
                Component.onCompleted: objectSelection.selectedObjects = Array.from(root.oppositeSelectedObjects ?? [])
            }
        }
        // qmllint enable unqualified
        onIsAvailableChanged: root.pageAvailabilityChanged(properties_loader)
    }
}
