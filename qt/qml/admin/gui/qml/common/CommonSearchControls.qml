// The search box of the tables: a case toggle, a whole-word toggle and the
// search field. It searches nothing itself: an owner asks `satisfies(text)`
// for each cell text, or binds the window's match function to the three
// values so that the cells follow every change of the options.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: root

    // Hidden controls match nothing, whatever the field still holds.
    readonly property string searchText: root.visible ? field.text : ""
    readonly property bool searchContains: !wholeWord.checked
    readonly property bool searchIgnoreCase: !caseSensitive.checked

    function focusText() { field.forceActiveFocus() }
    function satisfies(text: string): bool {
        return appWindow.textFound(text, root.searchText, root.searchContains, root.searchIgnoreCase)
    }

    CommonIconButton {
        id: caseSensitive
        objectName: "searchCaseSensitive"
        checkable: true
        icon.source: Icons.caseSensitive
        ToolTip.text: qsTranslate("Common", "Case sensitive")
    }
    CommonIconButton {
        id: wholeWord
        objectName: "searchWholeWord"
        checkable: true
        icon.source: Icons.wholeWord
        ToolTip.text: qsTranslate("Common", "Match whole word")
    }
    CommonOrvTextField {
        id: field
        objectName: "searchField"
        placeholderText: qsTranslate("Common", "Search")
        selectByMouse: true
        background.implicitWidth: 175
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Layout.alignment: Qt.AlignLeft
    }
}
