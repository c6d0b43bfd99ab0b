// The server's users in a table, with a form that edits the current user or
// creates a new one, and the buttons that remove and unlock users. The view
// keeps no data of its own: every change goes to the users model as a
// request, and the table and the form follow only when the server's
// notification has updated the model. It lives in the Administration page,
// which exists only after login. The table and its buttons are
// UsersTablePane; this file holds the selection state both act on, and the
// form's frame.
//
// Reads the root-context names `_qml_bridge` (the login name) and
// `_users_model`, and of the main window `appWindow.generalSettings`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: area

    readonly property alias modifiedByUser: form.hasUnsavedChanges
    readonly property alias canApplyChanges: form.inputValid
    readonly property alias model: users_proxy

    readonly property string currentUserId: area.currentRecord ? String(area.currentRecord.id ?? "") : ""
    readonly property string currentUserName: area.currentRecord ? String(area.currentRecord.usrName ?? "") : ""
    readonly property bool canBeRemoved: area.currentSourceRow >= 0 && area.removableRevision >= 0
                                         && ctx.users.canBeRemoved(area.currentSourceRow)
    // The logged-in user never removes their own account.
    readonly property bool canRemoveCurrentUser: area.canBeRemoved && area.currentUserName !== ctx.bridge.loginUserName
    property bool currentUserBloked: false
    // The name of the last Apply: the row of a created user is found by it.
    property string lastCreatedUserName: ""

    // The users model's row of the current table row, -1 without one.
    readonly property int currentSourceRow: {
        void area.removableRevision
        const current = selection_model.currentIndex
        if (!current || !current.valid)
            return -1
        const source = users_proxy.mapToSourceDataModel(current)
        return source.valid ? source.row : -1
    }
    readonly property var currentRecord: {
        void area.removableRevision
        return area.currentSourceRow >= 0 ? ctx.users.get(area.currentSourceRow) : null
    }
    // Counts the model's changes, which the derived state above reads again.
    property int removableRevision: 0

    // False when nothing was sent: invalid input never is (a new user
    // without a password would be created without one), and the form keeps
    // it for the user to mend.
    function applyChanges(): bool {
        if (!form.inputValid)
            return false
        if (area.currentSourceRow < 0) {
            ctx.users.createUser(form.usrName, form.usrRole, form.usrPwd, form.usrVisibleTabs)
        } else {
            ctx.users.changeUser(area.currentUserId, form.usrName, form.usrRole, form.usrPwd, form.usrVisibleTabs)
            form.keptUser = ctx.users.get(area.currentSourceRow)
        }
        area.lastCreatedUserName = form.usrName
        form.pwdChangeInProgress = false
        return true
    }

    function resetChanges() {
        form.reset()
    }

    // `then_cb` runs once the edits are applied (automatically or on Ok) or
    // dropped (Cancel); edits that cannot be applied, or Escape, stop it and
    // stay in the form.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!area.modifiedByUser) {
            then_cb()
            return
        }
        if (ctx.window.generalSettings.autoApplyChanges) {
            if (area.applyChanges())
                then_cb()
            return
        }
        // The dialog runs it after the answer's own handling below.
        apply_unsaved_dialog.openAndThen(() => {
            if (apply_unsaved_dialog.settled)
                then_cb()
        })
    }

    // Makes proxy row `row` the current and only selected row.
    function selectRow(row: int) {
        const idx = users_proxy.index(row, 0)
        if (!idx.valid)
            return
        selection_model.clearSelection()
        selection_model.setCurrentIndex(idx, ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        area.rereadBlocked()
    }

    // Selects proxy row `row` and loads its user into the form.
    function selectAndLoadRow(row: int) {
        area.selectRow(row)
        if (area.currentSourceRow >= 0)
            form.setUser(ctx.users.get(area.currentSourceRow))
        else
            area.resetCurrentItem()
    }

    function addItem() {
        selection_model.setCurrentIndex(users_proxy.index(-1, -1), ItemSelectionModel.NoUpdate)
        area.resetCurrentItem()
    }

    function resetCurrentItem() {
        if (area.currentSourceRow < 0)
            form.setUser(null)
        else
            form.setUser(ctx.users.get(area.currentSourceRow))
        area.rereadBlocked()
    }

    function rereadBlocked() {
        const record = area.currentSourceRow >= 0 ? ctx.users.get(area.currentSourceRow) : null
        area.currentUserBloked = record !== null && record.usrBloked === "blocked"
    }

    function deleteCurrentItem() {
        if (!area.canRemoveCurrentUser)
            return
        confirm_dialog.userId = area.currentUserId
        confirm_dialog.userName = area.currentUserName
        confirm_dialog.open()
    }

    function unlockCurrentItem() {
        ctx.users.unlockUser(area.currentUserId)
    }

    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    // The row of a user the last Apply created, once it has arrived.
    function takeCreatedUser() {
        const source_row = ctx.users.findRowByName(area.lastCreatedUserName)
        if (source_row < 0)
            return
        const proxy_idx = users_proxy.mapFromSourceDataModel(ctx.users.index(source_row, 0))
        area.lastCreatedUserName = ""
        if (!proxy_idx.valid)
            return
        area.selectRow(proxy_idx.row)
        // The form holds what was applied: it now edits the new user.
        form.keptUser = ctx.users.get(source_row)
        form.compareVisibleTabs()
    }

    // After rows went: the kept user stays when it is still the current
    // row (the selection moves off a removed row by itself); otherwise the
    // row now at the removed place (or the last) is selected and loaded, so
    // that the form edits the user it shows.
    function followRemoval(first: int) {
        area.removableRevision++
        const kept = form.keptUser
        if (!kept && area.currentSourceRow < 0)
            return
        if (kept && area.currentSourceRow >= 0 && String(kept.id) === area.currentUserId) {
            area.rereadBlocked()
            return
        }
        const count = users_proxy.rowCount()
        if (count === 0) {
            selection_model.clearCurrentIndex()
            area.resetCurrentItem()
            return
        }
        const source_row = Math.min(first, ctx.users.rowCount() - 1)
        const proxy_idx = users_proxy.mapFromSourceDataModel(ctx.users.index(source_row, 0))
        area.selectAndLoadRow(proxy_idx.valid ? proxy_idx.row : count - 1)
    }

    // The root-context names and the window, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        readonly property var users: _users_model
        readonly property var window: appWindow
        // qmllint enable unqualified
    }

    // The lint of Qt 6.4 knows nothing of the proxy's base class.
    // qmllint disable
    BaseSortFilterProxyModel {
        id: users_proxy
        sourceBaseItemModel: ctx.users
    }
    // qmllint enable

    ItemSelectionModel {
        id: selection_model
        model: users_proxy
    }

    Connections {
        target: ctx.users

        function onRowsInserted(parent: var, first: int, last: int) {
            area.removableRevision++
            if (area.lastCreatedUserName !== "" && ctx.users.findRowByName(area.lastCreatedUserName) === first)
                area.later(area.takeCreatedUser)
        }
        function onRowsRemoved(parent: var, first: int, last: int) {
            area.removableRevision++
            // Once the proxy and the selection have taken the removal.
            area.later(() => area.followRemoval(first))
        }
        function onDataChanged() {
            area.removableRevision++
            // A user being created has no row the change could touch: what
            // is typed stays.
            if (!form.keptUser && area.currentSourceRow < 0) {
                area.rereadBlocked()
                return
            }
            area.resetCurrentItem()
        }
        function onModelReset() {
            area.removableRevision++
            area.later(() => area.selectAndLoadRow(0))
        }
    }

    Component.onCompleted: {
        // An empty table starts in create mode.
        area.selectAndLoadRow(0)
    }

    CommonApplyUnsavedDialog {
        id: apply_unsaved_dialog
        objectName: "usersApplyUnsavedDialog"

        // Whether the answer settled the edits (Ok with invalid input not).
        property bool settled: false

        onAccepted: apply_unsaved_dialog.settled = area.applyChanges()
        onRejected: {
            area.resetChanges()
            apply_unsaved_dialog.settled = true
        }
    }

    CommonConfirmDialog {
        id: confirm_dialog
        objectName: "deleteUserDialog"

        property string userId: ""
        property string userName: ""

        title: qsTr("Delete user")
        message: qsTr("Please confirm deleting user %1").arg(confirm_dialog.userName)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            ctx.users.deleteUser(confirm_dialog.userId)
            area.selectAndLoadRow(users_proxy.rowCount() - 1)
        }
    }

    implicitWidth: page_column.implicitWidth
    implicitHeight: page_column.implicitHeight

    ColumnLayout {
        id: page_column
        width: 600
        spacing: Style.settingsLeftMargin / 2

        // The settings pieces are inline components of another file, which
        // this Qt's lint does not resolve.
        // qmllint disable
        SettingsCommon.TitleLabel {
            objectName: "pageTitle"
            text: qsTr("Users")
        }
        // qmllint enable

        UsersTablePane {
            objectName: "usersPane"
            Layout.minimumWidth: Style.settingPaneMinimumWidth
            Layout.preferredWidth: 600
            model: users_proxy
            selectionModel: selection_model
            keptUser: form.keptUser
            loginName: ctx.bridge.loginUserName
            canRemove: area.canRemoveCurrentUser
            canUnlock: area.currentUserBloked

            onAddRequested: area.addItem()
            onRemoveRequested: area.deleteCurrentItem()
            onUnlockRequested: area.unlockCurrentItem()
            // Unsaved edits of the previous user are dropped.
            onRowChosen: row => area.selectAndLoadRow(row)
        }

        // The form of the current user, or of a new one.
        FocusScope {
            id: edit_pane

            objectName: "editPane"
            Layout.preferredWidth: 600
            implicitHeight: edit_column.implicitHeight + 20
            activeFocusOnTab: true

            // qmllint disable
            SettingsCommon.SettingsBackgroundRectangle {
                anchors.fill: parent
            }
            // qmllint enable

            // Clicks on the pane take the focus from the fields.
            MouseArea {
                anchors.fill: parent
                onClicked: edit_pane.forceActiveFocus(Qt.MouseFocusReason)
            }

            ColumnLayout {
                id: edit_column
                anchors.fill: parent
                anchors.margins: 10
                spacing: 10

                RowLayout {
                    spacing: 2

                    // qmllint disable
                    SettingsCommon.EditTitleLabel {
                        objectName: "editTitle"
                        text: form.keptUser ? qsTr("Edit user") : qsTr("Create user")
                        Layout.fillWidth: true
                    }
                    // qmllint enable
                    Button {
                        objectName: "applyButton"
                        text: qsTr("Apply")
                        enabled: area.modifiedByUser && area.canApplyChanges
                        onClicked: area.applyChanges()
                    }
                    Button {
                        objectName: "resetButton"
                        text: qsTr("Reset")
                        enabled: area.modifiedByUser
                        onClicked: area.resetChanges()
                    }
                }

                UserForm {
                    id: form
                    objectName: "userForm"
                    Layout.fillWidth: true
                    model: ctx.users
                }
            }
        }
    }
}
