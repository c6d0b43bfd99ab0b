// A search toggle and the search box it shows; `alwaysExpanded` keeps the
// box open and hides the toggle (the system log's search).
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: root

    property alias showSearchField: toggle.checked
    property bool alwaysExpanded: false
    readonly property alias searchText: controls.searchText
    readonly property alias searchContains: controls.searchContains
    readonly property alias searchIgnoreCase: controls.searchIgnoreCase

    function satisfies(text: string): bool { return controls.satisfies(text) }

    CommonIconButton {
        id: toggle
        objectName: "searchToggle"
        checkable: true
        visible: !root.alwaysExpanded
        icon.source: Icons.search
        ToolTip.text: qsTranslate("Common", "Search")
        // Checked from a click or from outside (a shortcut): the user types
        // at once. Later, once the box is shown: a hidden field takes no focus.
        onCheckedChanged: {
            // qmllint disable type
            if (checked)
                Qt.callLater(controls.focusText)
            // qmllint enable type
        }
    }
    CommonSearchControls {
        id: controls
        objectName: "searchControls"
        visible: toggle.checked || root.alwaysExpanded
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
    }
}
