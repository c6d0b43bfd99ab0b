// An id list of a state machine (its on or off events or actions): entries
// are added through the editor popup, which "Add" asks its host to open,
// and the current one is removed here ("Delete").
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Rectangle {
    id: fields

    property string title: "Title"
    property string propertyName
    required property AutomationStateMachineObject object
    // Whether the object takes edits (one gone from the server does not).
    readonly property bool objectUsable: !!fields.object && fields.object.valid

    signal addClicked()

    // The list without its current entry goes back into the object.
    function deleteCurrent() {
        const at = entry_list.currentIndex
        const list = Array.from(fields.object?.[fields.propertyName] ?? [])
        if (!fields.objectUsable || at < 0 || at >= list.length)
            return
        list.splice(at, 1)
        fields.object[fields.propertyName] = list
    }

    radius: 2
    color: fields.palette.base
    border.width: 1
    border.color: Qt.rgba(fields.palette.shadow.r, fields.palette.shadow.g, fields.palette.shadow.b, 0.2)

    ColumnLayout {
        anchors { fill: parent; margins: Style.itemsMargin }
        spacing: 0

        RowLayout {
            spacing: Style.itemsMargin
            Layout.fillWidth: true; Layout.preferredHeight: Style.defaultControlHeight

            Label { objectName: "fieldsTitle"; text: fields.title; elide: Text.ElideRight; Layout.fillWidth: true }
            CommonIconButton {
                objectName: "addEntryButton"
                icon.source: Icons.add
                ToolTip.text: qsTr("Add")
                enabled: fields.objectUsable
                onClicked: fields.addClicked()
            }
            CommonIconButton {
                objectName: "deleteEntryButton"
                icon.source: Icons.deleteIcon
                ToolTip.text: qsTr("Delete")
                enabled: fields.objectUsable && entry_list.currentIndex >= 0
                onClicked: fields.deleteCurrent()
            }
        }
        ListView {
            id: entry_list
            objectName: "entryList"

            clip: true
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            model: fields.object?.[fields.propertyName] ?? []
            Layout.fillWidth: true; Layout.fillHeight: true
            // A new list (another machine, an entry removed or added) has
            // no current entry: Delete removes only one that was chosen.
            onModelChanged: entry_list.currentIndex = -1

            ScrollBar.vertical: ScrollBar {
                policy: entry_list.contentHeight > entry_list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            delegate: Rectangle {
                id: entry_row
                objectName: "entryRow"

                required property int index
                required property string modelData
                readonly property bool current: entry_row.ListView.isCurrentItem

                width: entry_list.width
                height: 20
                color: entry_row.current ? fields.palette.highlight
                                         : entry_row.index % 2 === 0 ? fields.palette.alternateBase : fields.palette.base

                Text {
                    anchors { fill: parent; leftMargin: Style.itemsMargin }
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: entry_row.modelData
                    color: entry_row.current ? fields.palette.light : fields.palette.text
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: mouse => {
                        if (mouse.modifiers === Qt.NoModifier)
                            entry_list.currentIndex = entry_row.index
                    }
                }
            }
        }
    }
}
