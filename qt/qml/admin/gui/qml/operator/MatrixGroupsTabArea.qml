// The Groups page of the operator's area: the matrix groups sorted by name
// on the left, the name and colour of the current group on the right.
// Create edits a new, empty group until its own Create sends it or Cancel
// drops it; Apply and Reset send or discard the edits of the current group;
// Delete removes it after confirmation. The list changes only when the
// server's notifications arrive, and a group created by any session becomes
// current as its row comes. The properties follow the list only once the
// previous group's edits are applied or discarded: every way of leaving
// them asks (another row, Create, a row clicked while a new group is
// composed), and Escape on the question stays with the edits, the list
// back on the group they belong to.
//
// Reads the root-context names `_matrix_group_model` (look-ups, creation,
// deletion), `_matrix_group_sort_model` (the rows shown) and
// `_icom_data_manager` (the group objects).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: root

    readonly property int currentGroupIndex: groups_list.currentIndex
    property string currentGroupId: ""
    // The row that was current when the creation began, -1 without one.
    property int lastGroupIndex: -1
    property bool inGroupCreationMode: false
    // The new, empty group while one is created; a new one per creation.
    property var creationGroupObject: null
    readonly property var currentGroupObject: root.inGroupCreationMode ? root.creationGroupObject
                                                                       : ctx.groupObjectOf(root.currentGroupId)
    readonly property bool hasValidObject: !!root.currentGroupObject && root.currentGroupObject.valid === true
    readonly property bool modified: root.hasValidObject && root.currentGroupObject.modified === true

    // Calls `then_cb` at once without unsaved edits; otherwise asks, applies
    // (Ok) or drops (Cancel) them and calls it afterwards either way.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        if (!root.modified) {
            then_cb()
            return
        }
        unsaved_dialog.openAndThen(then_cb)
    }
    // The mode is set before the list loses its row, so that the change of
    // row finds nothing to ask about.
    function setInGroupCreationMode(in_mode: bool) {
        if (in_mode) {
            root.creationGroupObject = ctx.manager ? ctx.manager.getEmptyMatrixGroupObject() : null
            root.inGroupCreationMode = true
            root.lastGroupIndex = root.currentGroupIndex
            groups_list.currentIndex = -1
            return
        }
        root.inGroupCreationMode = false
        root.creationGroupObject = null
    }
    function createGroup() {
        if (!root.inGroupCreationMode)
            return
        if (ctx.groups)
            ctx.groups.createMatrixGroup(root.currentGroupObject)
        root.setInGroupCreationMode(false)
    }
    // After a question closed without an answer: the list goes back to the
    // row of the group shown, so that the two agree again.
    function returnToShownGroup() {
        if (ctx.groupIdOf(groups_list.currentItem) !== root.currentGroupId)
            groups_list.currentIndex = ctx.rowOf(root.currentGroupId)
    }
    // The group the server reported as created last, once its row is in.
    function checkSwitchToCreatedIndex() {
        if (!ctx.sortedGroups)
            return
        const created = ctx.sortedGroups.getSwitchToCreatedPersistentModelIndex()
        if (created && created.valid)
            groups_list.currentIndex = created.row
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var groups: _matrix_group_model
        readonly property var sortedGroups: _matrix_group_sort_model
        readonly property var manager: _icom_data_manager
        // qmllint enable unqualified

        // The group object of the id; null for none, or for an object of
        // another kind.
        function groupObjectOf(id: string): var {
            if (id === "" || !ctx.groups || !ctx.manager)
                return null
            const object = ctx.manager.getObject(ctx.groups.getEntryPtrById(id))
            return object && object.type === Enums.EntryType.MatrixGroup ? object : null
        }
        // The id of a row's delegate; empty for none.
        function groupIdOf(item: var): string {
            return item ? item.groupId : ""
        }
        // The list's row of the group; -1 for none.
        function rowOf(id: string): int {
            if (id === "" || !ctx.groups || !ctx.sortedGroups)
                return -1
            const source = ctx.groups.getPersistentModelIndexById(id)
            const row = source && source.valid ? ctx.sortedGroups.mapFromSource(source) : null
            return row && row.valid ? row.row : -1
        }
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
    }

    Connections {
        target: ctx.sortedGroups
        function onRowsInserted() { ctx.later(root.checkSwitchToCreatedIndex) }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "groupsLeftColumn"
            spacing: 4
            Layout.maximumWidth: 400
            Layout.preferredWidth: 400
            Layout.fillHeight: true

            RowLayout {
                spacing: 2

                Button {
                    objectName: "groupCreateButton"
                    text: qsTr("Create")
                    enabled: !root.inGroupCreationMode
                    onClicked: root.resolveUnsavedChangesAndThen(() => root.setInGroupCreationMode(true))
                }
                Button {
                    objectName: "groupDeleteButton"
                    text: qsTr("Delete")
                    enabled: root.currentGroupIndex > -1
                    onClicked: {
                        if (!root.hasValidObject)
                            return
                        delete_dialog.groupId = root.currentGroupObject.id
                        delete_dialog.groupName = root.currentGroupObject.name
                        delete_dialog.open()
                    }
                }
            }
            ListView {
                id: groups_list
                objectName: "groupsList"
                clip: true
                focus: true
                model: ctx.sortedGroups
                highlightMoveDuration: 0
                Layout.preferredWidth: 400
                Layout.fillWidth: true
                Layout.fillHeight: true

                // The properties follow only once the group being left (or
                // the one being composed) has answered for its edits; a row
                // reached while composing ends the creation. The list's
                // return to the group shown asks nothing.
                onCurrentItemChanged: {
                    if (ctx.groupIdOf(groups_list.currentItem) === root.currentGroupId)
                        return
                    root.resolveUnsavedChangesAndThen(() => {
                        if (root.inGroupCreationMode && groups_list.currentItem)
                            root.setInGroupCreationMode(false)
                        root.currentGroupId = ctx.groupIdOf(groups_list.currentItem)
                    })
                }

                ScrollBar.vertical: ScrollBar {}

                delegate: GroupDelegate {}
            }
        }

        ColumnLayout {
            objectName: "groupPropertiesPanel"
            spacing: 4
            Layout.minimumWidth: 250
            Layout.margins: 6
            Layout.alignment: Qt.AlignTop

            RowLayout {
                spacing: 2

                Label {
                    text: qsTr("Properties")
                    font.pixelSize: Style.pageTitlePixelSize
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "groupApplyButton"
                    text: root.inGroupCreationMode ? qsTr("Create") : qsTr("Apply")
                    enabled: (root.inGroupCreationMode || root.modified) && name_field.text !== ""
                    onClicked: {
                        if (root.inGroupCreationMode)
                            root.createGroup()
                        else if (root.currentGroupObject)
                            root.currentGroupObject.applyChanges(true)
                    }
                }
                Button {
                    objectName: "groupResetButton"
                    text: root.inGroupCreationMode ? qsTr("Cancel") : qsTr("Reset")
                    enabled: root.inGroupCreationMode || root.modified
                    onClicked: {
                        if (root.inGroupCreationMode) {
                            root.setInGroupCreationMode(false)
                            groups_list.currentIndex = root.lastGroupIndex
                        } else if (root.currentGroupObject) {
                            root.currentGroupObject.resetChanges()
                        }
                    }
                }
            }
            GridLayout {
                columns: 2
                columnSpacing: 8
                rowSpacing: 4
                Layout.fillWidth: true

                Label { text: qsTr("Name") }
                CommonObjectTextField {
                    id: name_field
                    objectName: "groupNameField"
                    propertyName: "name"
                    object: root.currentGroupObject
                    Layout.fillWidth: true
                }
                Label { text: qsTr("Color") }
                RowLayout {
                    spacing: 6

                    Rectangle {
                        objectName: "groupColorSquare"
                        color: root.currentGroupObject ? root.currentGroupObject.color : root.palette.base
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                    }
                    Button {
                        objectName: "groupColorEditButton"
                        text: qsTr("Edit")
                        enabled: root.hasValidObject
                        onClicked: {
                            color_dialog.selectedColor = root.currentGroupObject.color
                            color_dialog.open()
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    component GroupDelegate: ItemDelegate {
        id: group_delegate

        required property int index
        required property var model
        required property string name
        required property string color
        readonly property string groupId: group_delegate.model.id ?? ""
        readonly property bool isCurrent: ListView.isCurrentItem

        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: group_delegate.isCurrent
        onClicked: groups_list.currentIndex = group_delegate.index

        contentItem: Row {
            spacing: 6

            Rectangle {
                width: 16
                height: 16
                color: group_delegate.color
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: group_delegate.name
                color: group_delegate.isCurrent ? group_delegate.palette.light : group_delegate.palette.text
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    ColorDialog {
        id: color_dialog
        objectName: "groupColorDialog"
        // A colour that is not opaque can be chosen too. The lint of Qt 6.4
        // knows no type of the dialog's options.
        // qmllint disable
        options: ColorDialog.ShowAlphaChannel
        // qmllint enable
        onAccepted: {
            if (!root.hasValidObject)
                return
            // "#rrggbb", or "#aarrggbb" for a colour that is not opaque,
            // in lower-case digits: the colour's own text form.
            const text = String(color_dialog.selectedColor)
            if (text !== root.currentGroupObject.color)
                root.currentGroupObject.color = text
        }
    }

    CommonConfirmDialog {
        id: delete_dialog
        objectName: "groupDeleteDialog"

        property string groupId: ""
        property string groupName: ""

        title: qsTr("Delete group")
        message: qsTr("Please confirm deleting group %1").arg(delete_dialog.groupName)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            if (ctx.groups)
                ctx.groups.deleteMatrixGroup(delete_dialog.groupId)
        }
        onClosed: {
            delete_dialog.groupName = ""
            delete_dialog.groupId = ""
        }
    }

    // A group being composed is created by Ok and dropped by Cancel: a
    // change request would find no group on the server.
    CommonApplyUnsavedDialog {
        id: unsaved_dialog
        objectName: "groupsApplyUnsavedDialog"
        onAccepted: {
            if (root.inGroupCreationMode)
                root.createGroup()
            else if (root.currentGroupObject)
                root.currentGroupObject.applyChanges(true)
        }
        onRejected: {
            if (root.inGroupCreationMode)
                root.setInGroupCreationMode(false)
            else if (root.currentGroupObject)
                root.currentGroupObject.resetChanges()
        }
        onClosed: root.returnToShownGroup()
    }
}
