// The settings page "Custom attributes": the server's custom attributes in a
// list, and a form that edits the selected one or creates a new one. Nothing
// is kept here: Apply and a confirmed removal send requests through the data
// manager, and the list changes only when the server's new configuration
// has reached the data manager. A new list puts the selection on its first
// attribute, and the form follows the selection, dropping what it held.
//
// Reads the root-context name `_icom_data_manager` and, of the hosting tab,
// its dialog `apply_unsaved_dialog` (without one, a modified form keeps the
// selection where it is).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

FocusScope {
    id: area

    readonly property bool modifiedByUser: form.modified
    readonly property bool canApplyChanges: form.valid

    // The attributes shown, as the data manager delivered them last.
    property var attributes: []
    // The selected row; -1 is create mode.
    property int currentIndex: -1
    // The attribute of the selected row; null in create mode.
    readonly property var currentModelData: area.currentIndex >= 0 && area.currentIndex < area.attributes.length
                                            ? area.attributes[area.currentIndex] : null

    function applyChanges() {
        // Invalid input is never sent.
        if (!form.modified || !form.valid || !ctx.manager)
            return
        if (form.createMode)
            ctx.manager.createCustomAttribute(form.values())
        else
            ctx.manager.changeCustomAttribute(form.values())
    }

    function resetChanges() {
        form.reset()
    }

    // A click on a row, and "Add" (-1): edits in the form are settled
    // through the tab's dialog first.
    function changeIndex(new_index: int) {
        if (new_index === area.currentIndex)
            return
        if (!form.modified) {
            area.selectIndex(new_index)
            return
        }
        const dialog = ctx.dialog
        if (!dialog)
            return
        if (new_index < 0) {
            dialog.openAndThen(() => area.selectIndex(-1))
            return
        }
        // Applying may change the list: the row is found again by its id.
        const id = area.attributes[new_index].id
        dialog.openAndThen(() => area.selectIndex(area.indexOfId(id)))
    }

    function indexOfId(id: string): int {
        return area.attributes.findIndex(attr => attr.id === id)
    }

    // Selects `index` and shows its attribute, also when it is selected
    // already (the attribute under it changed).
    function selectIndex(index: int) {
        area.currentIndex = index
        list_view.currentIndex = index
        form.setAttribute(area.currentModelData)
    }

    // Takes the data manager's list when it differs from the one shown: the
    // first attribute is then selected (create mode when there is none).
    function takeList() {
        const delivered = ctx.manager ? ctx.manager.customAttributesList : null
        const list = delivered ? Array.from(delivered) : []
        // Lists of different lengths differ without comparing their texts.
        if (list.length === area.attributes.length && JSON.stringify(list) === JSON.stringify(area.attributes))
            return
        area.attributes = list
        area.selectIndex(list.length > 0 ? 0 : -1)
    }

    function removeCurrent() {
        const attr = area.currentModelData
        if (!attr)
            return
        remove_dialog.attributeId = String(attr.id)
        remove_dialog.open()
    }

    // The root-context name and the tab's dialog, read in this one place.
    QtObject {
        id: ctx

        // qmllint disable unqualified
        // A window without loaded data (or a test's) may have none.
        readonly property var manager: typeof _icom_data_manager !== "undefined" ? _icom_data_manager : null
        readonly property var dialog: typeof apply_unsaved_dialog !== "undefined" ? apply_unsaved_dialog : null
        // qmllint enable unqualified
    }

    Connections {
        target: ctx.manager
        // A test's window may stand a plain object in for the manager.
        ignoreUnknownSignals: true

        function onCustomAttributesListChanged() {
            area.takeList()
        }
    }

    Component.onCompleted: {
        area.takeList()
        // An empty list: the create form, empty as well.
        if (area.attributes.length === 0)
            area.selectIndex(-1)
    }

    CommonConfirmDialog {
        id: remove_dialog
        objectName: "removeAttributeDialog"

        property string attributeId: ""

        title: qsTr("Remove attribute")
        message: qsTr("Please confirm removing attribute %1.\nAll the associated data will be erased.")
                     .arg(remove_dialog.attributeId)
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: ctx.manager.removeCustomAttribute(remove_dialog.attributeId)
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
            text: qsTr("Custom attributes")
        }
        // qmllint enable

        CommonScrollFlickableHorizontal {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flow {
                flow: Flow.TopToBottom
                spacing: Style.settingsLeftMargin / 2

                // The list of attributes and its buttons.
                Frame {
                    objectName: "listPane"
                    width: Style.settingPaneMinimumWidth
                    padding: 1
                    // qmllint disable
                    background: SettingsCommon.SettingsBackgroundRectangle {
                        color: palette.base
                    }
                    // qmllint enable

                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0

                        ListView {
                            id: list_view

                            objectName: "attributeList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 170
                            Layout.minimumHeight: 170
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            spacing: -1
                            model: area.attributes
                            // A row holds nothing but its bindings: rows
                            // scrolled out are used again, not made anew.
                            reuseItems: true
                            // The page chooses the row; keys do not move it.
                            keyNavigationEnabled: false
                            highlightFollowsCurrentItem: false
                            ScrollBar.vertical: ScrollBar {
                                policy: list_view.contentHeight > list_view.height ? ScrollBar.AlwaysOn
                                                                                   : ScrollBar.AsNeeded
                            }

                            delegate: Rectangle {
                                id: row_item

                                required property int index
                                required property var modelData
                                readonly property bool current: row_item.index === area.currentIndex

                                objectName: "attributeRow"
                                width: ListView.view.width
                                height: row_text.implicitHeight + 10
                                color: row_item.current ? palette.highlight : palette.base
                                border.width: 1
                                border.color: palette.window

                                Label {
                                    id: row_text
                                    objectName: "attributeRowText"
                                    anchors.verticalCenter: parent.verticalCenter
                                    anchors.left: parent.left
                                    anchors.right: parent.right
                                    anchors.leftMargin: 5
                                    text: String(row_item.modelData.title ?? "")
                                    elide: Text.ElideRight
                                    color: row_item.current ? palette.highlightedText : palette.text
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
                                    onClicked: area.changeIndex(-1)
                                }
                                Button {
                                    objectName: "removeButton"
                                    text: qsTr("Remove")
                                    enabled: area.currentModelData !== null
                                    onClicked: area.removeCurrent()
                                }
                            }
                        }
                    }
                }

                // The form of the selected attribute, or of a new one.
                Item {
                    id: form_pane

                    objectName: "formPane"
                    width: Style.settingPaneMinimumWidth
                    implicitHeight: form_column.implicitHeight + 20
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
                                text: form.createMode ? qsTr("Create attribute") : qsTr("Edit attribute")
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

                        CustomAttributeForm {
                            id: form
                            objectName: "attributeForm"
                            Layout.fillWidth: true
                            attributes: area.attributes
                        }
                    }
                }
            }
        }
    }
}
