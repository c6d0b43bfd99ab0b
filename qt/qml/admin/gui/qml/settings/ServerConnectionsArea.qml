// The settings page "Connection profiles": the saved server connection
// profiles of this workstation in a list, and a form that edits the selected
// one or creates a new one. Every applied edit is stored by the profile list
// at once. The page lives in the Settings tab, after login as well as in the
// login form's pre-session view.
//
// Reads the root-context names `_qml_bridge`, `_server_conn_model` (the
// profiles sorted by title) and, only while the client's data is loaded,
// `_dev_abo_slot_tree_model`; of the main window `appWindow.title`
// (written), `appWindow.connTitle` and `appWindow.defaultTitle`; and of the
// hosting tab its dialog `apply_unsaved_dialog`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import orvanel_common.gui as OrvCommonUi
import admin.gui

FocusScope {
    id: area

    readonly property bool modifiedByUser: form.hasUnsavedChanges
    readonly property bool canApplyChanges: form.canApplyChanges
    // A profile may be removed before login, and after login unless it is
    // the one in use.
    readonly property bool canChangeCurrentConnection: !ctx.bridge.dataLoaded || !ctx.selectedInUse
    // A profile with controller mode is edited only by an administrator
    // logged in over it.
    readonly property bool hideCurrentConnectionProperties: form.storedConnection !== null
                                                            && form.storedConnection.controllerModeEnabled
                                                            && (!ctx.bridge.dataLoaded
                                                                || !(ctx.selectedInUse && ctx.isAdmin))

    function applyChanges() {
        // A port field showing an error keeps its mark and its text.
        if (!form.ipAddressesValidate() || !form.validPorts)
            return
        const row = list_view.currentIndex
        if (row < 0) {
            const id = ctx.profiles.append(form.connectionEdit())
            // Nothing was added: the edits stay for another try.
            if (id === "")
                return
            form.clear()
            // The list view keeps an index once set to -1 when rows arrive,
            // so the new profile is selected by its id in every case.
            area.selectRow(ctx.profiles.findRowById(id))
            return
        }
        ctx.profiles.set(row, form.connectionEdit())
        const stored = form.storedConnection
        const now = stored ? ctx.profiles.findRowById(stored.id) : row
        if (now !== list_view.currentIndex)
            list_view.currentIndex = now
        else
            form.setConnection(ctx.profiles.get(now))
    }

    function resetChanges() {
        form.reset()
    }

    // A click on a row, "Add" (-1) and "Copy": unsaved edits are resolved
    // through the tab's dialog first.
    function changeIndex(new_index: int) {
        if (new_index === list_view.currentIndex)
            return
        if (!form.hasUnsavedChanges) {
            area.selectRow(new_index)
            return
        }
        const dialog = ctx.dialog
        if (!dialog)
            return
        if (new_index < 0) {
            // The selection stays; the user presses "Add" again.
            dialog.openAndThen(() => {})
            return
        }
        // Applying may re-sort the list: the row is found again by its id.
        const id = ctx.profiles.get(new_index).id
        dialog.openAndThen(() => area.selectRow(ctx.profiles.findRowById(id)))
    }

    // Selects `row` and shows its profile, also when the list view already
    // has that index (rows removed or added under it).
    function selectRow(row: int) {
        if (row === list_view.currentIndex)
            area.resetCurrentItem()
        else
            list_view.currentIndex = row
    }

    function resetCurrentItem() {
        const row = list_view.currentIndex
        if (row < 0)
            form.clear()
        else
            form.setConnection(ctx.profiles.get(row))
    }

    // Bound, not assigned: the title's texts follow a language switch.
    function appTitleModified() {
        if (form.showInTitle && ctx.bridge.dataLoaded)
            ctx.window.title = Qt.binding(() => ctx.window.connTitle + " - " + ctx.bridge.loginUserName)
        else
            ctx.window.title = Qt.binding(() => ctx.window.defaultTitle)
    }

    // The root-context names, the window and the tab's dialog, read in this
    // one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var profiles: _server_conn_model
        readonly property var window: appWindow
        readonly property var dialog: typeof apply_unsaved_dialog !== "undefined" ? apply_unsaved_dialog : null
        // The tree is published only with the loaded data, and a window
        // may run without it.
        readonly property var deviceTree: ctx.bridge.dataLoaded && typeof _dev_abo_slot_tree_model !== "undefined"
                                          ? _dev_abo_slot_tree_model : null
        // qmllint enable unqualified

        readonly property bool selectedInUse: list_view.currentIndex >= 0 && form.storedConnection !== null
                                              && form.storedConnection.id === ctx.bridge.serverConnectionId
        // The bridge's role type lives in the common module, which the lint
        // does not see through the bridge's description.
        // qmllint disable type
        readonly property bool isAdmin: ctx.bridge.currentUserRole === OrvCommonUi.Enums.UserRole.Admin
        // qmllint enable type
    }

    Component.onCompleted: area.appTitleModified()

    Connections {
        target: ctx.bridge

        function onLoginUserNameChanged() {
            area.appTitleModified()
        }
        function onDataLoadedChanged() {
            area.appTitleModified()
        }
    }

    // A re-sort keeps the selection on the edited profile.
    Connections {
        target: ctx.profiles

        function onLayoutChanged() {
            const stored = form.storedConnection
            if (list_view.currentIndex < 0 || !stored)
                return
            const row = ctx.profiles.findRowById(stored.id)
            if (row !== list_view.currentIndex)
                area.selectRow(row)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: Style.settingsLeftMargin
        spacing: 0

        // The settings pieces are inline components of another file, which
        // this Qt's lint does not resolve.
        // qmllint disable
        SettingsCommon.TitleLabel {
            objectName: "pageTitle"
            text: qsTr("Connection profiles")
        }
        // qmllint enable

        CommonScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2

                // The list of profiles and its buttons.
                Frame {
                    objectName: "listPane"
                    width: form_pane.width
                    padding: 1
                    background: Rectangle {
                        color: palette.base
                    }

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0

                        ListView {
                            id: list_view

                            objectName: "connectionList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 170
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            spacing: -1
                            model: ctx.profiles
                            ScrollBar.vertical: ScrollBar {
                                policy: list_view.contentHeight > list_view.height ? ScrollBar.AlwaysOn
                                                                                   : ScrollBar.AsNeeded
                            }

                            // The profile in use is selected at the start.
                            Component.onCompleted: {
                                list_view.currentIndex = ctx.profiles.findRowById(ctx.bridge.serverConnectionId)
                                area.resetCurrentItem()
                            }
                            onCurrentIndexChanged: area.resetCurrentItem()

                            delegate: Rectangle {
                                id: row_item

                                required property int index
                                // "id" names no property: the role is read
                                // through the row's model object.
                                required property var model
                                required property string serverTitle

                                width: ListView.view.width
                                height: row_text.implicitHeight + 10
                                color: ListView.isCurrentItem ? palette.highlight : palette.base
                                border.width: 1
                                border.color: palette.window

                                Label {
                                    id: row_text
                                    objectName: "connectionRowText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: parent.left
                                    anchors.leftMargin: 5
                                    text: row_item.serverTitle
                                          + (row_item.model.id === ctx.bridge.serverConnectionId ? " *" : "")
                                    color: row_item.ListView.isCurrentItem ? palette.highlightedText : palette.text
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: area.changeIndex(row_item.index)
                                }
                            }
                        }

                        Rectangle {
                            Layout.fillWidth: true
                            implicitHeight: buttons.implicitHeight + 4
                            color: palette.window

                            RowLayout {
                                id: buttons
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2

                                Button {
                                    objectName: "addButton"
                                    text: qsTr("Add")
                                    enabled: list_view.currentIndex >= 0
                                    onClicked: area.changeIndex(-1)
                                }
                                Button {
                                    objectName: "removeButton"
                                    text: qsTr("Remove")
                                    enabled: area.canChangeCurrentConnection
                                    onClicked: {
                                        const row = list_view.currentIndex
                                        if (row < 0)
                                            return
                                        ctx.profiles.remove(row)
                                        area.selectRow(Math.min(row, ctx.profiles.rowCount() - 1))
                                    }
                                }
                                Button {
                                    objectName: "copyButton"
                                    text: qsTr("Copy")
                                    enabled: list_view.currentIndex >= 0 && !form.hasUnsavedChanges
                                             && !area.hideCurrentConnectionProperties
                                    onClicked: {
                                        const copied = form.storedConnection
                                        area.changeIndex(-1)
                                        if (copied)
                                            form.copyFromConnection(copied)
                                    }
                                }
                            }
                        }
                    }
                }

                Label {
                    objectName: "hiddenPropertiesLabel"
                    visible: area.hideCurrentConnectionProperties
                    width: Style.settingPaneMinimumWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("This connection can only be changed by an authorized administrator")
                }

                // The form of the selected profile, or of a new one.
                Item {
                    id: form_pane

                    objectName: "formPane"
                    visible: !area.hideCurrentConnectionProperties
                    implicitWidth: form_column.implicitWidth + 20
                    implicitHeight: form_column.implicitHeight + 20
                    width: implicitWidth
                    height: implicitHeight

                    // qmllint disable
                    SettingsCommon.SettingsBackgroundRectangle {
                        anchors.fill: parent
                    }
                    // qmllint enable

                    // Clicks on the pane take the focus from the fields.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: form_pane.forceActiveFocus(Qt.MouseFocusReason)
                    }

                    ColumnLayout {
                        id: form_column
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10

                        RowLayout {
                            spacing: 2

                            // qmllint disable
                            SettingsCommon.EditTitleLabel {
                                objectName: "editTitle"
                                text: form.storedConnection ? qsTr("Edit connection") : qsTr("Create connection")
                                Layout.fillWidth: true
                            }
                            // qmllint enable
                            Button {
                                objectName: "applyButton"
                                text: qsTr("Apply")
                                enabled: area.modifiedByUser
                                onClicked: area.applyChanges()
                            }
                            Button {
                                objectName: "resetButton"
                                text: qsTr("Reset")
                                enabled: area.modifiedByUser
                                onClicked: area.resetChanges()
                            }
                        }

                        ServerConnectionForm {
                            id: form
                            objectName: "connectionForm"
                            deviceTree: ctx.deviceTree
                            onShowInTitleToggled: area.appTitleModified()
                        }
                    }
                }
            }
        }
    }
}
