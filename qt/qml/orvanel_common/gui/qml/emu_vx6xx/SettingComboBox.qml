// A selector of the panel settings in the panel colours. It applies nothing
// itself: its user acts on `activated` (an entry the user picked), never on
// a change of the current index, which a model update makes as well. A new
// list (the converters' lists are read again after a language switch: the
// same values in the new language) keeps the value shown when it has it.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

ComboBox {
    id: root

    // The value shown just before the list was replaced, and whether there
    // was one.
    property var valueBeforeNewList
    property bool hadValueBeforeNewList: false

    font.pixelSize: OrvCommonUi.Style.settingTextPixelSize
    width: OrvCommonUi.Style.abonentCellWidth

    // Told before the box goes to its first entry of the new list.
    onDelegateModelChanged: {
        root.hadValueBeforeNewList = root.currentIndex >= 0
        root.valueBeforeNewList = root.currentValue
    }
    onModelChanged: {
        const index = root.hadValueBeforeNewList && root.valueRole ? root.indexOfValue(root.valueBeforeNewList) : -1
        if (index >= 0 && index !== root.currentIndex)
            root.currentIndex = index
        root.hadValueBeforeNewList = false
    }

    delegate: ItemDelegate {
        id: entry

        required property var model
        required property int index

        objectName: "entry" + entry.index
        width: root.width
        highlighted: root.highlightedIndex === entry.index

        contentItem: Text {
            objectName: "entryText"
            // The entries are records (number and text): a script array
            // hands its record over as modelData, a list model its roles.
            text: root.textRole ? (Array.isArray(root.model) ? entry.model.modelData[root.textRole]
                                                             : entry.model[root.textRole])
                                : entry.model.modelData
            color: entry.highlighted ? OrvCommonUi.Style.backgroundColor : OrvCommonUi.Style.settingTextColor
            font: root.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }

    contentItem: Text {
        objectName: "shownText"
        leftPadding: 10
        text: root.displayText
        font: root.font
        color: root.enabled ? OrvCommonUi.Style.settingTextColor : OrvCommonUi.Style.settingDisabledTextColor
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        objectName: "background"
        // No implicit height of its own: the control sizes its background
        // to its own height, and an implicit height taken from that height
        // would feed the control's implicit height back into itself (a
        // binding loop).
        border.color: OrvCommonUi.Style.settingTextBorderColor
        // Only keyboard focus shows: a click into the selector leaves it thin.
        border.width: root.visualFocus ? 2 : 1
        color: root.enabled ? Qt.lighter(OrvCommonUi.Style.commonRectColor)
                            : Qt.darker(OrvCommonUi.Style.commonRectColor)
        radius: 2
    }
}
