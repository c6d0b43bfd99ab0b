// The settings page "Mail servers": the server's outgoing mail servers in a
// list, and a form that edits the current one or adds a new one. The view
// keeps no data of its own: every change goes to the mail servers model as a
// request, and the list and the form follow only when the server's
// notification has updated the model. The page exists only after login.
//
// Reads the root-context name `_mail_server_model` (the servers sorted by
// name and address) and of the hosting tab its dialog `apply_unsaved_dialog`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: area

    readonly property alias modifiedByUser: form.hasUnsavedChanges
    readonly property alias canApplyChanges: form.inputValid
    readonly property alias model: list_view.model

    readonly property bool currentMailServerIsNotEmpty: list_view.currentIndex >= 0 && list_view.currentItem !== null
    readonly property bool canRemoveCurrentMailServer: {
        // The model's changes (rows, the default) change the answer.
        void area.modelRevision
        return area.currentMailServerIsNotEmpty && ctx.mail.canBeRemoved(list_view.currentIndex)
    }
    // The name (or the address, when the name is empty) of the last create,
    // until its server has arrived.
    property string lastCreatedMailServerName: ""

    property int modelRevision: 0

    function applyChanges() {
        // Invalid input is never sent, whoever asks.
        if (!form.inputValid)
            return
        const row = list_view.currentIndex
        if (row < 0) {
            area.lastCreatedMailServerName = form.mailSrvUserAssignedName !== "" ? form.mailSrvUserAssignedName
                                                                                  : form.mailSrvAddress
            ctx.mail.createMailServer(form.mailSrvId, form.mailSrvUserAssignedName, form.mailSrvAddress,
                                      form.mailSrvLogin, form.mailSrvPort, form.mailSrvPwd, form.mailSslTlsVersion)
            return
        }
        const id = area.currentId()
        const newPassword = form.pwdChangeInProgress
        if (newPassword)
            form.completeChange()
        ctx.mail.changeMailServer(id, form.mailSrvUserAssignedName, form.mailSrvAddress, form.mailSrvLogin,
                                  form.mailSrvPort, form.mailSrvPwd, form.mailSslTlsVersion, newPassword)
    }

    function resetChanges() {
        form.reset()
    }

    function currentId(): string {
        const row = list_view.currentIndex
        return row >= 0 ? String(ctx.mail.get(row).mailSrvId ?? "") : ""
    }

    // A click on a row, and "Add" (-1): unsaved edits are resolved through
    // the tab's dialog first.
    function changeIndex(new_index: int) {
        if (new_index === list_view.currentIndex)
            return
        if (!form.hasUnsavedChanges) {
            list_view.currentIndex = new_index
            return
        }
        const dialog = ctx.dialog
        if (!dialog)
            return
        if (new_index < 0) {
            // The current row stays; the user presses "Add" again.
            dialog.openAndThen(() => {})
            return
        }
        // Applying may re-sort the list: the row is found again by its id.
        const id = String(ctx.mail.get(new_index).mailSrvId ?? "")
        dialog.openAndThen(() => area.selectById(id))
    }

    function selectById(id: string) {
        const row = ctx.mail.findRowById(id)
        if (row === list_view.currentIndex)
            area.resetCurrentItem()
        else
            list_view.currentIndex = row
    }

    function resetCurrentItem() {
        const row = list_view.currentIndex
        if (row < 0)
            form.setMailServer(null)
        else
            form.setMailServer(ctx.mail.get(row))
    }

    function deleteCurrentItem() {
        if (list_view.currentIndex < 0)
            return
        ctx.mail.deleteMailServer(area.currentId())
    }

    function later(work: var) {
        // qmllint disable type
        Qt.callLater(work)
        // qmllint enable type
    }

    // The root-context name and the tab's dialog, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var mail: _mail_server_model
        readonly property var dialog: typeof apply_unsaved_dialog !== "undefined" ? apply_unsaved_dialog : null
        // qmllint enable unqualified
    }

    Component.onCompleted: area.resetCurrentItem()

    Connections {
        target: ctx.mail

        function onRowsInserted(parent: var, first: int, last: int) {
            area.modelRevision++
            const name = area.lastCreatedMailServerName
            if (name === "")
                return
            const record = ctx.mail.get(first)
            if (record.mailSrvUserAssignedName !== name && record.mailSrvAddress !== name)
                return
            area.lastCreatedMailServerName = ""
            // Once the list has taken the new row; found by its id, in case
            // more rows move it meanwhile.
            const id = String(record.mailSrvId ?? "")
            area.later(() => area.selectById(id))
        }
        function onRowsRemoved() {
            area.modelRevision++
            // Once the list has moved its current row off the removed one.
            area.later(() => {
                list_view.forceLayout()
                area.resetCurrentItem()
            })
        }
        // A re-sort keeps the edited server current.
        function onLayoutChanged() {
            area.modelRevision++
            const kept = form.keptMailServer
            if (list_view.currentIndex < 0 || !kept)
                return
            const keptId = String(kept.mailSrvId ?? "")
            if (area.currentId() !== keptId)
                list_view.currentIndex = ctx.mail.findRowById(keptId)
        }
        // Also a change of the default, which every row reports.
        function onDataChanged() {
            area.modelRevision++
            area.resetCurrentItem()
        }
        function onModelReset() {
            area.modelRevision++
        }
        function onDefaultChanged(default_guid: string) {
            area.modelRevision++
            form.defaultServerGUID = default_guid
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
            text: qsTr("Mail Servers")
        }
        // qmllint enable

        CommonScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2

                // The list of servers and its buttons.
                Frame {
                    objectName: "listPane"
                    width: Style.settingPaneMinimumWidth
                    padding: 1
                    background: Rectangle {
                        color: palette.base
                        border.width: 1
                        border.color: Style.pageBorderColor
                    }

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0

                        ListView {
                            id: list_view

                            objectName: "mailServerList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 170
                            Layout.minimumHeight: 170
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            spacing: -1
                            model: ctx.mail
                            // A row holds nothing but its bindings: rows
                            // scrolled out are used again, not made anew.
                            reuseItems: true
                            ScrollBar.vertical: ScrollBar {
                                id: list_bar
                                policy: list_view.contentHeight > list_view.height ? ScrollBar.AlwaysOn
                                                                                   : ScrollBar.AsNeeded
                            }

                            onCurrentIndexChanged: area.resetCurrentItem()

                            delegate: Rectangle {
                                id: row_item

                                required property int index
                                required property string mailSrvId
                                required property string mailSrvUserAssignedName
                                required property string mailSrvAddress

                                width: ListView.view.width
                                       - (list_view.contentHeight > list_view.height ? list_bar.width : 0)
                                height: row_text.implicitHeight + 10
                                color: ListView.isCurrentItem ? palette.highlight : palette.base
                                border.width: 1
                                border.color: palette.window

                                Label {
                                    id: row_text
                                    objectName: "mailServerRowText_" + row_item.index
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: parent.left
                                    anchors.leftMargin: 5
                                    text: (row_item.mailSrvUserAssignedName !== "" ? row_item.mailSrvUserAssignedName
                                                                                   : row_item.mailSrvAddress)
                                          + (row_item.mailSrvId === form.defaultServerGUID ? " *" : "  ")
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
                                    onPressed: area.changeIndex(-1)
                                }
                                Button {
                                    objectName: "removeButton"
                                    text: qsTr("Remove")
                                    enabled: area.canRemoveCurrentMailServer
                                    onPressed: area.deleteCurrentItem()
                                }
                            }
                        }
                    }
                }

                // The form of the current server, or of a new one.
                Frame {
                    id: edit_pane

                    objectName: "editPane"
                    width: Style.settingPaneMinimumWidth
                    focusPolicy: Qt.StrongFocus
                    padding: 10
                    // qmllint disable
                    background: SettingsCommon.SettingsBackgroundRectangle {}
                    // qmllint enable

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 10

                        RowLayout {
                            spacing: 2

                            // qmllint disable
                            SettingsCommon.EditTitleLabel {
                                objectName: "editTitle"
                                text: form.keptMailServer ? qsTr("Edit mail server") : qsTr("Add mail server")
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

                        MailServerForm {
                            id: form
                            objectName: "mailServerForm"
                            Layout.fillWidth: true
                            model: ctx.mail
                        }
                    }
                }
            }
        }
    }
}
