// The operator's group of the matrix layout view's toolbar: clear the
// selection, connect it, begin a replication ("Repl") or a conference
// ("Conf") of three or more buttons, block or unblock the current
// connection and remove it. No action asks for confirmation; what an
// action sends becomes visible when the server reports it.
//
// Reads the root-context name `_icom_data_manager` (the removal).
import QtQuick
import QtQuick.Layouts
import admin.gui

RowLayout {
    id: bar

    required property var area

    readonly property var connection: bar.area.currentConnectionObject
    readonly property bool connectionBlocked: !!bar.connection && bar.connection.blocked === true

    spacing: 2

    QtObject {
        id: ctx

        // qmllint disable unqualified
        readonly property var manager: _icom_data_manager
        // qmllint enable unqualified
    }

    // A toolbar button as wide as the row lets it between its bounds.
    component BarButton: ManagerMatrixTextButton {
        required property int minimumWidth
        required property int maximumWidth

        Layout.preferredHeight: bar.area.managerMatrixButtonsHeight
        Layout.fillWidth: true
        Layout.minimumWidth: minimumWidth
        Layout.maximumWidth: maximumWidth
    }

    BarButton {
        objectName: "matrixLayoutClearButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Clear")
        blendColor: "#0072DB"
        minimumWidth: 114
        maximumWidth: 150
        enabled: bar.area.selectionModel.hasSelection
        onClicked: bar.area.clearSelection()
    }
    BarButton {
        objectName: "matrixLayoutConnectButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Connect")
        blendColor: "#46DB00"
        minimumWidth: 114
        maximumWidth: 150
        enabled: bar.area.canConnect
        onClicked: bar.area.doConnect()
    }
    BarButton {
        objectName: "matrixLayoutReplButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Repl")
        blendColor: "#DBAB00"
        minimumWidth: 74
        maximumWidth: 100
        enabled: bar.area.canBeginCreateGroup
        onClicked: bar.area.groupCreateMode = MatrixLayoutButtonsArea.GroupCreateMode.WithReplicationMaster
    }
    BarButton {
        objectName: "matrixLayoutConfButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Conf")
        blendColor: "#00A6DB"
        minimumWidth: 74
        maximumWidth: 100
        enabled: bar.area.canBeginCreateGroup
        onClicked: bar.area.groupCreateMode = MatrixLayoutButtonsArea.GroupCreateMode.WithoutReplicationMaster
    }
    BarButton {
        objectName: "matrixLayoutBlockButton"
        text: bar.connectionBlocked ? qsTranslate("MatrixLayoutButtonsArea", "Unblock")
                                    : qsTranslate("MatrixLayoutButtonsArea", "Block")
        blendColor: "#D04B00"
        minimumWidth: 170
        maximumWidth: 170
        enabled: !!bar.connection
        onClicked: {
            if (bar.connection)
                bar.connection.setApplyBlocked(!bar.connectionBlocked)
        }
    }
    BarButton {
        objectName: "matrixLayoutDisconnectButton"
        text: qsTranslate("MatrixLayoutButtonsArea", "Disconnect")
        blendColor: "#DB0000"
        minimumWidth: 170
        maximumWidth: 170
        enabled: bar.area.currentConnectionId !== "" && !!bar.connection && !bar.connectionBlocked
        onClicked: {
            if (ctx.manager && bar.area.currentConnectionId !== "")
                ctx.manager.removeConnection(bar.area.currentConnectionId)
        }
    }
}
