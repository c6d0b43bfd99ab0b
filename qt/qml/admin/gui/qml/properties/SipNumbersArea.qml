// A short list of SIP strings (telephone numbers, proxy addresses or abonent
// ids) edited in place: "+" adds an empty entry at the end, "-" deletes the
// highlighted one, each entry's text is typed into its own field and, for a
// list with a default mark, a radio button chooses the default entry. The
// list belongs to `sipObject`, which marks its owner modified; the owner's
// Apply sends it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

ColumnLayout {
    id: area

    // The list object edited (a numbers list, with or without a default
    // mark, or a list of plain strings), or null.
    property var sipObject: null
    // The header of the list column.
    property string itemTitle: ""
    // Given to every entry's field; null takes any text.
    property var textValidator: null
    // The highlighted entry, -1 for none.
    property int selectedIndex: -1

    readonly property bool withDefault: !!area.sipObject && area.sipObject.withDefault === true
    readonly property int entryCount: !!area.sipObject && area.sipObject.sipValues ? area.sipObject.sipValues.length : 0

    // Highlights the last entry and shows it: after an entry came or went
    // the user sees the end of the list.
    function selectLast() {
        area.selectedIndex = area.entryCount - 1
        list.positionViewAtEnd()
        list.currentIndex = area.selectedIndex
    }

    RowLayout {
        Layout.alignment: Qt.AlignLeft

        Button {
            objectName: "sipDeleteButton"
            text: qsTr("-")
            enabled: list.currentIndex >= 0
            Layout.preferredWidth: 25
            onClicked: {
                if (area.sipObject)
                    area.sipObject.deleteSipValue(area.selectedIndex)
                area.selectLast()
            }
        }
        Button {
            objectName: "sipAddButton"
            text: qsTr("+")
            Layout.preferredWidth: 25
            onClicked: {
                if (area.sipObject)
                    area.sipObject.addSipValue()
                area.selectLast()
            }
        }
    }

    ColumnLayout {
        spacing: 0
        Layout.fillWidth: true
        Layout.fillHeight: true

        RowLayout {
            spacing: 0
            Layout.fillWidth: true

            Label {
                objectName: "sipItemTitle"
                text: area.itemTitle
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
                background: Rectangle { color: area.palette.button }
            }
            Label {
                objectName: "sipDefaultTitle"
                text: qsTr("Def.")
                visible: area.withDefault
                horizontalAlignment: Text.AlignLeft
                Layout.fillHeight: true
                background: Rectangle { color: area.palette.base }
            }
            Rectangle {
                color: area.palette.button
                Layout.preferredWidth: scroll_bar.width
                Layout.preferredHeight: 18
            }
        }

        Rectangle {
            id: list_area
            color: "transparent"
            implicitHeight: 96
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "sipList"
                anchors.fill: parent
                clip: true
                spacing: 0
                boundsBehavior: Flickable.StopAtBounds
                currentIndex: -1
                model: area.sipObject ? area.sipObject.sipValues : null

                ScrollBar.vertical: ScrollBar {
                    id: scroll_bar
                    policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
                }

                delegate: ItemDelegate {
                    id: entry

                    required property int index
                    required property var modelData
                    readonly property bool selected: area.selectedIndex === entry.index
                    readonly property color entryColor: entry.pressed ? entry.palette.disabled.highlight
                                                                      : entry.selected ? entry.palette.highlight
                                                                                       : entry.palette.base

                    function select() {
                        if (area.selectedIndex !== entry.index)
                            area.selectedIndex = entry.index
                    }

                    objectName: "sipEntry" + entry.index
                    width: list_area.width - (scroll_bar.policy === ScrollBar.AlwaysOn ? scroll_bar.width : 0)
                    height: list_area.height / 3
                    padding: 3
                    background: Rectangle { color: entry.entryColor }
                    onClicked: entry.select()

                    // Made with the entry rather than deferred: the field's id
                    // makes it immediate.
                    // qmllint disable deferred-property-id
                    contentItem: RowLayout {
                        spacing: 3

                        CommonOrvTextField {
                            id: entry_field
                            objectName: "sipEntryField" + entry.index
                            text: entry.modelData.value
                            validator: area.textValidator
                            color: entry.selected && !entry.pressed ? entry.palette.base : entry.palette.shadow
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            background: Rectangle {
                                color: entry.entryColor
                                border.width: 1
                                border.color: entry.selected ? entry.palette.base : entry.palette.mid
                            }
                            // The byte limit's check lets `oldText` follow only
                            // the texts it takes: a refused keystroke is never
                            // stored.
                            onOldTextChanged: {
                                if (area.sipObject)
                                    area.sipObject.setSipValue(entry_field.oldText, entry.index)
                            }
                            onActiveFocusChanged: {
                                if (entry_field.activeFocus)
                                    entry.select()
                            }
                        }
                        RadioButton {
                            objectName: "sipDefaultMark" + entry.index
                            visible: area.withDefault
                            checked: entry.modelData.defaultNumber === true
                            topPadding: 0
                            bottomPadding: 0
                            leftPadding: 6
                            rightPadding: 6
                            onCheckedChanged: {
                                if (area.sipObject && checked !== (entry.modelData.defaultNumber === true))
                                    area.sipObject.setCheckedNumber(checked, entry.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
