// The Connections tab: two side areas next to each other, a tool bar with
// Connect, Disconnect, Jump, Follow and Auto Follow, and the dialog that
// creates intercom groups. From the two sides' selections it decides which
// objects are the sources and which is the destination, asks the data
// manager whether they can be connected and hands the connection to the
// main window. It moves a side's selection to the partner of an object,
// keeps track of the side that had the focus last and feeds each side's
// Properties page with the selection of the other side.
//
// Drags and drops between the sides are the trees' and the main window's
// business; the tab takes no part in them.
//
// Reads the root-context name `_icom_data_manager`, of the main window its
// general and side settings, its connection actions and shortcut signals.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import orvanel_common.gui as OrvCommonUi
import admin.gui

Item {
    id: root

    // The tab is the main area's current one.
    required property bool isCurrent
    // The two sides' selections can be connected.
    property bool canCreateIcomConnection: false
    // Raised by the sides on every change of a selection or of its
    // connections; each change checks the connection again.
    property int connectionsUpdateCounter: 0
    readonly property bool withCtrlModifier: left_area.withCtrlModifier || right_area.withCtrlModifier
    readonly property bool autoFollowEnabled: auto_follow_button.checked
    // The side whose tables had the focus last.
    property alias lastFocusedArea: ctx.lastFocusedArea
    readonly property var focusedObjectSelection: root.lastFocusedArea ? root.lastFocusedArea.objectSelection
                                                                       : undefined
    readonly property var focusedObject: root.focusedObjectSelection ? root.focusedObjectSelection.singleObject
                                                                     : undefined
    // Its own intercom abonent can change with any connection, so the
    // answer is asked again on each.
    readonly property bool focusedObjectHasPartner: {
        void root.connectionsUpdateCounter
        return ctx.hasPartner(root.focusedObject)
    }

    // Each side resolves its own unsaved property edits, the left first,
    // then the right, each as its own rule says (apply, ask or discard);
    // a side without edits goes on at once. Nothing is discarded unasked,
    // not even when both sides hold edits.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        left_area.resolveUnsavedChangesAndThen(() => right_area.resolveUnsavedChangesAndThen(then_cb))
    }

    // Selects the object in the side that had the focus last, on the page
    // that shows it.
    function selectObject(obj: var) {
        ctx.selectObjectInView(obj, root.lastFocusedArea, true)
    }

    function openContextMenu(menu: var, position: point) {
        menu.x = position.x
        menu.y = position.y
        menu.open()
    }

    onConnectionsUpdateCounterChanged: ctx.checkConnectLater()
    onWithCtrlModifierChanged: ctx.checkConnectLater()
    onActiveFocusChanged: {
        if (root.activeFocus && root.lastFocusedArea)
            root.lastFocusedArea.forceActiveFocus()
    }

    // A side of the tab. Each watches its own selection: a change of it or
    // of its connections checks the connection again, and while Auto Follow
    // is on a new single object is followed on the other side. The tab's
    // part in it comes through `tab`, as an inline component does not see
    // the ids of its file.
    component SideStackArea: ConnectionsSideArea {
        id: side

        required property ConnectionsSideArea oppositeArea
        required property var tab
        property real ratio: 0.5

        isCurrent: side.tab.isCurrent
        withinFocus: side.tab.isCurrent && side.tab.lastFocusedArea === side
        canCreateIcomConnection: side.tab.canCreateIcomConnection
        oppositeSelectedObjects: side.oppositeArea.objectSelection ? side.oppositeArea.objectSelection.selectedObjects
                                                                   : []
        oppositeAreaType: side.oppositeArea.currentAreaType
        toolbarMinHeight: side.tab.toolbarMinHeight
        SplitView.preferredWidth: side.tab.splitWidth * side.ratio

        onActiveFocusChanged: {
            if (side.activeFocus)
                side.tab.lastFocusedArea = side
        }
        onObjectSelectionChanged: side.tab.selectionChanged()
        onObjectSelectionForCheckConnectChanged: side.tab.selectionChanged()
        onPropertiesRequested: side.oppositeArea.selectPropertiesTab()
        onDisconnectRequested: objects => side.tab.window.disconnectObjects(objects)
        onFollowRequested: obj => side.tab.followIcomAbonentObject(obj)
        onConnectRequested: {
            const handler = side.oppositeArea.oppositeConnectRequestHandler
            if (handler)
                handler()
            else
                side.tab.connectSelections()
        }
        onCreateGroupRequested: is_selector => side.tab.createGroup(is_selector)

        Connections {
            target: side.objectSelection
            function onSelectedObjectsChanged() { side.tab.selectionChanged() }
            function onConnectionsChanged() { side.tab.selectionChanged() }
            function onSingleObjectChanged() { side.tab.autoFollow(side) }
        }
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var window: appWindow
        readonly property var dataManager: _icom_data_manager
        // qmllint enable unqualified
        // The group dialog once it has been opened.
        property var groupCreateDialog: null

        // What the sides read of the tab.
        readonly property bool isCurrent: root.isCurrent
        property ConnectionsSideArea lastFocusedArea: left_area
        readonly property bool canCreateIcomConnection: root.canCreateIcomConnection
        // The page tool bars of both sides are equally high.
        readonly property real toolbarMinHeight: Math.max(left_area.maxToolbarImplicitHeight,
                                                          right_area.maxToolbarImplicitHeight)
        readonly property real splitWidth: split_view.width

        // Set while Auto Follow moves the other side, whose new selection
        // is then not followed back.
        property bool autoFollowing: false

        function selectionChanged() {
            ++root.connectionsUpdateCounter
        }

        function offers(object: var, name: string): bool {
            return !!object && typeof object[name] === "function"
        }
        function isSlotKind(object: var): bool {
            return !!object && (object.type === Enums.EntryType.Slot || object.type === Enums.EntryType.SlotIoNode
                                || object.type === Enums.EntryType.SlotInConnection)
        }
        function isGroupConnection(object: var): bool {
            return object.connectionType === OrvCommonUi.Enums.IntercomConnectionType.GroupConnection
        }
        function otherSide(area: var): var {
            return area === left_area ? right_area : left_area
        }

        // The sources and the destination of a connection between the two
        // sides' selections; no sources and no destination when the
        // selections do not make one.
        function resolveConnection(): var {
            const none = { "sources": [], "destination": null }
            const left = left_area.objectSelectionForCheckConnect
            const right = right_area.objectSelectionForCheckConnect
            if (!left || !right)
                return none
            if (!left.singleObject && !right.singleObject)
                return none
            const single = left.singleObject ? left.singleObject : right.singleObject
            const others = (left.singleObject ? right.selectedObjects : left.selectedObjects) ?? []
            if (others.length === 0 || others.some(object => !object || !object.entryPtr))
                return none
            const singleIsMulti = ctx.window.isMultiAbo(single)
            // Connect does not add several members to a multiabonent.
            if (others.length > 1)
                return singleIsMulti ? none : { "sources": others.slice(), "destination": single }
            const other = others[0]
            const otherIsMulti = ctx.window.isMultiAbo(other)
            if (singleIsMulti && otherIsMulti)
                return none
            if (singleIsMulti)
                return { "sources": [single], "destination": other }
            if (otherIsMulti)
                return { "sources": [other], "destination": single }
            // A slot that already takes part in a connection is the one
            // that moves.
            if (ctx.offers(single, "getSelfIcomAbonentObject") && single.getSelfIcomAbonentObject())
                return { "sources": [single], "destination": other }
            return { "sources": [other], "destination": single }
        }

        // The partner a side's menus name beside their connect item, from
        // the other side's selection.
        function partnerName(selection: var): string {
            if (!selection)
                return ""
            if ((selection.selectedObjects ?? []).length > 1)
                return qsTr("abonents", "Connect with ...")
            if (selection.abonent)
                return selection.abonent.getTitleOrId()
            if (selection.slot) {
                const owner = ctx.dataManager.getObject(selection.slot.parentAbonentEntryPtr)
                return owner ? owner.getTitleOrId() : ""
            }
            return ""
        }

        function checkConnect() {
            const resolved = ctx.resolveConnection()
            let can = false
            if (resolved.destination && resolved.sources.length > 0) {
                const ctrl = root.withCtrlModifier
                can = ctx.dataManager.checkConnect(resolved.sources.map(object => object.entryPtr),
                                                   resolved.destination.entryPtr, ctrl, true, ctrl)
            }
            root.canCreateIcomConnection = can
            left_area.canCreateIcomConnectionWithAboName = can ? ctx.partnerName(right_area.objectSelectionForCheckConnect)
                                                               : ""
            right_area.canCreateIcomConnectionWithAboName = can ? ctx.partnerName(left_area.objectSelectionForCheckConnect)
                                                                : ""
        }
        // A burst of selection changes checks once.
        function checkConnectLater() {
            // qmllint disable type
            Qt.callLater(ctx.checkConnect)
            // qmllint enable type
        }

        function connectSelections() {
            if (!root.canCreateIcomConnection)
                return
            const resolved = ctx.resolveConnection()
            if (!resolved.destination || resolved.sources.length === 0)
                return
            ctx.window.connectObjects(resolved.sources, resolved.destination, root.withCtrlModifier,
                                      root.withCtrlModifier)
        }

        function hasPartner(object: var): bool {
            if (!object || !object.valid)
                return false
            if (ctx.isSlotKind(object))
                return ctx.offers(object, "getSelfIcomAbonentObject") && !!object.getSelfIcomAbonentObject()
            return object.type === Enums.EntryType.IcomAbonent
        }

        // The page of a side that shows the object; -1 for none.
        function pageOf(object: var): int {
            if (object.type === Enums.EntryType.IcomConnection)
                return ctx.isGroupConnection(object) ? ConnectionsSideArea.AreaType.Groups : -1
            if (object.type === Enums.EntryType.IcomAbonent) {
                if (object.connectionSubtype === OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced)
                    return ConnectionsSideArea.AreaType.Autogroups
                return ctx.isGroupConnection(object) ? ConnectionsSideArea.AreaType.Groups
                                                     : ConnectionsSideArea.AreaType.Abonents
            }
            return ConnectionsSideArea.AreaType.Abonents
        }

        // Selects the object on the page of the side that shows it, clearing
        // a filter that hides it; the page's tab is selected only with
        // `switch_tabs`. A page that the side has not loaded, or anything
        // but an entry's object, does nothing.
        function selectObjectInView(object: var, area: var, switch_tabs: bool) {
            if (!object || !object.entryPtr || !area)
                return
            const page = ctx.pageOf(object)
            let view = null
            let model = null
            let clearFilter = null
            let selectTab = null
            switch (page) {
            case ConnectionsSideArea.AreaType.Abonents:
                view = area.abonentsView
                model = area.abonentsModel
                clearFilter = () => area.clearAbonentsFilter()
                selectTab = () => area.selectAbonentsTab()
                break
            case ConnectionsSideArea.AreaType.Groups:
                view = area.groupsView
                model = area.groupsModel
                clearFilter = () => area.clearGroupsFilter()
                selectTab = () => area.selectGroupsTab()
                break
            case ConnectionsSideArea.AreaType.Autogroups:
                view = area.autogroupsView
                model = area.autogroupsModel
                clearFilter = () => area.clearAutogroupsFilter()
                selectTab = () => area.selectAutogroupsTab()
                break
            default:
                return
            }
            if (!view || !model)
                return
            const select = () => {
                if (view.objectSelection.singleObject !== object)
                    view.clearSelectionAndSetCurrentSelectedObject(object)
                if (switch_tabs && area.currentAreaType !== page)
                    selectTab()
                view.positionAtSelectedObject()
            }
            if (model.checkIndexReachable(model.getPersistentModelIndex(object.entryPtr))) {
                select()
                return
            }
            // The view settles its rows and selection after the filter's
            // change; the object is selected after that.
            clearFilter()
            // qmllint disable type
            Qt.callLater(select)
            // qmllint enable type
        }

        // Shows the partner of the object in the side: a slot's group
        // member, else its partner slot; a group member's slot.
        function followInView(object: var, area: var, switch_tabs: bool) {
            if (!object)
                return
            if (ctx.isSlotKind(object)) {
                const member = ctx.offers(object, "getSelfIcomAbonentObject") ? object.getSelfIcomAbonentObject() : null
                if (!member)
                    return
                if (ctx.isGroupConnection(member)) {
                    ctx.selectObjectInView(member, area, switch_tabs)
                    return
                }
                const partner = ctx.offers(object, "getSomePartnerSlotInConnectionObject")
                              ? object.getSomePartnerSlotInConnectionObject() : null
                if (partner)
                    ctx.selectObjectInView(partner, area, switch_tabs)
            } else if (object.type === Enums.EntryType.IcomAbonent) {
                const slot = ctx.offers(object, "getSelfSlotObject") ? object.getSelfSlotObject() : null
                if (slot)
                    ctx.selectObjectInView(slot, area, switch_tabs)
            }
        }
        function followInOppositeView(area: var) {
            const selection = area ? area.objectSelection : null
            ctx.followInView(selection ? selection.singleObject : null, ctx.otherSide(area), true)
        }
        function followIcomAbonentObject(object: var) {
            ctx.followInView(object, ctx.otherSide(root.lastFocusedArea), true)
        }
        function autoFollow(area: var) {
            if (!root.autoFollowEnabled || ctx.autoFollowing || !area.objectSelection)
                return
            const object = area.objectSelection.singleObject
            if (!object)
                return
            ctx.autoFollowing = true
            ctx.followInView(object, ctx.otherSide(area), false)
            ctx.autoFollowing = false
        }

        function createGroup(is_selector: bool) {
            if (!ctx.groupCreateDialog)
                ctx.groupCreateDialog = group_create_component.createObject(root)
            ctx.groupCreateDialog.isSelector = is_selector
            ctx.groupCreateDialog.open()
        }
    }

    // The window's shortcuts reach the tab only while it is shown.
    Connections {
        target: ctx.window
        enabled: root.isCurrent

        function onSwitchingBetweenWorkspaceHalvesShortcut() {
            ctx.otherSide(root.lastFocusedArea).forceActiveFocus()
        }
        function onSwitchingBetweenAbonentsGroupsPropertiesShortcut() {
            root.lastFocusedArea.selectNextTab()
            root.lastFocusedArea.forceFocusOnCurrentTable()
        }
        function onToggleSearchBarShortcut() {
            root.lastFocusedArea.toggleSearchBar()
        }
    }

    ColumnLayout {
        anchors.fill: parent

        RowLayout {
            id: top_panel
            objectName: "connectionsToolBar"
            visible: ctx.window.generalSettings.showConnectionsToolbar
            Layout.fillWidth: true

            // The buttons leave the keyboard focus in the tables.
            CommonToolBarButton {
                objectName: "connectButton"
                focusPolicy: Qt.NoFocus
                icon.source: Icons.connConnect
                ToolTip.text: qsTr("Connect")
                enabled: root.canCreateIcomConnection
                onClicked: ctx.connectSelections()
            }
            CommonToolBarButton {
                objectName: "disconnectButton"
                focusPolicy: Qt.NoFocus
                icon.source: Icons.connDisconnect
                ToolTip.text: qsTr("Disconnect")
                enabled: !!root.focusedObjectSelection && root.focusedObjectSelection.canDisconnect
                onClicked: ctx.window.disconnectObjects(root.focusedObjectSelection.selectedObjects)
            }
            CommonToolBarButton {
                objectName: "jumpButton"
                focusPolicy: Qt.NoFocus
                icon.source: Icons.connJump
                ToolTip.text: qsTr("Jump")
                enabled: root.focusedObjectHasPartner
                onClicked: ctx.followInView(root.focusedObject, root.lastFocusedArea, true)
            }
            CommonToolBarButton {
                objectName: "followButton"
                focusPolicy: Qt.NoFocus
                icon.source: Icons.connFollow
                ToolTip.text: qsTr("Follow")
                enabled: root.focusedObjectHasPartner
                onClicked: ctx.followInOppositeView(root.lastFocusedArea)
            }
            CommonToolBarButton {
                id: auto_follow_button
                objectName: "autoFollowButton"
                focusPolicy: Qt.NoFocus
                icon.source: Icons.connAutoFollow
                ToolTip.text: qsTr("Auto Follow")
                checkable: true
            }
            Item { Layout.fillWidth: true }
        }

        SplitView {
            id: split_view
            objectName: "connectionsSplitView"
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A drag of the handle sets the sides' widths; once it ends they
            // become the ratios the preferred widths follow again.
            onResizingChanged: {
                if (split_view.resizing || split_view.width <= 0)
                    return
                connections_settings.leftAreaRatio = left_area.width / split_view.width
                connections_settings.rightAreaRatio = right_area.width / split_view.width
                left_area.SplitView.preferredWidth = Qt.binding(() => split_view.width * left_area.ratio)
                right_area.SplitView.preferredWidth = Qt.binding(() => split_view.width * right_area.ratio)
            }

            SideStackArea {
                id: left_area
                objectName: "connectionsLeftArea"
                oppositeArea: right_area
                tab: ctx
                rightMargin: 10
                focus: true
                ratio: connections_settings.leftAreaRatio
                settings: ctx.window.connectionsLeftAreaSettings
            }
            SideStackArea {
                id: right_area
                objectName: "connectionsRightArea"
                oppositeArea: left_area
                tab: ctx
                leftMargin: 10
                ratio: connections_settings.rightAreaRatio
                settings: ctx.window.connectionsRightAreaSettings
            }
        }
    }

    // The dialog that creates groups, made at its first opening (as the
    // tab's `groupCreateDialog`): most sessions create none here. It is made
    // in this file's context, where it finds the tab's ids; the linter takes
    // the ids seen from inside a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: group_create_component

        CommonIconlessDialog {
            id: group_create_dialog
            objectName: "groupCreateDialog"

            readonly property bool inputValid: group_name_field.valid
            property bool isSelector: false
            property string labelText: qsTr("Create")

            // Creates the group when the name is valid and closes; a selector
            // group is never a multiabonent.
            function createGroup() {
                if (!group_create_dialog.inputValid)
                    return
                ctx.dataManager.createGroup(group_name_field.text,
                                            !group_create_dialog.isSelector && group_multiabonent_check.checked, [])
                group_create_dialog.close()
            }

            implicitWidth: 350
            implicitHeight: 175
            width: 350
            height: 175

            onOpened: group_name_field.forceActiveFocus()
            onClosed: group_name_field.clear()

            ColumnLayout {
                anchors.fill: parent
                spacing: 2

                Keys.onPressed: event => {
                    if (event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                        return
                    event.accepted = true
                    group_create_dialog.createGroup()
                }

                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: group_create_dialog.labelText
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    Label {
                        objectName: "groupNameLabel"
                        text: qsTr("Name")
                        color: group_name_field.valid ? group_create_dialog.palette.text
                                                      : group_create_dialog.palette.windowText
                    }
                    CommonOrvTextField {
                        id: group_name_field
                        objectName: "groupNameField"
                        readonly property bool valid: group_name_field.text.length > 0
                                                      && !ctx.dataManager.groupNameTaken(group_name_field.text)
                        Layout.fillWidth: true
                        selectByMouse: true
                        validator: RegularExpressionValidator { regularExpression: /^[^;]*$/ }
                    }
                    Label {
                        objectName: "groupMultiabonentLabel"
                        visible: !group_create_dialog.isSelector
                        text: qsTr("Multiabonent")
                    }
                    CommonOrvAdminCheckBox {
                        id: group_multiabonent_check
                        objectName: "groupMultiabonentCheck"
                        visible: !group_create_dialog.isSelector
                        leftPadding: 0
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    CommonOrvButton {
                        objectName: "groupApplyButton"
                        text: qsTr("Apply")
                        enabled: group_create_dialog.inputValid
                        onClicked: group_create_dialog.createGroup()
                    }
                    CommonOrvButton {
                        objectName: "groupCancelButton"
                        text: qsTr("Cancel")
                        onClicked: group_create_dialog.close()
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    Settings {
        id: connections_settings
        category: "Connections"
        property real leftAreaRatio: 2 / 3
        property real rightAreaRatio: 1 / 3
    }
}
