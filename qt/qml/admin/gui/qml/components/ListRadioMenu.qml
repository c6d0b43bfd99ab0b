// A submenu that offers one value out of `items`, each entry with a radio
// button, checked for the entry whose value is `currentValue`. Choosing an
// entry (its text, a key or its radio button) emits `itemTriggered(value)`
// and closes the menu tree; the menu never changes `currentValue` itself:
// the owner applies the value.
//
// Each record holds its text under `textRole` and its int value under
// `valueRole`. With `separatorRecords` set a record whose "delegateRole" is
// "separator" becomes a separator line (ListRadioSeparatorMenu).
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Menu {
    id: root

    property var items: []
    property string textRole: "string"
    property string valueRole: "number"
    required property int currentValue
    // Records may be separators (their text and value are ignored).
    property bool separatorRecords: false

    // The entries made from `items`, in order.
    property var createdEntries: []
    property bool completed: false

    signal itemTriggered(int value)

    function isSeparator(record: var): bool {
        return root.separatorRecords && !!record && record.delegateRole === "separator"
    }

    // The entries follow the list: the old ones go (the menu destroys them),
    // one new entry per record.
    function rebuildEntries() {
        for (const entry of root.createdEntries)
            root.removeItem(entry)
        const made = []
        const records = root.items ?? []
        for (let i = 0; i < records.length; ++i) {
            const record = records[i]
            const entry = root.isSeparator(record) ? separatorComponent.createObject(root.contentItem)
                                                   : choiceComponent.createObject(root.contentItem, {record: record})
            root.addItem(entry)
            made.push(entry)
        }
        root.createdEntries = made
    }

    // The menu is as wide as its widest entry.
    function fitWidth(width: real) {
        if (width > root.contentWidth)
            root.contentWidth = width
    }

    onItemsChanged: {
        if (root.completed)
            root.rebuildEntries()
    }
    Component.onCompleted: {
        root.completed = true
        root.rebuildEntries()
    }

    Component {
        id: separatorComponent

        MenuSeparator {}
    }

    Component {
        id: choiceComponent

        CommonContextMenuItem {
            id: choice

            required property var record
            // Undefined while the record lacks the value (roles and records
            // changed one after the other): then no radio button shows it.
            readonly property var value: choice.record ? choice.record[root.valueRole] : undefined

            text: choice.record ? String(choice.record[root.textRole] ?? "") : ""

            onTriggered: root.itemTriggered(choice.value)
            onImplicitWidthChanged: root.fitWidth(choice.implicitWidth)
            Component.onCompleted: root.fitWidth(choice.implicitWidth)

            contentItem: RowLayout {
                spacing: choice.spacing

                Text {
                    objectName: "radioMenuText"
                    Layout.fillWidth: true
                    text: choice.text
                    font: choice.font
                    color: choice.highlighted ? choice.palette.base : choice.palette.shadow
                    elide: Text.ElideRight
                }
                RadioButton {
                    objectName: "radioMenuButton"
                    topPadding: 0
                    bottomPadding: 0
                    // Shows `currentValue` only: a click chooses the entry,
                    // it does not check the button by itself.
                    checkable: false
                    autoExclusive: false
                    checked: choice.value === root.currentValue
                    // As a chosen entry: the choice, then the whole menu
                    // tree closes.
                    onClicked: {
                        root.itemTriggered(choice.value)
                        root.dismiss()
                    }
                }
            }
        }
    }
}
