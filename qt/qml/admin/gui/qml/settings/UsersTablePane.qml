// The Administration page's users table: a header whose columns fit their
// headings and values (the name column takes the free width), the table of
// the users model's rows through the page's proxy, and the Add, Remove and
// Unlock buttons under it. It keeps no state: the page owns the selection
// and decides what a chosen row, Insert, Delete or a button does. Its texts
// keep the page's translation context ("UsersArea").
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import admin.gui

Frame {
    id: pane

    // The page's proxy over the users model, and its selection.
    required property var model
    required property ItemSelectionModel selectionModel
    // The user the form holds (null while it creates one), and the logged-in
    // user's name: the rows mark both.
    required property var keptUser
    required property string loginName
    required property bool canRemove
    required property bool canUnlock

    signal addRequested()
    signal removeRequested()
    signal unlockRequested()
    // A row other than the current one clicked.
    signal rowChosen(int row)

    padding: 1
    background: Rectangle {
        color: palette.base
        border.width: 1
        border.color: Style.pageBorderColor
    }

    // The users model's roles (its enumeration is not among the ones QML
    // is given).
    QtObject {
        id: roles

        readonly property int id: 256
        readonly property int userName: 257
        readonly property int userRole: 258
        readonly property int userPermissions: 259
        readonly property int userVisibleTabs: 260
        readonly property int userBloked: 261
        readonly property int userBlockReason: 262
        readonly property int userPasswordExpirationTime: 263
    }

    // Every column as wide as its heading and values (none is dragged
    // here), the name column taking the pane's free width.
    BaseTableColumnWidths {
        id: users_widths
        tableView: users_table
        header: users_header
        keptRoles: []
        followsTable: true
        titleRole: roles.userName
        defaultColumnWidths: ({ [roles.userName]: 130, [roles.userRole]: 100, [roles.userBloked]: 110,
                                  [roles.userBlockReason]: 140, [roles.userPasswordExpirationTime]: 220 })
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SortTableHorizontalHeaderView {
            id: users_header
            objectName: "usersHeader"
            Layout.fillWidth: true
            syncView: users_table
            textPixelSize: Style.tableTextPixelSize
            sortEnable: false
            moveEnable: false
            columnMinimumWidth: 100
            resizeDisabledRoles: [roles.id, roles.userName,
                roles.userRole, roles.userPermissions,
                roles.userVisibleTabs, roles.userBloked,
                roles.userBlockReason,
                roles.userPasswordExpirationTime]
            sortDisabledRoles: [roles.id]
            onManualColumnWidthsChanged: users_widths.updateColumnWidthsLater()
        }

        TableView {
            id: users_table
            objectName: "usersTable"

            Layout.fillWidth: true
            Layout.preferredHeight: 180
            clip: true
            focus: true
            boundsBehavior: Flickable.StopAtBounds
            pointerNavigationEnabled: false
            keyNavigationEnabled: false
            selectionModel: pane.selectionModel
            model: pane.model
            rightMargin: users_bar.visible ? users_bar.width : 0
            bottomMargin: users_hbar.visible ? users_hbar.height : 0
            columnWidthProvider: column => users_widths.shownWidth(pane.model.getColumnRole(column))
            ScrollBar.vertical: ScrollBar {
                id: users_bar
                policy: users_table.contentHeight > users_table.height - users_bar.width ? ScrollBar.AlwaysOn
                                                                                         : ScrollBar.AsNeeded
            }
            // Columns wider than the pane scroll sideways.
            ScrollBar.horizontal: ScrollBar {
                id: users_hbar
                policy: users_table.contentWidth > users_table.width - users_table.rightMargin
                        ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            onColumnsChanged: users_widths.updateColumnWidthsLater()

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Delete) {
                    event.accepted = true
                    if (pane.canRemove)
                        pane.removeRequested()
                } else if (event.key === Qt.Key_Insert) {
                    event.accepted = true
                    pane.addRequested()
                }
            }

            delegate: UsersTableCell {
                id: cell

                isCurrent: pane.selectionModel.currentIndex.valid && pane.selectionModel.currentIndex.row === cell.row
                kept: pane.keptUser
                loginName: pane.loginName
                onChosen: {
                    users_table.forceActiveFocus(Qt.MouseFocusReason)
                    if (cell.isCurrent)
                        return
                    pane.rowChosen(cell.row)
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
                    text: qsTranslate("UsersArea", "Add")
                    onPressed: pane.addRequested()
                }
                Button {
                    objectName: "removeButton"
                    text: qsTranslate("UsersArea", "Remove")
                    enabled: pane.canRemove
                    onPressed: pane.removeRequested()
                }
                Button {
                    objectName: "unlockButton"
                    text: qsTranslate("UsersArea", "Unlock")
                    enabled: pane.canUnlock
                    onPressed: pane.unlockRequested()
                }
            }
        }
    }

    Component.onCompleted: users_widths.updateColumnWidthsLater()
}
