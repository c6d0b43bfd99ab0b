// One list parameter of the state machine field editor's parameter page (a
// device, an abonent, an automation id, a connection state or a SIP status):
// the entries the edit object offers, of which a plain tap chooses one into
// the editor's automation object and composes the result; a Ctrl-tap on a
// row, a tap beside the rows and the clear button empty the choice. A new
// list starts with nothing chosen and its member empty.
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Rectangle {
    id: parameter

    required property StateMachineEditAreaBase area
    property string title: "Title"
    // The member of the automation object the list writes.
    property string propertyName
    // Entries {"data"} (connection states also {"value"}).
    property var model: null
    // Whether a choice stores the entry's "value" rather than its "data".
    property bool useModelValue: false

    // No row chosen and the member empty; composes nothing (the editor is
    // composing, or will).
    function clearIndex() {
        parameter_list.currentIndex = -1
        parameter.area.automationObject[parameter.propertyName] = ""
    }
    // The first row showing `value` chosen; none when no row shows it.
    function setIndexByValue(value: string) {
        const entries = parameter.model ?? []
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].data === value) {
                parameter_list.currentIndex = i
                return
            }
        }
        parameter.clearIndex()
    }

    radius: 2
    color: parameter.palette.base
    border.width: 1
    border.color: parameter.palette.mid
    Component.onCompleted: parameter.clearIndex()

    ColumnLayout {
        anchors { fill: parent; margins: parameter.border.width }
        spacing: Style.itemsMargin

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Style.defaultMargin
            Layout.topMargin: 3
            Layout.rightMargin: 3

            Label {
                objectName: "parameterTitle"
                Layout.fillWidth: true
                elide: Text.ElideRight
                text: parameter.title
            }
            CommonIconButton {
                objectName: "clearParameterButton"
                icon.source: Icons.clearFilter
                ToolTip.text: qsTranslate("StateMachineEditArea", "Clear")
                onClicked: parameter_list.clear()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: parameter.palette.base
            border.width: 1
            border.color: parameter.palette.mid

            ListView {
                id: parameter_list
                objectName: "parameterListView"

                // The choice undone, then the result composed without it.
                function clear() {
                    parameter.clearIndex()
                    parameter.area.createStateMachineId()
                }
                // A tap on row `index` with `modifiers` held.
                function tap(index: int, modifiers: int) {
                    if (modifiers === Qt.ControlModifier) {
                        parameter_list.clear()
                        return
                    }
                    if (modifiers !== Qt.NoModifier)
                        return
                    const entry = parameter.model[index]
                    const value = parameter.useModelValue ? entry.value : entry.data
                    if (parameter.area.automationObject[parameter.propertyName] === value)
                        return
                    parameter_list.currentIndex = index
                    parameter.area.automationObject[parameter.propertyName] = value
                    parameter.area.createStateMachineId()
                }

                anchors.fill: parent
                clip: true
                currentIndex: -1
                boundsBehavior: Flickable.StopAtBounds
                model: parameter.model

                ScrollBar.vertical: ScrollBar {
                    id: scroll_bar
                    policy: parameter_list.contentHeight > parameter_list.height - scroll_bar.width ? ScrollBar.AlwaysOn
                                                                                                   : ScrollBar.AsNeeded
                }

                // Beside the rows: in the content, under the rows (on the
                // list itself, where the list keeps it, it would come after
                // the list, which takes the press).
                MouseArea {
                    objectName: "besideRows"
                    parent: parameter_list.contentItem
                    width: parameter_list.width
                    height: Math.max(parameter_list.height, parameter_list.contentHeight)
                    z: -1
                    onClicked: mouse => {
                        if (mouse.modifiers === Qt.NoModifier || mouse.modifiers === Qt.ControlModifier)
                            parameter_list.clear()
                    }
                }

                delegate: ItemDelegate {
                    id: parameter_row
                    objectName: "parameterRow"

                    required property int index
                    required property var modelData

                    width: parameter.area.gridCellWidth
                    height: 20
                    highlighted: parameter_row.ListView.isCurrentItem
                    contentItem: Item {}

                    Text {
                        anchors { left: parent.left; leftMargin: 3; right: parent.right; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        text: parameter_row.modelData.data
                        color: parameter_row.highlighted ? parameter.palette.light : parameter.palette.text
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: mouse => parameter_list.tap(parameter_row.index, mouse.modifiers)
                    }
                }
            }
        }
    }
}
