// The toolbar of the matrix layout view: the layouts list and edit toggles,
// the editing or the operator's group, the search, the properties toggle,
// and the fullscreen and logout buttons of a forced fullscreen operator.
// A view narrower than the toolbar (a small window, a large
// interface scale) scrolls the toolbar sideways, so that no button
// is out of reach; the bar takes room only then.
//
// The texts keep the context of the view they belong to.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Flickable {
    id: bar
    objectName: "matrixLayoutToolbarScroll"

    required property var area
    // The window whose visibility the fullscreen button switches.
    required property var hostWindow
    // Whether a search is in force, and how many abonents it found.
    required property bool searching
    required property int foundCount

    readonly property bool layoutsListChecked: layouts_toggle.checked
    readonly property bool propertiesChecked: properties_toggle.checked
    // The search controls are shown while their toggle is checked, never
    // while editing.
    readonly property bool searchShown: search_toggle.checked && !bar.area.isEditingLayout
    readonly property string searchFieldText: search_control.text
    readonly property bool searchCaseSensitive: search_control.caseSensitive
    readonly property bool searchWholeWord: search_control.wholeWord

    // The controls squeeze down to their minimums before the
    // toolbar scrolls.
    readonly property real minimumWidth: bar.rowMinimumWidth(toolbar)
    readonly property bool overflows: bar.minimumWidth > bar.width

    // Settles unsaved edits of the shown layout, then calls `then_cb`.
    function resolveUnsavedChangesAndThen(then_cb: var) {
        edit_bar.resolveUnsavedChangesAndThen(then_cb)
    }
    // Checks the properties toggle.
    function showProperties() {
        properties_toggle.checked = true
    }

    // The narrowest a row lays out its shown controls in: a filling
    // control at its minimum (a row within taken the same way), any
    // other at its preferred or implicit width.
    function rowMinimumWidth(row: Item): real {
        let sum = 0
        let shown = 0
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i]
            if (!child.visible)
                continue
            ++shown
            const layout = child.Layout
            if (!layout.fillWidth)
                sum += layout.preferredWidth >= 0 ? layout.preferredWidth : child.implicitWidth
            else if (layout.minimumWidth > 0 || child.children.length === 0 || child.spacing === undefined)
                sum += Math.max(0, layout.minimumWidth)
            else
                sum += bar.rowMinimumWidth(child)
        }
        return sum + (row.spacing ?? 0) * Math.max(0, shown - 1)
    }

    // The search of the toolbar: the text, its two options and how many
    // abonents match.
    component MatrixSearchControl: RowLayout {
        id: search

        property alias text: field.text
        readonly property bool caseSensitive: case_button.checked
        readonly property bool wholeWord: word_button.checked
        // Whether a search is in force, and how many abonents it found.
        property bool searching: false
        property int foundCount: 0

        function focusText() {
            field.forceActiveFocus()
        }

        CommonOrvTextField {
            id: field
            objectName: "matrixSearchField"
            placeholderText: qsTranslate("MatrixLayoutButtonsArea", "Search")
            selectByMouse: true
            Layout.preferredWidth: 182
        }
        CommonIconButton {
            id: case_button
            objectName: "matrixSearchCaseSensitive"
            checkable: true
            icon.source: Icons.caseSensitive
            ToolTip.text: qsTranslate("MatrixLayoutButtonsArea", "Case sensitive")
        }
        CommonIconButton {
            id: word_button
            objectName: "matrixSearchWholeWord"
            checkable: true
            icon.source: Icons.wholeWord
            ToolTip.text: qsTranslate("MatrixLayoutButtonsArea", "Match whole word")
        }
        Label {
            objectName: "matrixSearchCount"
            text: search.searching
                  ? qsTranslate("MatrixLayoutButtonsArea", "Abonents found: %1").arg(search.foundCount) : ""
        }
    }

    implicitHeight: toolbar_holder.implicitHeight + (bar.overflows ? toolbar_scroll_bar.height : 0)
    contentWidth: toolbar_holder.width
    contentHeight: toolbar_holder.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: bar.overflows
    clip: true

    ScrollBar.horizontal: ScrollBar {
        id: toolbar_scroll_bar
        policy: bar.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    // The row sits in a plain item, so that it lays itself out: inside
    // the column (a layout in a layout) Qt 6.4 leaves a control that is
    // shown after the first layout out of the row.
    Item {
        id: toolbar_holder
        width: Math.max(bar.width, bar.minimumWidth)
        height: toolbar_holder.implicitHeight
        implicitWidth: toolbar.implicitWidth
        implicitHeight: toolbar.implicitHeight

        RowLayout {
            id: toolbar
            objectName: "matrixLayoutToolbar"
            width: parent.width
            height: parent.height

            ManagerMatrixButton {
                id: layouts_toggle
                objectName: "matrixLayoutsToggle"
                checkable: true
                visible: !bar.area.onlyOperatorMode
                icon.source: Icons.matrixLayoutsListIcon
                icon.width: 36
                icon.height: 36
                icon.color: bar.area.iconColor
                implicitHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredWidth: bar.area.managerMatrixButtonsHeight
            }

            ManagerMatrixButton {
                id: edit_toggle
                objectName: "matrixLayoutEditToggle"
                visible: !bar.area.inLayoutCreateMode && !bar.area.onlyOperatorMode
                checked: !bar.area.editLocked
                icon.source: Icons.matrixEditIcon
                icon.width: 36
                icon.height: 36
                icon.color: bar.area.iconColor
                implicitHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredWidth: bar.area.managerMatrixButtonsHeight

                onClicked: edit_bar.toggleEditLock()
            }

            MatrixLayoutEditBar {
                id: edit_bar
                area: bar.area
                visible: bar.area.isEditingLayout
                Layout.fillWidth: true
            }

            MatrixLayoutOperatorBar {
                id: operator_bar
                area: bar.area
                visible: !bar.area.isEditingLayout
                Layout.fillWidth: true
            }

            ManagerMatrixButton {
                id: search_toggle
                objectName: "matrixLayoutSearchToggle"
                checkable: true
                visible: !bar.area.isEditingLayout
                icon.source: Icons.matrixSearchIcon
                icon.width: 36
                icon.height: 36
                icon.color: bar.area.iconColor
                implicitHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredWidth: bar.area.managerMatrixButtonsHeight

                onToggled: {
                    if (search_toggle.checked)
                        search_control.focusText()
                }
            }

            MatrixSearchControl {
                id: search_control
                objectName: "matrixLayoutSearch"
                visible: bar.searchShown
                searching: bar.searching
                foundCount: bar.foundCount
            }

            Item {
                visible: !bar.area.isEditingLayout
                Layout.fillWidth: true
            }

            ManagerMatrixButton {
                id: properties_toggle
                objectName: "matrixLayoutPropertiesToggle"
                checkable: true
                visible: !bar.area.isEditingLayout && !bar.area.onlyOperatorMode
                icon.source: Icons.matrixPropertiesIcon
                icon.width: 36
                icon.height: 36
                icon.color: bar.area.iconColor
                implicitHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredWidth: bar.area.managerMatrixButtonsHeight
            }

            ManagerMatrixButton {
                id: fullscreen_button
                objectName: "matrixLayoutFullscreenButton"

                readonly property bool inFullScreen: bar.hostWindow.visibility === Window.FullScreen

                visible: bar.area.forcedOperatorFullscreen && !bar.area.onlyOperatorMode
                icon.source: fullscreen_button.inFullScreen ? Icons.matrixFullscreenExitIcon : Icons.matrixFullscreenIcon
                icon.width: 36
                icon.height: 36
                icon.color: bar.area.iconColor
                ToolTip.visible: fullscreen_button.hovered
                ToolTip.delay: Application.styleHints.mousePressAndHoldInterval
                ToolTip.text: fullscreen_button.inFullScreen ? qsTranslate("MatrixLayoutButtonsArea", "Fullscreen exit")
                                                             : qsTranslate("MatrixLayoutButtonsArea", "Fullscreen")
                implicitHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredWidth: bar.area.managerMatrixButtonsHeight

                onClicked: bar.hostWindow.visibility = fullscreen_button.inFullScreen ? Window.Windowed : Window.FullScreen
            }

            CommonMatrixLogoutButton {
                objectName: "matrixLayoutLogoutButton"
                visible: bar.area.forcedOperatorFullscreen
                Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
                Layout.preferredWidth: bar.area.managerMatrixButtonsHeight
            }
        }
    }
}
