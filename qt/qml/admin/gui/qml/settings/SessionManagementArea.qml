// The sessions view of the Administration page: the sessions open on the
// server other than the administrator's own, and "Remove" to end one. While
// `isCurrent` it asks for the list once a second; the table is rebuilt only
// when an answer differs from what it shows, so that an unchanged answer
// keeps the rows, the selection and the scroll position.
//
// Reads the root-context name `_qml_bridge`.
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQml.Models
import Qt.labs.qmlmodels
import admin.gui

FocusScope {
    id: root

    // The Administration page is on screen.
    required property bool isCurrent
    // A row has been current once.
    property bool hasSelect: false
    property bool canRemoveCurrentUser: false
    // The session kept selected across rebuilds, and the one "Remove" ends.
    property string savedSesId: ""

    implicitWidth: priv.paneWidth
    implicitHeight: column.implicitHeight

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property QmlBridge bridge: _qml_bridge
        // qmllint enable unqualified
    }

    QtObject {
        id: priv

        // The keys of a session, in the order of the columns.
        readonly property var keys: ["id", "name", "role", "time_of_creation", "last_activity_time"]
        // The column titles.
        readonly property var titles: [qsTr("Id"), qsTr("Name"), qsTr("Role"), qsTr("Time of creation"),
            qsTr("Last activity time")]
        // The "Id" column takes no width.
        readonly property var columnWidths: [0, 100, 100, 199, 199]
        // The cells' text starts after this padding.
        readonly property int cellPadding: 4
        // Those widths, widened where a heading or a value needs more (the
        // Russian headings and long login names do): every heading and
        // value reads whole.
        readonly property var fittedWidths: {
            const rows = sessions_model.rowCount
            const widths = [0]
            for (let column = 1; column < priv.keys.length; ++column) {
                let width = Math.max(priv.columnWidths[column], priv.headingWidth(priv.titles[column]))
                for (let row = 0; row < rows; ++row)
                    width = Math.max(width, priv.valueWidth(sessions_model.getRow(row)[priv.keys[column]]))
                widths.push(width)
            }
            return widths
        }
        // The pane holds every column within its frame.
        readonly property real paneWidth: Math.max(600, priv.fittedWidths.reduce((sum, width) => sum + width, 0) + 2)

        // What a header cell asks for to show its whole caption.
        function headingWidth(title: string): real {
            return Math.ceil(heading_metrics.advanceWidth(title)) + Style.tableTextPixelSize
                + 2 * Style.defaultLayoutSpacing
        }
        // A pixel over the text's advance, for its own rounding.
        function valueWidth(value: string): real {
            return Math.ceil(cell_metrics.advanceWidth(value)) + priv.cellPadding + 1
        }

        // The table, and the header with it, take new widths at once.
        onFittedWidthsChanged: table.forceLayout()

        function requestIfCurrent() {
            if (root.isCurrent)
                ctx.bridge.requestSessionsInfo()
        }

        function currentRow(): int {
            const current = selection.currentIndex
            return current.valid ? current.row : -1
        }

        function currentId(): string {
            const row = priv.currentRow()
            return row >= 0 && row < sessions_model.rowCount ? sessions_model.getRow(row).id : ""
        }

        function differs(sessions: var): bool {
            if (sessions.length !== sessions_model.rowCount)
                return true
            const shown = new Map()
            for (let row = 0; row < sessions_model.rowCount; ++row) {
                const session = sessions_model.getRow(row)
                shown.set(session.id, session)
            }
            for (const session of sessions) {
                const old = shown.get(session.id)
                if (old === undefined)
                    return true
                for (const key of priv.keys) {
                    if (String(old[key]) !== String(session[key]))
                        return true
                }
            }
            return false
        }

        function receive(sessions: var) {
            if (root.hasSelect && priv.currentRow() >= 0)
                root.savedSesId = priv.currentId()
            if (!priv.differs(sessions))
                return
            sessions_model.clear()
            let keptRow = -1
            for (const session of sessions) {
                const row = {}
                for (const key of priv.keys)
                    row[key] = String(session[key] ?? "")
                if (root.hasSelect && row.id === root.savedSesId)
                    keptRow = sessions_model.rowCount
                sessions_model.appendRow(row)
            }
            if (keptRow >= 0)
                priv.selectRow(keptRow)
        }

        function selectRow(row: int) {
            selection.setCurrentIndex(sessions_model.index(row, 0),
                                      ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        }

        // The session to end is the one on the current row when the user
        // asks: the saved id follows the selection only when a list
        // arrives, and a row chosen since would otherwise end the session
        // chosen before it.
        function openRemoval() {
            const id = priv.currentId()
            if (id === "")
                return
            root.savedSesId = id
            remove_dialog.open()
        }

        function removeSaved() {
            root.canRemoveCurrentUser = false
            if (root.savedSesId !== "")
                ctx.bridge.requestDeleteSession(root.savedSesId)
            remove_dialog.close()
        }

        // Runs `work` in the next turn of the event loop (qmllint 6.4 takes
        // `Qt.callLater` for a property).
        function later(work: var) {
            // qmllint disable type
            Qt.callLater(work)
            // qmllint enable type
        }
    }

    Connections {
        target: ctx.bridge

        function onSessionsInfoChanged(sessions: var) {
            priv.receive(sessions)
        }
    }

    // The first request goes once the page is still current after the turn
    // that made it so: a window settling its tabs at its start makes pages
    // current for a moment, which must ask the server nothing.
    // Qt 6.4's lint takes Qt.callLater for a script value.
    // qmllint disable type
    onIsCurrentChanged: {
        if (root.isCurrent)
            Qt.callLater(priv.requestIfCurrent)
    }
    Component.onCompleted: {
        if (root.isCurrent)
            Qt.callLater(priv.requestIfCurrent)
    }
    // qmllint enable type

    Timer {
        objectName: "sessionsPollTimer"
        interval: 1000
        repeat: true
        running: root.isCurrent
        onTriggered: ctx.bridge.requestSessionsInfo()
    }

    TableModel {
        id: sessions_model

        objectName: "sessionsModel"

        TableModelColumn { display: "id" }
        TableModelColumn { display: "name" }
        TableModelColumn { display: "role" }
        TableModelColumn { display: "time_of_creation" }
        TableModelColumn { display: "last_activity_time" }
    }

    // The fonts of the header's captions and of the cells' labels.
    Text {
        id: heading_probe
        visible: false
        font.pixelSize: Style.tableTextPixelSize
    }
    FontMetrics {
        id: heading_metrics
        font: heading_probe.font
    }
    Label {
        id: cell_probe
        visible: false
        font.pixelSize: Style.tableTextPixelSize
    }
    FontMetrics {
        id: cell_metrics
        font: cell_probe.font
    }

    ItemSelectionModel {
        id: selection

        model: sessions_model
        onCurrentChanged: current => {
            if (!current.valid)
                return
            root.hasSelect = true
            root.canRemoveCurrentUser = true
        }
    }

    ColumnLayout {
        id: column

        anchors.fill: parent
        spacing: 0

        // The settings pieces are inline components of another file, which
        // this Qt's lint does not resolve.
        // qmllint disable
        SettingsCommon.TitleLabel {
            objectName: "sessionsTitle"
            text: qsTr("Sessions management")
        }
        // qmllint enable

        Frame {
            objectName: "sessionsPane"
            padding: 1
            Layout.minimumWidth: Style.settingPaneMinimumWidth
            Layout.preferredWidth: priv.paneWidth
            background: Rectangle {
                color: root.palette.base
                border.width: 1
                border.color: Style.pageBorderColor
            }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                SortTableHorizontalHeaderView {
                    objectName: "sessionsHeader"
                    syncView: table
                    textPixelSize: Style.tableTextPixelSize
                    sortEnable: false
                    moveEnable: false
                    Layout.fillWidth: true
                    // The header follows the session table's model, whose
                    // own header data are the column numbers: each title
                    // is taken by its column.
                    delegate: CommonHeaderDelegate {
                        required property int column

                        text: priv.titles[column] ?? ""
                        textPixelSize: Style.tableTextPixelSize
                    }
                }

                TableView {
                    id: table

                    objectName: "sessionsTable"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 180
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: sessions_model
                    selectionModel: selection
                    columnWidthProvider: column => priv.fittedWidths[column] ?? 0
                    rowHeightProvider: () => 30

                    ScrollBar.vertical: ScrollBar {
                        id: vertical_bar
                        policy: table.contentHeight > table.height - vertical_bar.width ? ScrollBar.AlwaysOn
                                                                                         : ScrollBar.AsNeeded
                    }

                    delegate: Rectangle {
                        id: cell

                        required property int row
                        required property string display
                        readonly property bool current: cell.row === priv.currentRow()

                        objectName: "sessionCell"
                        color: cell.current ? root.palette.highlight : root.palette.light
                        border.width: 0.5
                        border.color: Style.pageBorderColor

                        Label {
                            anchors.fill: parent
                            leftPadding: priv.cellPadding
                            horizontalAlignment: Text.AlignLeft
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            font.pixelSize: Style.tableTextPixelSize
                            color: cell.current ? root.palette.base : root.palette.shadow
                            text: cell.display
                        }
                        TapHandler {
                            onTapped: priv.selectRow(cell.row)
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: buttons.implicitHeight + 4
                    color: root.palette.window

                    RowLayout {
                        id: buttons

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Button {
                            objectName: "removeSessionButton"
                            text: qsTr("Remove")
                            enabled: root.canRemoveCurrentUser
                            onPressed: priv.openRemoval()
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }

    CommonConfirmDialog {
        id: remove_dialog

        objectName: "removeSessionDialog"
        width: 300
        height: 125
        message: qsTr("Remove session?")
        standardButtons: Dialog.Ok | Dialog.Cancel
        // The dialog gives its content the focus as it opens; Cancel takes
        // it after that.
        onOpened: priv.later(() => remove_dialog.standardButton(Dialog.Cancel)?.forceActiveFocus())
        onAccepted: priv.later(priv.removeSaved)
    }
}
