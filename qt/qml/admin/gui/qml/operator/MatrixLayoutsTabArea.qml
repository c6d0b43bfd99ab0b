// The Layouts page of the operator's area: on the left the buttons that
// create and delete layouts and choose this workstation's default layout,
// above the list of the server's layouts; on the right the button field of
// the current layout, where a new layout is made while no row is current.
// The list opens on the default layout; the field settles its unsaved edits
// before another row becomes current.
//
// Reads the root-context names `_matrix_layouts_model` (the rows, the row of
// an id) and `_icom_data_manager` (the deletion).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.settings
import admin.gui

FocusScope {
    id: root

    required property bool isCurrent
    property bool onlyOperatorMode: false
    property bool forcedOperatorFullscreen: false

    readonly property string currentLayoutId: layouts_list.currentItem ? ctx.idOf(layouts_list.currentItem) : ""
    readonly property string currentLayoutTitle: layouts_list.currentItem ? ctx.nameOf(layouts_list.currentItem) : ""

    // Settles the shown layout's unsaved edits, then calls `then_cb`.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        buttons_area.resolveUnsavedChangesAndThen(then_cb)
    }
    // Makes `new_index` the current row (-1: none) once the shown layout's
    // edits are settled; the current row itself changes nothing.
    function changeIndex(new_index: int) {
        if (layouts_list.currentIndex === new_index)
            return
        ctx.userChoseRow = true
        buttons_area.resolveUnsavedChangesAndThen(() => {
            layouts_list.currentIndex = new_index
        })
    }

    Component.onCompleted: {
        ctx.completed = true
        ctx.applyDefaultOnce()
    }

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var layouts: _matrix_layouts_model
        readonly property var manager: _icom_data_manager
        // qmllint enable unqualified

        // The row last confirmed current.
        property int currentRow: 0
        // The default is applied once: when the list completes with rows,
        // or else when its first rows arrive, unless a row was chosen first
        // (Create while the list was empty).
        property bool defaultApplied: false
        property bool userChoseRow: false
        // The stored default is read once the page is complete.
        property bool completed: false

        function idOf(item: var): string {
            return item.layoutId
        }
        function nameOf(item: var): string {
            return item.layoutName
        }
        // Stored at once: the settings' own write waits for a timer.
        function storeDefault(id: string) {
            settings.defaultLayoutId = id
            settings.setValue("defaultLayoutId", id)
            settings.sync()
        }
        function applyDefaultOnce() {
            if (!ctx.completed || ctx.defaultApplied || ctx.userChoseRow || layouts_list.count === 0)
                return
            ctx.defaultApplied = true
            // Rows that arrive after the list was made leave it without a
            // current row: the first one becomes current, as in a list made
            // with its rows.
            if (layouts_list.currentIndex < 0)
                layouts_list.currentIndex = 0
            if (settings.defaultLayoutId === "" || !ctx.layouts)
                return
            ctx.currentRow = ctx.layouts.findRowById(settings.defaultLayoutId)
            if (ctx.currentRow > 0)
                layouts_list.currentIndex = ctx.currentRow
        }
    }

    Settings {
        id: settings
        category: "MatrixLayoutTabArea"

        property string defaultLayoutId: ""
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            objectName: "layoutsLeftPanel"
            visible: buttons_area.layoutsListExpanded && !root.onlyOperatorMode
            spacing: 4
            Layout.preferredWidth: 278
            Layout.fillWidth: false
            Layout.fillHeight: true

            RowLayout {
                spacing: 2
                Layout.fillWidth: true

                Button {
                    objectName: "layoutCreateButton"
                    text: qsTr("Create")
                    enabled: root.currentLayoutId !== ""
                    onClicked: root.changeIndex(-1)
                }
                Button {
                    objectName: "layoutDeleteButton"
                    text: qsTr("Delete")
                    enabled: root.currentLayoutId !== ""
                    onClicked: {
                        delete_dialog.layoutId = root.currentLayoutId
                        delete_dialog.layoutTitle = root.currentLayoutTitle
                        delete_dialog.open()
                    }
                }
                Button {
                    objectName: "layoutDefaultButton"
                    visible: root.currentLayoutId !== ""
                    text: root.currentLayoutId === settings.defaultLayoutId ? qsTr("Unset default")
                                                                           : qsTr("Set default")
                    onClicked: ctx.storeDefault(root.currentLayoutId === settings.defaultLayoutId ? ""
                                                                                            : root.currentLayoutId)
                }
            }
            ListView {
                id: layouts_list
                objectName: "layoutsList"
                clip: true
                focus: true
                model: ctx.layouts
                highlightMoveDuration: 0
                // No rows made ahead in the background: while the panel is
                // hidden every row but the current one would be, and a
                // reload of the layouts during such a making warns.
                cacheBuffer: 0
                Layout.fillWidth: true
                Layout.fillHeight: true

                onCurrentIndexChanged: buttons_area.resolveUnsavedChangesAndThen(() => {
                    ctx.currentRow = layouts_list.currentIndex
                })
                onCountChanged: ctx.applyDefaultOnce()

                ScrollBar.vertical: ScrollBar {}

                delegate: LayoutDelegate {}
            }
        }

        MatrixLayoutButtonsArea {
            id: buttons_area
            objectName: "matrixLayoutButtonsArea"
            focus: true
            isCurrent: root.isCurrent
            onlyOperatorMode: root.onlyOperatorMode
            forcedOperatorFullscreen: root.forcedOperatorFullscreen
            currentLayoutId: root.currentLayoutId
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    component LayoutDelegate: ItemDelegate {
        id: layout_delegate

        required property int index
        required property var model
        readonly property string layoutId: layout_delegate.model.id ?? ""
        readonly property string layoutName: layout_delegate.model.name ?? ""

        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: ListView.isCurrentItem
        text: layout_delegate.layoutName + (layout_delegate.layoutId === settings.defaultLayoutId ? " *" : "")
        onClicked: root.changeIndex(layout_delegate.index)
    }

    CommonConfirmDialog {
        id: delete_dialog
        objectName: "layoutDeleteDialog"

        property string layoutId: ""
        property string layoutTitle: ""

        title: qsTr("Delete layout")
        message: qsTr("Please confirm deleting layout %1").arg(delete_dialog.layoutTitle)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: {
            if (ctx.manager)
                ctx.manager.removeMatrixLayout(delete_dialog.layoutId)
        }
        onClosed: {
            delete_dialog.layoutTitle = ""
            delete_dialog.layoutId = ""
        }
    }
}
